#include "units/log_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>

#include "console/descriptor.h"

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

bool read_log_file(const char* name, std::string& problem,
                   const std::function<void(std::istream&)>& read) {
  // O_NONBLOCK: a FIFO in its place cannot make the command wait for a writer.
  const Descriptor log{::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (!log.is_open() && errno == ENOENT) return true;
  struct stat status {};
  if (!log.is_open() || ::fstat(log.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = !log.is_open() ? std::strerror(errno) : "not a regular file";
    return false;
  }
  DescriptorBuffer buffer(log.get());
  std::istream in(&buffer);
  read(in);
  if (buffer.error != 0) {
    problem = std::strerror(buffer.error);
    return false;
  }
  return true;
}
