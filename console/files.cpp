#include "console/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/descriptor.h"
#include "console/failure.h"
#include "console/whole_file.h"

namespace {

// ---- writing -----------------------------------------------------------------------

// Refusals while writing mean the disk or directory is write-protected.
int write_error_number(int errno_value) {
  if (errno_value == EACCES || errno_value == EPERM) return error::write_protected;
  return error_number_for_errno(errno_value);
}

FileStamp stamp_of(const struct stat& info) {
  return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::int64_t(info.st_size),
          std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
          std::int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec};
}

std::size_t total_size(const std::vector<std::string_view>& pieces) {
  std::size_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  return total;
}

// ---- writing in place --------------------------------------------------------------

// The directory takes no new file, but the file itself may be written: the whole
// content over the old, then the length cut and the data flushed. Every check that can
// refuse (a link, room on the disk) comes before the first byte, so a refusal keeps the
// old bytes.
void write_in_place(const std::string& name, const std::vector<std::string_view>& pieces) {
  Descriptor file{::open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (!file.is_open()) {
    // Missing (it would be new) or a symbolic link: only the directory could take it.
    if (errno == ENOENT || errno == ELOOP) throw Failure{error::write_protected};
    throw Failure{write_error_number(errno)};
  }
  struct stat info;
  if (::fstat(file.get(), &info) != 0) throw Failure{write_error_number(errno)};
  // A hard link is shared with another name, which must not change with this one.
  if (!S_ISREG(info.st_mode) || info.st_nlink != 1) throw Failure{error::write_protected};
  std::size_t total = total_size(pieces);
  if (total > 0 && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(total)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS)
    throw Failure{write_error_number(errno)};
  if (!write_pieces(file.get(), pieces)) throw Failure{write_error_number(errno)};
  if (::ftruncate(file.get(), off_t(total)) != 0) throw Failure{write_error_number(errno)};
  if (::fsync(file.get()) != 0) throw Failure{write_error_number(errno)};
}

// ---- opening for reading -----------------------------------------------------------

// A regular file opened for reading, or the error number of why not. Anything else (a
// FIFO, a device, a socket, a directory) can never be a lesson file: it is refused, before
// it is even opened where it can be, with the number reading a directory gives.
// With other_case, a name missing as written is looked for in other letter case.
int open_regular_file(std::string name, std::size_t& size, FileStamp& stamp, bool other_case) {
  struct stat info;
  // The exact name needs no look at the directory.
  bool found = ::stat(name.c_str(), &info) == 0;
  if (!found && errno == ENOENT && other_case) {
    name = existing_name(name);
    found = ::stat(name.c_str(), &info) == 0;
  }
  if (found && !S_ISREG(info.st_mode)) throw Failure{error::access_denied};
  // O_NONBLOCK: should a FIFO take the file's place meanwhile, opening it must not wait
  // for a writer.
  Descriptor file{::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (!file.is_open()) throw Failure{error_number_for_errno(errno)};
  if (::fstat(file.get(), &info) != 0) throw Failure{error_number_for_errno(errno)};
  if (!S_ISREG(info.st_mode)) throw Failure{error::access_denied};
  stamp = stamp_of(info);
  // O_NONBLOCK stays: reading a regular file never waits on it anyway.
  size = std::size_t(info.st_size);
  return file.release();
}

// A file of the directory, by its name in any letter case.
int open_in_directory(const std::string& name, std::size_t& size, FileStamp& stamp) {
  check_file_name(name);
  return open_regular_file(name, size, stamp, true);
}

}  // namespace

// ---- names and error numbers -------------------------------------------------------

namespace {

char folded(char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; }

}  // namespace

std::string folded_name(std::string_view name) {
  std::string fold(name);
  for (char& ch : fold) ch = folded(ch);
  return fold;
}

bool same_but_case(std::string_view a, std::string_view b) {
  auto same = [](char x, char y) { return folded(x) == folded(y); };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

int error_number_for_errno(int e) {
  switch (e) {
    case ENOENT: return error::file_not_found;
    case EROFS: return error::write_protected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error::disk_full;
    case EIO: return error::device_io;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return error::bad_file_name;
    case ENOTDIR:
    case ELOOP: return error::path_not_found;
    case EMFILE:
    case ENFILE: return error::too_many_files;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return error::access_denied;
    case ENXIO:
    case ENODEV:
    case EAGAIN: return error::disk_not_ready;
    default: return error::device_io;
  }
}

void check_file_name(const std::string& name) {
  for (unsigned char ch : name)
    if (ch == '/' || ch < 32 || ch == 127) throw Failure{error::bad_file_name};
}

std::string existing_name(const std::string& name) {
  check_file_name(name);
  struct stat info;
  if (::lstat(name.c_str(), &info) == 0 || errno != ENOENT) return name;
  // The first in byte order when several differ only in case, so every run takes the same.
  std::string found;
  DirectoryEntries entries;
  while (const dirent* entry = entries.next())
    if (same_but_case(entry->d_name, name) && (found.empty() || found > entry->d_name))
      found = entry->d_name;
  return found.empty() ? name : found;
}

// ---- reading -----------------------------------------------------------------------

InputFile::InputFile(const std::string& name) : fd_(open_in_directory(name, size_, stamp_)) {}

InputFile InputFile::at_path(const std::string& path) {
  std::size_t size = 0;
  FileStamp stamp;
  int fd = open_regular_file(path, size, stamp, false);
  return InputFile(fd, size);
}

std::size_t InputFile::read(char* buffer, std::size_t room) {
  for (;;) {
    ssize_t n = ::read(fd_.get(), buffer, room);
    if (n >= 0) return std::size_t(n);
    if (errno != EINTR) throw Failure{error_number_for_errno(errno)};
  }
}

FileStamp file_stamp(const std::string& name) {
  struct stat info;
  if (::stat(existing_name(name).c_str(), &info) != 0) return {};
  return stamp_of(info);
}

DirectoryTurn::DirectoryTurn() : fd_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  for (int tries = 0; fd_ >= 0 && tries < 200; ++tries) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here: no one takes turns
    ::usleep(10'000);
  }
}

DirectoryTurn::~DirectoryTurn() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

std::string read_whole_file(const std::string& name, std::size_t most_bytes) {
  InputFile file(name);
  return read_whole_file(file, most_bytes);
}

std::string read_whole_file(InputFile& file, std::size_t most_bytes) {
  // Room for the size it has and one byte more, which shows whether it is longer.
  std::string bytes(std::min(file.size(), most_bytes) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > most_bytes) throw Failure{error::subscript_out_of_range};
      bytes.resize(std::min(std::max(2 * used, std::size_t(4096)), most_bytes + 1));
    }
    std::size_t n = file.read(bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    used += n;
  }
  if (used > most_bytes) throw Failure{error::subscript_out_of_range};
  bytes.resize(used);
  return bytes;
}

// ---- replacing ---------------------------------------------------------------------

void replace_file(const std::string& name, const std::vector<std::string_view>& pieces) {
  std::string target = existing_name(name);
  mode_t mode = 0644;
  if (struct stat old; ::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;
  const WholeFileResult replaced = replace_whole(".", target, pieces, mode);
  if (replaced.refused_new_file && (replaced.error == EACCES || replaced.error == EPERM))
    return write_in_place(target, pieces);
  if (replaced.error != 0) throw Failure{write_error_number(replaced.error)};
  flush_names(".");  // the rename itself reaches the disk
}

void replace_file(const std::string& name, std::string_view bytes) {
  replace_file(name, std::vector<std::string_view>{bytes});
}
