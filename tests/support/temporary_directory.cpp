/*
 * Gives each test a directory of its own to work in and replaces the start of another program with
 * a recorded name and an exception.
 */
#include "tests/support/temporary_directory.h"

#include <cstdlib>
#include <filesystem>

#include "console/console.h"

TemporaryCurrentDirectory::TemporaryCurrentDirectory() {
  old_dir_ = std::filesystem::current_path();
  std::string templ = (std::filesystem::temp_directory_path() / "zav-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so it needs a modifiable string.
  dir_ = mkdtemp(templ.data());
  std::filesystem::current_path(dir_);
}

TemporaryCurrentDirectory::~TemporaryCurrentDirectory() {
  // The old directory is restored first, so the process is not left standing in a directory that
  // has been removed.
  std::filesystem::current_path(old_dir_);
  std::filesystem::remove_all(dir_);
}

void record_hand_over(Console& con, std::string& handed_over_to) {
  con.program_dir = ".";
  // The lambda holds a reference, so the string must outlive any use of the hook. It always leaves
  // by the throw, never with an int.
  con.hand_over = [&handed_over_to](const std::string& path) -> int {
    handed_over_to = std::filesystem::path(path).filename();
    throw HandedOver{};
  };
}
