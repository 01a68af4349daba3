#pragma once
// Files of the current directory: read within a bound, replaced atomically (or in place
// where only the file may be written); every failure raised as its error number.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/descriptor.h"

// No real settings file, colour file or set list comes near this.
constexpr std::size_t most_small_file_bytes = 64 * 1024;

// Raises 64 for a name holding a path separator or a control character.
void check_file_name(const std::string& name);

// The one case fold of file names: ASCII letters in upper case, as the file systems
// the lessons were made for compared names; every other byte as it is.
std::string folded_name(std::string_view name);
// Equal but for the case of ASCII letters: equal once folded.
bool same_but_case(std::string_view a, std::string_view b);

// The name the directory holds the file under: name itself when it exists, else an
// entry that differs from it only in letter case (as on the file systems the lessons
// were made for), else name. The directory is scanned only when name is missing.
std::string existing_name(const std::string& name);

// A regular file of the directory, open for reading, found by existing_name. Opening
// never blocks: a FIFO, a device, a socket or a directory is refused with 75, the
// number reading a directory gives. 53 when missing.
class InputFile {
 public:
  explicit InputFile(const std::string& name);
  // A file named by its whole path, outside the lesson directory (a library's own
  // configuration): refused and opened the same way, with no lookup by letter case and
  // nothing cleaned up beside it.
  static InputFile at_path(const std::string& path);

  // Up to room bytes into buffer; 0 at the end of the file.
  std::size_t read(char* buffer, std::size_t room);
  // The size when it was opened (the file may still change).
  std::size_t size() const { return size_; }

 private:
  InputFile(int fd, std::size_t size) : size_(size), fd_(fd) {}
  std::size_t size_ = 0;  // before fd_: opening sets it
  Descriptor fd_;
};

// The whole content; 9 when it holds more than most_bytes (nothing beyond is read).
std::string read_whole_file(const std::string& name, std::size_t most_bytes);
// The same for a file opened by InputFile::at_path.
std::string read_whole_file(InputFile& file, std::size_t most_bytes);

// Replaces the file (the one existing_name finds) with the pieces one after another:
// a temporary file of a name no other writer can take, flushed to disk and renamed over
// it. Where the directory refuses new files but the file itself may be written, the
// file is written in place; a symbolic or hard link is never written through.
void replace_file(const std::string& name, const std::vector<std::string_view>& pieces);
void replace_file(const std::string& name, std::string_view bytes);

// The error number of an operating system error code.
int error_number_for_errno(int errno_value);
