#include "units/progress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <streambuf>
#include <string_view>

#include "console/failure.h"
#include "console/number.h"
#include "lesson/progress_log.h"
#include "lesson/set_list.h"

namespace {

// Longer than any line the drill writes: such a line is junk, and is not kept whole.
constexpr std::size_t longest_line = 1024;

// Calls each(line, whole) for every line ending in LF (or at the end of the stream);
// whole is false for a line cut at longest_line.
template <class Each>
void for_each_line(std::istream& in, Each each) {
  std::string line;
  bool too_long = false;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    std::string_view chunk(buffer, std::size_t(in.gcount()));
    while (!chunk.empty()) {
      std::size_t end = chunk.find('\n');
      std::string_view piece = chunk.substr(0, end);
      if (line.size() + piece.size() > longest_line)
        too_long = true;
      else
        line += piece;
      if (end == std::string_view::npos) break;
      each(std::string_view(line), !too_long);
      line.clear();
      too_long = false;
      chunk.remove_prefix(end + 1);
    }
  }
  if (!line.empty() || too_long) each(std::string_view(line), !too_long);
}

void add_drill(UnitProgress& unit, const ProgressEntry& entry, std::size_t line_number) {
  unit.best_score = unit.drills == 0 ? entry.score : std::max(unit.best_score, entry.score);
  ++unit.drills;
  unit.last_score = entry.score;
  unit.last_when = entry.when;
  unit.last_line = line_number;
  if (unit.last_scores.size() == charted_scores) unit.last_scores.erase(unit.last_scores.begin());
  unit.last_scores.push_back(entry.score);
}

std::string lower_case(std::string text) {
  for (char& ch : text) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// The text between prefix and suffix of a file name, either in any case; empty when
// the name is not of that form.
std::string middle_of(const std::string& name, std::string_view prefix, std::string_view suffix) {
  if (name.size() <= prefix.size() + suffix.size()) return "";
  std::string lower = lower_case(name);
  if (!lower.starts_with(prefix) || !lower.ends_with(suffix)) return "";
  return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

std::vector<std::string> names_in_directory(std::string_view prefix, std::string_view suffix) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(".", error)) {
    std::string text = middle_of(file.path().filename().string(), prefix, suffix);
    if (!text.empty() && file.is_regular_file(error)) found.push_back(text);
  }
  return found;
}

// The whole number a title begins with, and where the text after it and its blanks starts.
bool leading_number(const std::string& title, long& number, std::size_t& rest) {
  std::size_t digits = 0;
  while (digits < title.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(title[digits])))
    ++digits;
  if (digits == 0) return false;
  number = std::stol(title.substr(0, digits));
  rest = title.find_first_not_of(' ', digits);
  if (rest == std::string::npos) rest = title.size();
  return true;
}

// Reads a descriptor through the stream interface; a read error ends the stream and is kept.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}
  int error = 0;

 protected:
  int_type underflow() override {
    ssize_t n;
    do n = ::read(fd_, buffer_, sizeof buffer_);
    while (n < 0 && errno == EINTR);
    if (n < 0) error = errno;
    if (n <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  int fd_;
  char buffer_[1 << 16];
};

}  // namespace

ProgressSummary summarise_progress(std::istream& log) {
  ProgressSummary summary;
  std::size_t line_number = 0;
  for_each_line(log, [&](std::string_view line, bool whole) {
    ++line_number;
    std::optional<ProgressEntry> entry;
    if (whole) entry = parse_progress_line(line);
    if (!entry) {
      ++summary.skipped_lines;
      return;
    }
    UnitProgress& unit = summary.units[entry->unit_text];
    unit.unit_text = entry->unit_text;
    add_drill(unit, *entry, line_number);
    ++summary.drills;
  });
  return summary;
}

std::optional<ProgressSummary> read_progress_log(std::string& problem) {
  // O_NONBLOCK: a FIFO in its place cannot make the command wait for a writer.
  int fd = ::open(progress_log_name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return ProgressSummary{};
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = fd < 0 ? std::strerror(errno) : "not a regular file";
    if (fd >= 0) ::close(fd);
    return std::nullopt;
  }
  DescriptorBuffer buffer(fd);
  std::istream in(&buffer);
  ProgressSummary summary = summarise_progress(in);
  ::close(fd);
  if (buffer.error != 0) {
    problem = std::strerror(buffer.error);
    return std::nullopt;
  }
  return summary;
}

void sort_by_unit_number(std::vector<std::string>& unit_texts) {
  std::sort(unit_texts.begin(), unit_texts.end(), [](const std::string& a, const std::string& b) {
    float na = text_to_number(a), nb = text_to_number(b);
    return na != nb ? na < nb : a < b;
  });
}

std::vector<std::string> units_in_directory() {
  std::vector<std::string> units = names_in_directory("unit", ".dat");
  sort_by_unit_number(units);
  units.erase(std::unique(units.begin(), units.end()), units.end());
  return units;
}

std::map<std::string, std::string> unit_titles(const std::vector<std::string>& unit_texts,
                                               std::ostream& warnings) {
  std::map<float, std::string> by_number;
  std::vector<std::string> sets = names_in_directory("set", ".lst");
  std::sort(sets.begin(), sets.end());
  for (const std::string& set_text : sets) {
    TitleList titles;
    int count = 0;
    try {
      count = read_set_list(set_text, titles);
    } catch (const Failure& failure) {
      warnings << "zav-units: " << set_list_name(set_text) << ": error " << failure.number
               << " reading it; its titles are left out\n";
      continue;
    }
    for (int k = 0; k < count; ++k) {
      long number = 0;
      std::size_t rest = 0;
      if (leading_number(titles[k], number, rest))
        by_number.try_emplace(float(number), titles[k].substr(rest));
    }
  }
  std::map<std::string, std::string> found;
  for (const std::string& text : unit_texts) {
    auto title = by_number.find(text_to_number(text));
    found[text] = title == by_number.end() ? "" : title->second;
  }
  return found;
}

DrillNext drill_next(const ProgressSummary& summary, const std::vector<std::string>& present) {
  DrillNext next;
  std::vector<const UnitProgress*> drilled;
  for (const std::string& text : present) {
    auto unit = summary.units.find(text);
    if (unit == summary.units.end())
      next.never_drilled.push_back(text);
    else
      drilled.push_back(&unit->second);
  }
  std::sort(drilled.begin(), drilled.end(),
            [](const UnitProgress* a, const UnitProgress* b) { return a->last_line < b->last_line; });
  for (const UnitProgress* unit : drilled) next.longest_ago.push_back(unit->unit_text);
  return next;
}
