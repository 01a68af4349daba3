#include "lesson/readers/editions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <thread>

#include "console/failure.h"
#include "console/files.h"
#include "lesson/readers/unit_file.h"

namespace {

std::string hex(std::uint64_t value) {
  char digits[17];
  const auto end = std::to_chars(digits, digits + 16, value, 16).ptr;
  return std::string(16 - std::size_t(end - digits), '0') + std::string(digits, end);
}

std::optional<std::uint64_t> parse_hex(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (status != std::errc() || end != text.data() + text.size() || text.size() != 16) return {};
  return value;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> found;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) found.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return found;
}

// Only unit files and set lists are lesson material: a record naming anything else
// (the settings, the log) is not one of ours.
std::optional<int> unit_number_of(std::string_view name) {
  if (!name.starts_with("UNIT") || !name.ends_with(".DAT") || name.size() < 9) return {};
  int number = 0;
  const std::string_view digits = name.substr(4, name.size() - 8);
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (status != std::errc() || end != digits.data() + digits.size()) return {};
  return number;
}

bool is_set_list_name(std::string_view name) {
  if (!name.starts_with("set") || !name.ends_with(".lst") || name.size() < 8) return false;
  for (char ch : name.substr(3, name.size() - 7))
    if (ch < '0' || ch > '9') return false;
  return true;
}

// The unit's bytes as the drill writes them after a drill: halves exchanged. Nothing
// for bytes that are not a whole unit in the drill's own layout, since no shipped
// version is anything else.
std::optional<std::string> rotated(int unit_number, const std::string& bytes) {
  if (never_rotated(float(unit_number))) return {};
  UnitFile unit;
  try {
    unit = parse_unit_file(bytes);
  } catch (const Failure&) {  // a file the drill cannot read is the learner's own
    return {};
  }
  if (unit.items.size() != 20) return {};
  std::array<Item, items_per_unit> items;
  for (std::size_t k = 0; k < 20; ++k) items[k] = unit.items[(k + 10) % 20];
  return unit_file_bytes(float(unit_number), items);
}

// What was looked at: the record, by its hash, and each file's shipped version.
std::string stamp_text(const Editions& editions) {
  std::string text = hex(editions.fingerprint) + '\n';
  for (const auto& [name, file] : editions.files) text += name + ' ' + hex(file.current) + '\n';
  return text;
}

// Each file's shipped version at the last look, from the stamp.
std::map<std::string, std::string, std::less<>> shipped_at_last_look(std::string_view stamp) {
  std::map<std::string, std::string, std::less<>> shipped;
  for (std::size_t at = stamp.find('\n'); at < stamp.size();) {
    const std::size_t end = std::min(stamp.find('\n', at + 1), stamp.size());
    const auto fields = words(stamp.substr(at + 1, end - at - 1));
    if (fields.size() >= 2) shipped.emplace(fields[0], fields[1]);
    at = end;
  }
  return shipped;
}

// A file by its whole path: the files layer names only files of the current directory,
// and a start should not pay for its look for stale replacements.
std::string read_by_path(const std::string& path) {
  // Never blocking on a FIFO; only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw Failure{error_number_for_errno(errno)};
  if (struct stat info; ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw Failure{error::access_denied};
  }
  std::string bytes;
  char buffer[65536];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || bytes.size() > most_unit_file_bytes) {
      const int cause = got < 0 ? errno : EFBIG;
      ::close(fd);
      throw Failure{error_number_for_errno(cause)};
    }
    bytes.append(buffer, std::size_t(got));
  }
  ::close(fd);
  return bytes;
}

// The stamp is only a record of the last look: a missing or unreadable one means look again.
std::string read_stamp() {
  try {
    return read_by_path(std::string("./") + edition_stamp_name);
  } catch (const Failure&) {
    return {};
  }
}

bool is_regular(const std::string& name) {
  struct stat info;
  return ::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

enum class Verdict { current, update, update_rotated, kept };

Verdict judge(const std::string& name, const Editions::File& file, const std::string& bytes) {
  const std::uint64_t hash = content_hash(bytes);
  if (hash == file.current) return Verdict::current;
  std::optional<std::string> other;
  if (const auto unit = unit_number_of(name)) other = rotated(*unit, bytes);
  // Exchanging the halves of a shipped version gives it back whole: anything else holds
  // more than the drill reads (lines past the items), which is the learner's.
  if (other && rotated(*unit_number_of(name), *other) != bytes) other.reset();
  const std::optional<std::uint64_t> other_hash =
      other ? std::optional(content_hash(*other)) : std::nullopt;
  if (other_hash == file.current) return Verdict::current;
  if (file.earlier.contains(hash)) return Verdict::update;
  if (other_hash && file.earlier.contains(*other_hash)) return Verdict::update_rotated;
  return Verdict::kept;
}

struct Replacement {
  std::string name;
  std::string bytes;
  int failure = 0;  // its error number, 0 when it was replaced
};

// Each file replaced on its own, several at a time: each waits for its own flush to the
// disk, and the disk takes flushes that come together in one go.
void replace_all(std::vector<Replacement>& replacements) {
  std::atomic<std::size_t> next{0};
  auto work = [&replacements, &next] {
    for (std::size_t k; (k = next++) < replacements.size();) {
      try {
        replace_file(replacements[k].name, replacements[k].bytes);
      } catch (const Failure& failure) {
        replacements[k].failure = failure.number;
      }
    }
  };
  std::vector<std::thread> helpers;
  const std::size_t most_helpers = std::min<std::size_t>(7, replacements.size());
  try {
    while (helpers.size() + 1 < most_helpers) helpers.emplace_back(work);
  } catch (const std::system_error&) {  // fewer helpers: the same work, only slower
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

std::uint64_t content_hash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3u;
  return hash;
}

std::optional<Editions> parse_editions(std::string_view text) {
  Editions editions;
  editions.fingerprint = content_hash(text);
  bool numbered = false;
  for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
    end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    if (line.empty() || line.starts_with('#')) continue;
    const auto fields = words(line);
    if (fields.size() == 2 && fields[0] == "edition") {
      const char* last = fields[1].data() + fields[1].size();
      const auto [number_end, status] = std::from_chars(fields[1].data(), last, editions.edition);
      if (status != std::errc() || number_end != last) return {};
      numbered = true;
      continue;
    }
    if (fields.size() < 2) return {};
    const std::string name(fields[0]);
    if (!unit_number_of(name) && !is_set_list_name(name)) return {};
    Editions::File file;
    for (std::size_t k = 2; k < fields.size(); ++k) {
      const auto hash = parse_hex(fields[k]);
      if (!hash) return {};
      file.earlier.insert(*hash);
    }
    if (fields[1] == "-") continue;  // no longer shipped: left as it is
    const auto current = parse_hex(fields[1]);
    if (!current) return {};
    file.current = *current;
    editions.files[name] = std::move(file);
  }
  if (!numbered) return {};
  return editions;
}

std::string shipped_lessons_dir(const std::string& program_dir) {
  if (program_dir.empty()) return {};
  for (const char* place : {"/../share/zav/lessons", "/lessons"}) {
    struct stat info;
    if (::stat((program_dir + place).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      return program_dir + place;
  }
  return {};
}

std::string editions_path(const std::string& shipped_dir) {
  return shipped_dir + "/../lesson_editions";
}

std::optional<std::string> read_editions_record(const std::string& path) {
  try {
    return read_by_path(path);
  } catch (const Failure&) {
    return {};
  }
}

bool looked_under(std::string_view record) {
  return read_stamp().starts_with(hex(content_hash(record)) + '\n');
}

EditionReport bring_to_current_edition(const Editions& editions, const std::string& shipped_dir,
                                       const UpdateRequest& request) {
  EditionReport report;
  report.edition = editions.edition;
  const auto shipped_before = shipped_at_last_look(read_stamp());
  std::vector<Replacement> replacements;
  for (const auto& [name, file] : editions.files) {
    try {
      const bool forced = request.forced.contains(name);
      if (!forced && !is_regular(name)) continue;
      const Verdict verdict =
          forced ? Verdict::update : judge(name, file, read_whole_file(name, most_unit_file_bytes));
      if (verdict == Verdict::current) continue;
      if (verdict == Verdict::kept) {
        report.kept.push_back(name);
        const auto before = shipped_before.find(name);
        if (before == shipped_before.end() || before->second != hex(file.current))
          report.kept_from_new_version.push_back(name);
        continue;
      }
      std::string bytes = request.check_only ? "" : read_by_path(shipped_dir + "/" + name);
      if (verdict == Verdict::update_rotated && !request.check_only)
        bytes = rotated(*unit_number_of(name), bytes).value();
      replacements.push_back({name, std::move(bytes)});
    } catch (const Failure& failure) {
      report.failed.emplace_back(name, failure.number);
    }
  }
  if (!request.check_only) replace_all(replacements);
  for (const Replacement& done : replacements) {
    if (done.failure == 0)
      report.updated.push_back(done.name);
    else
      report.failed.emplace_back(done.name, done.failure);
  }
  std::sort(report.failed.begin(), report.failed.end());
  // Without the stamp the next start looks again, and tries a file that failed again.
  if (request.check_only || !report.failed.empty()) return report;
  try {
    replace_file(edition_stamp_name, stamp_text(editions));
  } catch (const Failure&) {  // a directory that takes no new file: look at every start
  }
  return report;
}

std::string edition_message(const EditionReport& report) {
  const bool tell_kept = !report.kept_from_new_version.empty();
  if (report.updated.empty() && !tell_kept && report.failed.empty()) return {};
  std::string line = "ZAV: lessons of edition " + std::to_string(report.edition) + ": " +
                     std::to_string(report.updated.size()) + " file" +
                     (report.updated.size() == 1 ? "" : "s") + " updated";
  auto list = [&line](const auto& names, auto&& name_of) {
    for (std::size_t k = 0; k < names.size(); ++k) line += (k ? ", " : " ") + name_of(names[k]);
  };
  if (tell_kept) {
    line += "; kept as you changed them:";
    list(report.kept_from_new_version, [](const std::string& name) { return name; });
    line += " (zav-units update --force " + report.kept_from_new_version.front() +
            " takes the new one)";
  }
  if (!report.failed.empty()) {
    line += "; not updated:";
    list(report.failed, [](const std::pair<std::string, int>& failure) {
      return failure.first + " (error " + std::to_string(failure.second) + ")";
    });
  }
  return line;
}
