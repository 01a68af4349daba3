/*
 * Looks for the first ALSA configuration file that exists but that the bounded reader refuses. The
 * places come from the environment, become a list of paths, and are tried in order before the
 * conf.d directories are walked. The search ends at the first refusal, whose path is the result.
 * An empty string means that nothing was refused, and inside the list it marks a path that could
 * not be built. Nothing is remembered between calls.
 */
#include "rewards/alsa_config_files.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/failure.h"
#include "console/files.h"

namespace {

constexpr const char* system_config_dir = "/usr/share/alsa";

// The directories the system's alsa.conf loads every ".conf" entry of.
constexpr const char* system_conf_dirs[] = {"/var/lib/alsa/conf.d", "/usr/etc/alsa/conf.d",
                                            "/etc/alsa/conf.d"};
constexpr const char* system_asound_files[] = {"/etc/asound.conf", "/usr/etc/asound.conf"};

// Unset and empty variables look the same to the code below.
std::string from_environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A leading "~/" is the home directory, as alsa-lib expands it.
std::string expanded(const std::string& path, const std::string& home) {
  // Only the tilde is dropped: with home /home/u, ~/x becomes /home/u/x. Without a home the result
  // is empty, which the search skips.
  if (path.starts_with("~/")) return home.empty() ? "" : home + path.substr(1);
  return path;
}

// Missing is no danger: alsa-lib passes over it or fails at once. Any other failure of
// the bounded reader is this file's whole answer: no sound.
bool safe_file(const std::string& path) {
  try {
    InputFile file = InputFile::at_path(path);
    read_whole_file(file, most_alsa_config_bytes);
    return true;
  } catch (const Failure& failure) {
    return failure.number == error::file_not_found;
  }
}

// A conf.d directory: alsa-lib reads its entries ending in ".conf" that are not
// directories. Anything but a directory there is read as a file.
std::string unsafe_in_conf_dir(const std::string& dir) {
  struct stat info;
  if (::stat(dir.c_str(), &info) != 0) return "";
  if (!S_ISDIR(info.st_mode)) return safe_file(dir) ? "" : dir;
  DIR* entries = ::opendir(dir.c_str());
  if (!entries) return "";
  std::string unsafe;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    // The length test leaves out an entry named just .conf. A symbolic link is not DT_DIR even
    // when it leads to a directory, so it goes on to the reader.
    if (entry->d_type == DT_DIR || name.size() <= 5 || !name.ends_with(".conf")) continue;
    const std::string path = dir + "/" + std::string(name);
    if (!safe_file(path)) {
      unsafe = path;
      break;
    }
  }
  ::closedir(entries);
  return unsafe;
}

std::vector<std::string> top_files(const AlsaConfigPlaces& places) {
  std::vector<std::string> files;
  std::string_view rest = places.config_path;
  while (!rest.empty()) {
    // Paths are separated by colons or spaces, and empty pieces are dropped: "/a: /b" gives /a and
    // /b.
    const std::size_t end = std::min(rest.find_first_of(": "), rest.size());
    if (end > 0) files.push_back(expanded(std::string(rest.substr(0, end)), places.home));
    // The separator goes with its piece; the minimum keeps the last piece, which has none, from
    // removing more than is left.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // Reached when the path variable is empty or holds only separators. A configuration directory
  // counts only if absolute; otherwise the system one is used.
  if (files.empty()) {
    const bool own_dir = places.config_dir.starts_with('/');
    files.push_back((own_dir ? places.config_dir : system_config_dir) + std::string("/alsa.conf"));
  }
  return files;
}

}  // namespace

AlsaConfigPlaces alsa_config_places_from_environment() {
  AlsaConfigPlaces places{from_environment("ALSA_CONFIG_PATH"), from_environment("ALSA_CONFIG_DIR"),
                          from_environment("HOME"), from_environment("XDG_CONFIG_HOME")};
  // The user database supplies the home directory when HOME is unset or empty.
  if (places.home.empty())
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) places.home = user->pw_dir;
  return places;
}

std::string unsafe_alsa_config_file(const AlsaConfigPlaces& places) {
  std::vector<std::string> files = top_files(places);
  files.insert(files.end(), std::begin(system_asound_files), std::end(system_asound_files));
  files.push_back(expanded("~/.asoundrc", places.home));
  // With neither XDG_CONFIG_HOME nor a home this stays empty, and the guard below avoids testing
  // /alsa/asoundrc at the root.
  const std::string config_home =
      places.xdg_config_home.empty() ? expanded("~/.config", places.home) : places.xdg_config_home;
  if (!config_home.empty()) files.push_back(config_home + "/alsa/asoundrc");
  for (const std::string& file : files)
    if (!file.empty() && !safe_file(file)) return file;
  for (const char* dir : system_conf_dirs)
    if (std::string unsafe = unsafe_in_conf_dir(dir); !unsafe.empty()) return unsafe;
  return "";
}

bool alsa_config_is_safe() {
  return unsafe_alsa_config_file(alsa_config_places_from_environment()).empty();
}
