#include "units/progress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <streambuf>
#include <string_view>

#include "console/number.h"
#include "lesson/readers/progress_log.h"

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
