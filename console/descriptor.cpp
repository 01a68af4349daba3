/*
 * Closes the descriptors and directory streams it owns, and loops on write until every byte is
 * out; gathered and large pieces both go through write_all, so one retry and error rule covers
 * them.
 */
#include "console/descriptor.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  // Self-assignment would otherwise close the descriptor.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      // A write returning 0 sets no errno, so one is supplied.
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

bool write_pieces(int fd, const std::vector<std::string_view>& pieces) {
  constexpr std::size_t chunk = 64 * 1024;
  std::string gathered;
  gathered.reserve(chunk);
  for (std::string_view piece : pieces) {
    // Flushing first keeps the order: with 10 bytes gathered, a 65536-byte piece is written
    // directly only after those 10.
    if (gathered.size() + piece.size() > chunk) {
      if (!write_all(fd, gathered)) return false;
      gathered.clear();
    }
    if (piece.size() >= chunk) {
      if (!write_all(fd, piece)) return false;
    } else {
      gathered += piece;
    }
  }
  return write_all(fd, gathered);
}

DirectoryEntries::~DirectoryEntries() {
  if (dir_) ::closedir(dir_);
}

const dirent* DirectoryEntries::next() { return dir_ ? ::readdir(dir_) : nullptr; }
