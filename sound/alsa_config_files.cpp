#include "sound/alsa_config_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "console/descriptor.h"
#include "console/failure.h"
#include "console/files.h"

namespace {

constexpr const char* system_config_dir = "/usr/share/alsa";
constexpr int deepest_include = 8;  // alsa.conf, the user's file, what that one includes...

std::string from_environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The pieces of a configuration that can name another file: an include <NAME>, and the
// words and strings of a list such as a load hook's files [ ... ].
struct Token {
  enum class Kind { word, string, include, mark } kind;
  std::string text;
};

std::vector<Token> tokens_of(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  const auto mark = [](char c) {
    return std::string_view("[]{}=,;").find(c) != std::string_view::npos;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '#') {
      i = std::min(text.find('\n', i), text.size());
    } else if (c == '"' || c == '\'') {
      std::string value;
      for (++i; i < text.size() && text[i] != c; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        value += text[i];
      }
      ++i;
      tokens.push_back({Token::Kind::string, value});
    } else if (c == '<') {
      const std::size_t end = std::min(text.find('>', i), text.size());
      tokens.push_back({Token::Kind::include, std::string(text.substr(i + 1, end - i - 1))});
      i = end + 1;
    } else if (mark(c)) {
      tokens.push_back({Token::Kind::mark, std::string(1, c)});
      ++i;
    } else {
      const std::size_t start = i;
      while (i < text.size() && !mark(text[i]) &&
             std::string_view(" \t\r\n#\"'<").find(text[i]) == std::string_view::npos)
        ++i;
      tokens.push_back({Token::Kind::word, std::string(text.substr(start, i - start))});
    }
  }
  return tokens;
}

class Scan {
 public:
  explicit Scan(const AlsaConfigPlaces& places)
      : places_(places),
        top_dir_(places.config_dir.starts_with('/') ? places.config_dir : system_config_dir) {}

  const std::string& top_dir() const { return top_dir_; }
  const std::string& unsafe() const { return unsafe_; }

  // A leading "~/" is the home directory, as alsa-lib expands it; "" when there is none.
  std::string expanded(const std::string& path) const {
    if (path.starts_with("~/")) return places_.home.empty() ? "" : places_.home + path.substr(1);
    return path;
  }

  // A file alsa-lib reads whole, and the files it names. Missing is no danger: alsa-lib
  // passes over it or fails at once.
  void file(const std::string& path, int depth) {
    if (!unsafe_.empty() || path.empty() || depth > deepest_include || !seen_.insert(path).second)
      return;
    std::string text;
    try {
      InputFile input = InputFile::at_path(path);
      text = read_whole_file(input, most_alsa_config_bytes);
    } catch (const Failure& failure) {
      // Any other failure of the bounded reader is this file's whole answer: no sound.
      if (failure.number != error::file_not_found) unsafe_ = path;
      return;
    }
    named_in(tokens_of(text), depth + 1);
  }

  // An entry of a load hook: a file, or a directory whose entries ending in ".conf" that
  // are not directories are read.
  void place(const std::string& path, int depth) {
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
      return file(path, depth);
    DirectoryEntries entries(path);
    std::vector<std::string> found;
    while (const dirent* entry = entries.next()) {
      const std::string_view name = entry->d_name;
      if (entry->d_type != DT_DIR && name.size() > 5 && name.ends_with(".conf"))
        found.push_back(path + "/" + std::string(name));
    }
    for (const std::string& entry : found) file(entry, depth);
  }

 private:
  void named_in(const std::vector<Token>& tokens, int depth) {
    std::vector<std::string> search_dirs;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const Token& t = tokens[i];
      if (t.kind == Token::Kind::include) {
        if (t.text.starts_with("searchdir:"))
          search_dirs.push_back(expanded(t.text.substr(10)));
        else
          included(t.text, search_dirs, depth);
      } else if (t.kind != Token::Kind::mark && t.text == "files") {
        i = hook_files(tokens, i + 1, depth);
      }
    }
  }

  void included(const std::string& name, const std::vector<std::string>& search_dirs, int depth) {
    if (name.starts_with("confdir:")) return file(top_dir_ + "/" + name.substr(8), depth);
    if (name.starts_with("/") || name.starts_with("~/")) return file(expanded(name), depth);
    for (const std::string& dir : search_dirs) file(dir + "/" + name, depth);
  }

  // The list after "files", plain names only: a function that makes one is not run.
  // Returns where the list ends.
  std::size_t hook_files(const std::vector<Token>& tokens, std::size_t i, int depth) {
    if (i < tokens.size() && tokens[i].text == "=") ++i;
    if (i >= tokens.size() || tokens[i].kind != Token::Kind::mark || tokens[i].text != "[")
      return i;
    int braces = 0;
    for (++i; i < tokens.size(); ++i) {
      const Token& t = tokens[i];
      if (t.kind == Token::Kind::mark) {
        if (t.text == "{") ++braces;
        if (t.text == "}") --braces;
        if (t.text == "]" && braces == 0) break;
      } else if (braces == 0 && t.kind != Token::Kind::include) {
        // "a|||b": the first of them that is there; each is looked at.
        std::string_view rest = t.text;
        for (std::size_t bar; (bar = rest.find("|||")) != std::string_view::npos;
             rest.remove_prefix(bar + 3))
          place(expanded(std::string(rest.substr(0, bar))), depth);
        place(expanded(std::string(rest)), depth);
      }
    }
    return i;
  }

  const AlsaConfigPlaces& places_;
  const std::string top_dir_;
  std::set<std::string> seen_;
  std::string unsafe_;
};

}  // namespace

AlsaConfigPlaces alsa_config_places_from_environment() {
  AlsaConfigPlaces places{from_environment("ALSA_CONFIG_PATH"), from_environment("ALSA_CONFIG_DIR"),
                          from_environment("HOME"), from_environment("XDG_CONFIG_HOME")};
  if (places.home.empty())
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
      places.home = user->pw_dir;
  return places;
}

std::string unsafe_alsa_config_file(const AlsaConfigPlaces& places) {
  Scan scan(places);
  std::vector<std::string> top;
  std::string_view rest = places.config_path;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find_first_of(": "), rest.size());
    if (end > 0) top.push_back(scan.expanded(std::string(rest.substr(0, end))));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (top.empty()) top.push_back(scan.top_dir() + "/alsa.conf");
  for (const std::string& file : top) scan.file(file, 0);
  // The user's own, which the system's alsa.conf loads: looked at whatever it says.
  scan.file(scan.expanded("~/.asoundrc"), 1);
  const std::string config_home =
      places.xdg_config_home.empty() ? scan.expanded("~/.config") : places.xdg_config_home;
  if (!config_home.empty()) scan.file(config_home + "/alsa/asoundrc", 1);
  return scan.unsafe();
}

bool alsa_config_is_safe() {
  return unsafe_alsa_config_file(alsa_config_places_from_environment()).empty();
}
