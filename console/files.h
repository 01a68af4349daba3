#pragma once
// Files of the current directory: read within a bound, replaced atomically (or in place
// where only the file may be written); every failure raised as its error number.
#include <cstddef>
#include <cstdint>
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

// What tells one version of a file from another: a replacement is a new file, a write in
// place a new time. The zero stamp stands for a file that is not there.
struct FileStamp {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, modified_ns = 0, changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file existing_name finds; the zero stamp when there is none.
FileStamp file_stamp(const std::string& name);

// The writers of the lesson files (the drill's rewrite, zav-units) take turns on the
// directory, so that one reads and writes without another writing between. The wait is
// bounded: a program stopped while it holds the turn makes the other go without it
// (held() false) after two seconds, and never hangs it. The turn ends with the object,
// or with the process.
class DirectoryTurn {
 public:
  DirectoryTurn();
  ~DirectoryTurn();
  DirectoryTurn(const DirectoryTurn&) = delete;
  DirectoryTurn& operator=(const DirectoryTurn&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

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
  // The size and stamp when it was opened (the file may still change).
  std::size_t size() const { return size_; }
  const FileStamp& stamp() const { return stamp_; }

 private:
  InputFile(int fd, std::size_t size) : size_(size), fd_(fd) {}
  std::size_t size_ = 0;  // size_ and stamp_ before fd_: opening sets them
  FileStamp stamp_;
  Descriptor fd_;
};

// The whole content; 9 when it holds more than most_bytes (nothing beyond is read).
std::string read_whole_file(const std::string& name, std::size_t most_bytes);
// The same for a file opened by InputFile::at_path.
std::string read_whole_file(InputFile& file, std::size_t most_bytes);

// Replaces the file (the one existing_name finds) with the pieces one after another:
// a temporary file of a name no other writer can take, flushed to disk and renamed over
// it. Leftover replacements of the file, whose writers were killed, are removed first.
// Where the directory refuses new files but the file itself may be written, the
// file is written in place; a symbolic or hard link is never written through.
void replace_file(const std::string& name, const std::vector<std::string_view>& pieces);
void replace_file(const std::string& name, std::string_view bytes);

// The error number of an operating system error code.
int error_number_for_errno(int errno_value);
