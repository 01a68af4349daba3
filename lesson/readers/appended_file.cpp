#include "lesson/readers/appended_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/descriptor.h"

namespace {

// Appenders take turns, so that the tail each one looks at is not still being written.
// A program stopped while holding the lock must not hang the others: after a while
// the append goes ahead without it (one write with O_APPEND still never interleaves).
void take_turn(int fd) {
  for (int tries = 0; tries < 200; ++tries) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    ::usleep(10'000);
  }
}

// A program killed in the middle of its write (the kernel may stop a write between two
// pages) leaves a piece of a line without its line end. Cut it off, so that it is not
// read as a record with a shortened unit text and the next line does not stick to it.
// A piece longer than any line the drill writes is not one of ours: keep it, and start
// a line of our own after it. Returns what must go before the new line.
std::string_view mend_tail(int fd, off_t longest_line) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size == 0) return {};
  std::string tail(std::size_t(std::min<off_t>(longest_line, status.st_size)), '\0');
  off_t from = std::max<off_t>(0, status.st_size - longest_line);
  ssize_t got = ::pread(fd, tail.data(), std::size_t(status.st_size - from), from);
  if (got <= 0 || tail[got - 1] == '\n') return {};
  std::size_t last_end = std::string_view(tail.data(), std::size_t(got)).rfind('\n');
  if (last_end == std::string_view::npos && from > 0) return "\r\n";
  off_t keep = last_end == std::string_view::npos ? 0 : off_t(last_end) + 1;
  return ::ftruncate(fd, from + keep) == 0 ? "" : "\r\n";
}

}  // namespace

bool append_lines(const std::string& name, std::string_view lines, std::size_t longest_line) {
  // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
  // Read access only lets the tail be mended: a log that allows writing alone is still
  // appended to.
  const int flags = O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(name.c_str(), O_RDWR | flags, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(name.c_str(), O_WRONLY | flags, 0666);
  const Descriptor log{fd};
  if (!log.is_open()) return false;
  struct stat status {};
  bool done = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (done) {
    take_turn(fd);
    std::string record(mend_tail(fd, off_t(longest_line)));
    record += lines;
    // One write, so lines of two programs appending at once never interleave.
    ssize_t n;
    do n = ::write(fd, record.data(), record.size());
    while (n < 0 && errno == EINTR);
    done = n == ssize_t(record.size());
    // A short write (the disk filled) would glue its piece to the next line: cut it
    // off again, unless someone has appended after it meanwhile.
    off_t end = ::lseek(fd, 0, SEEK_CUR);
    // A cut that fails leaves the piece to the next appender, which cuts it off.
    if (!done && n > 0 && end >= n && ::fstat(fd, &status) == 0 && status.st_size == end) {
      [[maybe_unused]] const int cut = ::ftruncate(fd, end - n);
    }
    done = done && ::fsync(fd) == 0;
  }
  return done;
}
