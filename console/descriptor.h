#pragma once
// The operating system's files at their lowest: a descriptor that closes itself, a
// write that finishes and a directory's entries. Every writer of the programs goes
// through these; whole files (console/whole_file.h) are built on them.
#include <dirent.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Closes on every path out, so a failure leaves no descriptor behind.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;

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
// The pieces one after another, small ones gathered into few writes. As write_all.
bool write_pieces(int fd, const std::vector<std::string_view>& pieces);

// The entries of a directory, one after another ("." and ".." among them); none when it
// cannot be read (is_open() false, errno tells why).
class DirectoryEntries {
 public:
  explicit DirectoryEntries(const std::string& dir = ".") : dir_(::opendir(dir.c_str())) {}
  ~DirectoryEntries();
  DirectoryEntries(const DirectoryEntries&) = delete;
  DirectoryEntries& operator=(const DirectoryEntries&) = delete;
  bool is_open() const { return dir_ != nullptr; }
  const dirent* next();

 private:
  DIR* dir_;
};
