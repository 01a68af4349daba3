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

// The shipped lessons of a program in program_dir: installed (../share/zav/lessons) or
// in its build tree (lessons/); empty when there are none.
std::string shipped_lessons_dir(const std::string& program_dir);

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
// The bytes of the record at path; nothing when it cannot be read.
std::optional<std::string> read_editions_record(const std::string& path);

// The stamp of the last look, in the lesson directory: the record it was made under and
// the shipped version of each file then.
inline constexpr const char* edition_stamp_name = ".zav-edition";
// Whether the current directory was last looked at under this very record. Under one
// record a file that was looked at only becomes the current version in its other
// rotation (the drill) or the learner's own (an edit, an import), so a start looks once
// for each new record and reads no lesson file otherwise; a copy of an earlier version
// put back waits for the next record or `zav-units update`, which always looks.
bool looked_under(std::string_view record);

// Where the current directory's lesson files stand against the record. Names each list
// in file name order; the failures carry their error numbers.
struct EditionReport {
  int edition = 0;
  std::vector<std::string> updated;  // (or, when only checking, to be updated)
  std::vector<std::string> kept;     // changed by the learner
  // Those of them whose shipped version is new since the last look: the ones to tell of.
  std::vector<std::string> kept_from_new_version;
  std::vector<std::pair<std::string, int>> failed;
};

struct UpdateRequest {
  bool check_only = false;
  std::set<std::string> forced;  // replaced by the current version whatever they hold
};

// Brings the lesson files of the current directory to the current edition, each file
// replaced on its own and atomically, the current contents read from shipped_dir; files
// missing here stay missing unless forced; then the stamp, when nothing failed and not
// only checking. Each file's failure goes in the report; nothing is raised.
EditionReport bring_to_current_edition(const Editions& editions, const std::string& shipped_dir,
                                       const UpdateRequest& request);

// The line ZAV prints before the screen; empty when there is nothing to tell: a kept file
// is told of once for each new version of it.
std::string edition_message(const EditionReport& report);
