#include "console/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/failure.h"

namespace {

// Closes on every path out, so a failure leaves no descriptor behind.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Refusals while writing mean the disk or directory is write-protected.
int write_error_number(int errno_value) {
  if (errno_value == EACCES || errno_value == EPERM) return error::write_protected;
  return error_number_for_errno(errno_value);
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Failure{write_error_number(errno)};
    }
    bytes.remove_prefix(std::size_t(n));
  }
}

// Where a replacement is named for the moment between linking and renaming it.
std::string temporary_name(const std::string& name) { return "." + name + ".new"; }

}  // namespace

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

std::string read_whole_file(const std::string& name) {
  check_file_name(name);
  // A kill between linking and renaming a replacement leaves it under its temporary
  // name; the file itself is whole, so the copy is only clutter. Best effort: a
  // read-only directory keeps it, and that is no failure of the read.
  ::unlink(temporary_name(name).c_str());
  Descriptor file{::open(name.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) throw Failure{error_number_for_errno(errno)};
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(file.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Failure{error_number_for_errno(errno)};
    }
    if (n == 0) return bytes;
    bytes.append(buf, std::size_t(n));
  }
}

void replace_file(const std::string& name, std::string_view bytes) {
  check_file_name(name);
  mode_t mode = 0644;
  if (struct stat old; ::stat(name.c_str(), &old) == 0) mode = old.st_mode & 07777;
  // An unnamed file in the same directory: a kill before the rename leaves nothing behind.
  std::string temp = temporary_name(name);
  Descriptor file{::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)};
  bool named = false;
  if (file.fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    ::unlink(temp.c_str());
    file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    named = true;
  }
  if (file.fd < 0) throw Failure{write_error_number(errno)};
  try {
    ::fchmod(file.fd, mode);  // the umask must not narrow a learner's own file
    write_all(file.fd, bytes);
    if (::fsync(file.fd) != 0) throw Failure{write_error_number(errno)};
    if (!named) {
      ::unlink(temp.c_str());
      std::string link = "/proc/self/fd/" + std::to_string(file.fd);
      if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0)
        throw Failure{write_error_number(errno)};
      named = true;
    }
    if (::rename(temp.c_str(), name.c_str()) != 0) throw Failure{write_error_number(errno)};
  } catch (const Failure&) {
    if (named) ::unlink(temp.c_str());
    throw;
  }
  Descriptor dir{::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);  // the rename itself reaches the disk
}
