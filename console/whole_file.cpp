#include "console/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "console/descriptor.h"

namespace {

// ---- temporary names: ".NAME.PID-RANDOM.new", each of one writer -------------------

std::string temporary_prefix(const std::string& name) { return "." + name + "."; }
constexpr std::string_view temporary_suffix = ".new";

unsigned random_part() {
  unsigned value = 0;
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != sizeof value)
    value = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
  return value;
}

std::string temporary_name(const std::string& name) {
  char middle[32];
  std::snprintf(middle, sizeof middle, "%ld-%08x", long(::getpid()), random_part());
  return temporary_prefix(name) + middle + std::string(temporary_suffix);
}

// The writer of a temporary file, from its name; 0 when the name is not one of ours.
long temporary_owner(std::string_view entry, const std::string& name) {
  std::string prefix = temporary_prefix(name);
  if (entry.size() <= prefix.size() + temporary_suffix.size() || !entry.starts_with(prefix) ||
      !entry.ends_with(temporary_suffix))
    return 0;
  std::string middle(entry.substr(prefix.size()));
  char* end = nullptr;
  long pid = std::strtol(middle.c_str(), &end, 10);
  return pid > 0 && *end == '-' ? pid : 0;
}

// A temporary file is left behind only by a writer killed between naming it and
// renaming it. One whose writer is gone, or so old that its number may have been given
// to another process, no running writer can own. Best effort: a read-only directory
// keeps them, and that is no failure.
void remove_stale_temporaries(const std::string& dir, const std::string& name) {
  constexpr std::time_t oldest_seconds = 24 * 60 * 60;
  DirectoryEntries entries(dir);
  while (const dirent* entry = entries.next()) {
    long owner = temporary_owner(entry->d_name, name);
    if (owner == 0) continue;
    const std::string path = dir + "/" + entry->d_name;
    struct stat info;
    bool gone = ::kill(pid_t(owner), 0) != 0 && errno == ESRCH;
    bool old =
        ::lstat(path.c_str(), &info) == 0 && std::time(nullptr) - info.st_mtime > oldest_seconds;
    if (gone || old) ::unlink(path.c_str());
  }
}

// ---- the new file ------------------------------------------------------------------

// A new file only this writer can take: unnamed where the file system allows it (a kill
// then leaves nothing behind), else under a fresh temporary name created exclusively.
struct NewFile {
  Descriptor file;
  std::string named_as;  // the temporary name; empty while the file is unnamed

  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (!named_as.empty()) ::unlink(named_as.c_str());  // still here only on a failure
  }
};

int open_new_file(const std::string& dir, const std::string& name, mode_t mode, NewFile& out) {
  out.file = Descriptor{::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)};
  if (out.file.is_open()) return 0;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  for (;;) {
    std::string path = dir + "/" + temporary_name(name);
    out.file = Descriptor{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)};
    if (out.file.is_open()) {
      out.named_as = std::move(path);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
}

int write_to_disk(int fd, const std::vector<std::string_view>& pieces) {
  if (!write_pieces(fd, pieces) || ::fsync(fd) != 0) return errno;
  return 0;
}

std::string unnamed_link(const NewFile& f) {
  return "/proc/self/fd/" + std::to_string(f.file.get());
}

// Gives the unnamed file a temporary name of its own, to rename it from.
int name_temporarily(const std::string& dir, const std::string& name, NewFile& f) {
  const std::string link = unnamed_link(f);
  for (;;) {
    std::string path = dir + "/" + temporary_name(name);
    if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      f.named_as = std::move(path);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
}

// The whole file, on the disk, gets its name only if the name is still free: a link
// never replaces a file.
int link_if_free(const NewFile& f, const std::string& path) {
  const bool unnamed = f.named_as.empty();
  const std::string from = unnamed ? unnamed_link(f) : f.named_as;
  if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, path.c_str(), unnamed ? AT_SYMLINK_FOLLOW : 0) !=
          0 &&
      errno != EEXIST)
    return errno;
  return 0;
}

}  // namespace

WholeFileResult replace_whole(const std::string& dir, const std::string& name,
                              const std::vector<std::string_view>& pieces, mode_t mode) {
  remove_stale_temporaries(dir, name);
  NewFile f;
  if (const int error = open_new_file(dir, name, mode, f)) return {error, true};
  ::fchmod(f.file.get(), mode);  // best effort: the file is whole either way
  if (const int error = write_to_disk(f.file.get(), pieces)) return {error};
  if (f.named_as.empty())
    if (const int error = name_temporarily(dir, name, f)) return {error};
  const std::string path = dir + "/" + name;
  if (::rename(f.named_as.c_str(), path.c_str()) != 0) return {errno};
  f.named_as.clear();  // it is the file now
  return {};
}

WholeFileResult create_whole(const std::string& dir, const std::string& name,
                             std::string_view bytes, mode_t mode) {
  NewFile f;
  if (const int error = open_new_file(dir, name, mode, f)) return {error, true};
  if (const int error = write_to_disk(f.file.get(), {bytes})) return {error};
  if (const int error = link_if_free(f, dir + "/" + name)) return {error};
  return {};  // a temporary name goes with f
}

void flush_names(const std::string& dir) {
  Descriptor directory{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.is_open()) ::fsync(directory.get());
}
