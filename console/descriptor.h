#pragma once
// The operating system's files at their lowest: a descriptor that closes itself, and a
// write that finishes. Every writer of the programs goes through these two.
#include <string_view>
#include <utility>

// Closes on every path out, so a failure leaves no descriptor behind.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Hands the descriptor over to another owner; this one then holds none.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Every byte, through interruptions and partial writes. False with errno set when a
// write fails or writes nothing.
bool write_all(int fd, std::string_view bytes);
