#pragma once
// Editions of the shipped lessons. A learner's copy of a lesson file that is still exactly
// a version some earlier build shipped, as shipped or with its halves exchanged by the
// drill, is brought to the current version in the same rotation; a file the learner
// changed is kept byte for byte. Settings, ZAV.LOG and files never shipped are not named
// in the record and so are never opened.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

std::uint64_t content_hash(std::string_view bytes);  // 64-bit FNV-1a

// lesson_editions: for each lesson file still shipped, the hash of its current
// content and of every earlier one.
struct Editions {
  struct File {
    std::uint64_t current = 0;
    std::set<std::uint64_t> earlier;
  };
  int edition = 0;
  std::uint64_t fingerprint = 0;  // of the whole record: a new one is a new edition
  std::map<std::string, File> files;
};

// Nothing when the text is not such a record.
std::optional<Editions> parse_editions(std::string_view text);
// The record installed beside the shipped lessons directory.
std::string editions_path(const std::string& shipped_dir);
// The record at path; nothing when it cannot be read or is not one.
std::optional<Editions> read_editions(const std::string& path);

// Where the current directory's lesson files stand against the record. Names each list
// in file name order; the failures carry their error numbers.
struct EditionReport {
  int edition = 0;
  bool looked = false;       // false: the stamp showed nothing changed since the last look
  std::vector<std::string> updated;  // (or, when only checking, to be updated)
  std::vector<std::string> kept;     // changed by the learner
  // Those of them whose shipped version is new since the last look: the ones to tell of.
  std::vector<std::string> kept_from_new_version;
  std::vector<std::pair<std::string, int>> failed;
};

struct UpdateRequest {
  bool check_only = false;
  bool always_look = false;  // even when the stamp shows nothing changed
  std::set<std::string> forced;  // replaced by the current version whatever they hold
};

// The stamp of what was last looked at, in the lesson directory.
inline constexpr const char* edition_stamp_name = ".zav-edition";

// Brings the lesson files of the current directory to the current edition, each file
// replaced on its own and atomically, the current contents read from shipped_dir; files
// missing here stay missing unless forced. Reads no file when the stamp shows that
// neither the record nor any of them changed since the last look. Each file's failure
// goes in the report; nothing is raised.
EditionReport bring_to_current_edition(const Editions& editions, const std::string& shipped_dir,
                                       const UpdateRequest& request);

// The line ZAV prints before the screen; empty when there is nothing to tell: a kept file
// is told of once for each new version of it.
std::string edition_message(const EditionReport& report);
