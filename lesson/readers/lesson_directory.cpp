/*
 * Settles which directory the lessons are used from and gets it ready. chosen_lesson_dir tries the
 * current directory first, then works out the learner's directory from the environment and has
 * fill_lesson_dir create it and copy in what it lacks. The helpers that read, create or write
 * raise LaunchFailure with the path and errno, so a failed step ends the whole run of them, while
 * holds_program_files takes a directory it cannot read as a plain no.
 */
#include "lesson/readers/lesson_directory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include "console/descriptor.h"
#include "console/files.h"
#include "console/whole_file.h"
#include "lesson/readers/editions.h"

namespace {

// The length test wants at least one character between UNIT and .DAT: UNIT.DAT has 8 and does not
// count, UNIT1.DAT has 9 and does. What stands between is not checked, so UNITX.DAT counts too.
bool is_program_file_name(const std::string& name) {
  const std::string upper = folded_name(name);
  return upper == "ZAV.DAT" ||
         (upper.size() > 8 && upper.starts_with("UNIT") && upper.ends_with(".DAT"));
}

// stat follows symbolic links, so a link counts as the kind of its target; a path that cannot be
// looked at is of no kind.
bool is_kind(const std::string& path, mode_t kind) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

// The names in dir, or nothing when it cannot be read (errno tells why).
std::optional<std::vector<std::string>> names_in(const std::string& dir) {
  DirectoryEntries entries(dir);
  if (!entries.is_open()) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* entry = entries.next()) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

std::vector<std::string> names_in_or_raise(const std::string& dir) {
  auto names = names_in(dir);
  if (!names) throw LaunchFailure{"read", dir, errno};
  return *names;
}

// Calls itself for the parent until it meets a directory that exists, then creates the missing
// ones on the way back down.
void make_dirs(const std::string& dir) {
  if (is_kind(dir, S_IFDIR)) return;
  const auto slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0) make_dirs(dir.substr(0, slash));
  // Only the learner reads their lessons and progress.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) throw LaunchFailure{"create", dir, errno};
  // EEXIST was let through because another process may have made the directory in the meantime;
  // this tells that case from a file standing in the way.
  if (!is_kind(dir, S_IFDIR)) throw LaunchFailure{"create", dir, ENOTDIR};
}

std::string read_file(const std::string& path) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (!file.is_open()) throw LaunchFailure{"read", path, errno};
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw LaunchFailure{"read", path, errno};
    if (n == 0) return bytes;
    bytes.append(buf, std::size_t(n));
  }
}

void create_or_raise(const std::string& dir, const std::string& name, const std::string& bytes) {
  // Only when the name is still free: a learner's file is never replaced.
  if (const WholeFileResult created = create_whole(dir, name, bytes, 0644); created.error != 0)
    throw LaunchFailure{"write", dir + "/" + name, created.error};
}

std::string home_dir() {
  // An unset, empty or relative HOME gives way to the password database; without an entry there
  // the result is empty, which learner_lesson_dir ignores.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  const passwd* user = ::getpwuid(::getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

bool holds_program_files(const std::string& dir) {
  const auto names = names_in(dir);
  if (!names) return false;  // nothing of ours can be used from there
  for (const std::string& name : *names)
    if (is_program_file_name(name) && is_kind(dir + "/" + name, S_IFREG)) return true;
  return false;
}

std::string learner_lesson_dir(const char* xdg_data_home, const char* home) {
  // A relative XDG_DATA_HOME is not valid and is ignored.
  if (xdg_data_home && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/zav";
  if (home && home[0] == '/') return std::string(home) + "/.local/share/zav";
  return {};
}

void fill_lesson_dir(const std::string& dir, const std::string& shipped) {
  make_dirs(dir);
  if (shipped.empty()) return;
  std::set<std::string> present;
  // Folded once before copying, so a learner's unit1.dat keeps a shipped UNIT1.DAT from being
  // added beside it.
  for (const std::string& name : names_in_or_raise(dir)) present.insert(folded_name(name));
  bool copied = false;
  for (const std::string& name : names_in_or_raise(shipped)) {
    if (present.contains(folded_name(name)) || !is_kind(shipped + "/" + name, S_IFREG)) continue;
    create_or_raise(dir, name, read_file(shipped + "/" + name));
    copied = true;
  }
  if (copied) flush_names(dir);
}

std::string chosen_lesson_dir(const std::string& program_dir) {
  if (holds_program_files(".")) return ".";
  const std::string home = home_dir();
  const std::string dir = learner_lesson_dir(std::getenv("XDG_DATA_HOME"), home.c_str());
  if (dir.empty()) throw LaunchFailure{"find", "a home directory", ENOENT};
  const std::string shipped = shipped_lessons_dir(program_dir);
  // A first run without the shipped lessons would only show that nothing is there.
  if (shipped.empty() && !holds_program_files(dir))
    throw LaunchFailure{"find", "the shipped lessons beside " + program_dir, ENOENT};
  // Runs even when the directory is already filled, so a shipped file the learner deleted comes
  // back and a newly shipped one is added.
  fill_lesson_dir(dir, shipped);
  return dir;
}
