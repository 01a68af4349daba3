// The colour files as the programs use them, on any bytes: ZAV.DAT read and applied at
// start-up, GO.DAT read by the information program before its first page. Only a short
// file (62) or a colour the console refuses (5) may fail, a refused colour changes
// nothing, and the information program always reaches its page and ends on X.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "console/console.h"
#include "console/failure.h"
#include "core/settings.h"
#include "info/information.h"
#include "tests/support/scripted_terminal.h"

namespace {

std::filesystem::path private_dir;

// GO.DAT is read from the current directory: a private one for the whole run.
bool enter_private_directory() {
  private_dir =
      std::filesystem::temp_directory_path() / ("zav-fuzz-colours-" + std::to_string(::getpid()));
  std::filesystem::create_directories(private_dir);
  std::filesystem::current_path(private_dir);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(private_dir, ignored);
  });
  return true;
}

bool colours_valid(const Console& con) {
  return con.screen.fore >= 0 && con.screen.fore <= 7 && con.screen.back >= 0 &&
         con.screen.back <= 7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = enter_private_directory();
  (void)ready;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ScriptedTerminal terminal;
  Console con;
  con.terminal = &terminal;
  Settings s;
  try {
    read_settings(bytes, s);
    const int fore = con.screen.fore, back = con.screen.back;
    try {
      apply_colours(con, s);
    } catch (const Failure& f) {
      if (f.number != 5 || con.screen.fore != fore || con.screen.back != back) __builtin_trap();
    }
  } catch (const Failure& f) {
    if (f.number != 62) __builtin_trap();
  }
  if (!colours_valid(con)) __builtin_trap();

  if (FILE* go = std::fopen("GO.DAT", "wb")) {
    std::fwrite(data, 1, size, go);
    std::fclose(go);
  } else {
    __builtin_trap();
  }
  ScriptedTerminal pages;
  pages.type("x\n");
  Console info;
  info.terminal = &pages;
  try {
    run_notas2(info);
  } catch (const EndProgram&) {
  } catch (const ScriptEnd&) {
    __builtin_trap();  // X on page 1 must end it
  }
  if (!colours_valid(info)) __builtin_trap();
  return 0;
}
