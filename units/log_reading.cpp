#include "units/log_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>

namespace {

// Reads a descriptor through the stream interface; a read error ends the stream and is kept.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}
  int error = 0;

 protected:
  int_type underflow() override {
    ssize_t n;
    do n = ::read(fd_, buffer_, sizeof buffer_);
    while (n < 0 && errno == EINTR);
    if (n < 0) error = errno;
    if (n <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  int fd_;
  char buffer_[1 << 16];
};

}  // namespace

bool read_log_file(const char* name, std::string& problem, const std::function<void(std::istream&)>& read) {
  // O_NONBLOCK: a FIFO in its place cannot make the command wait for a writer.
  int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return true;
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = fd < 0 ? std::strerror(errno) : "not a regular file";
    if (fd >= 0) ::close(fd);
    return false;
  }
  DescriptorBuffer buffer(fd);
  std::istream in(&buffer);
  read(in);
  ::close(fd);
  if (buffer.error != 0) {
    problem = std::strerror(buffer.error);
    return false;
  }
  return true;
}
