#include "lesson/readers/progress_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::string_view english_first = "en-es";
constexpr std::string_view spanish_first = "es-en";

// A whole number of at most max_digits digits, nothing else, as the writer writes it.
std::optional<int> whole_number(std::string_view text, std::size_t max_digits) {
  if (text.empty() || text.size() > max_digits || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

// Two digits, leading zero included.
bool digits_in_range(std::string_view text, std::size_t at, int low, int high) {
  char tens = text[at], ones = text[at + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return false;
  int value = (tens - '0') * 10 + (ones - '0');
  return value >= low && value <= high;
}

// YYYY-MM-DDTHH:MM:SS+HH:MM, each field in its range.
bool is_timestamp(std::string_view t) {
  if (t.size() != 25) return false;
  if (t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' ||
      (t[19] != '+' && t[19] != '-') || t[22] != ':')
    return false;
  return digits_in_range(t, 0, 0, 99) && digits_in_range(t, 2, 0, 99) && digits_in_range(t, 5, 1, 12) &&
         digits_in_range(t, 8, 1, 31) && digits_in_range(t, 11, 0, 23) &&
         digits_in_range(t, 14, 0, 59) && digits_in_range(t, 17, 0, 60) &&
         digits_in_range(t, 20, 0, 23) && digits_in_range(t, 23, 0, 59);
}

// The next field and the blank after it, removed from text; nothing without the blank.
std::optional<std::string_view> take_field(std::string_view& text) {
  std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  std::string_view field = text.substr(0, blank);
  text.remove_prefix(blank + 1);
  return field;
}

bool has_control_character(std::string_view text) {
  for (unsigned char ch : text)
    if (ch < 32 || ch == 127) return true;
  return false;
}

}  // namespace

std::string local_timestamp(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string stamp(text, n);
  if (stamp.size() == 24) stamp.insert(22, ":");  // +0100 becomes +01:00
  return stamp;
}

std::string progress_line(const ProgressEntry& entry) {
  std::string line = entry.when;
  line += ' ';
  line += entry.spanish_to_english ? spanish_first : english_first;
  line += ' ' + std::to_string(entry.score) + ' ' + std::to_string(entry.help_screens) + ' ';
  line += entry.unit_text;
  line += "\r\n";
  return line;
}

std::optional<ProgressEntry> parse_progress_line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::optional<std::string_view> when = take_field(line), direction = take_field(line),
                                  score_text = take_field(line), help_text = take_field(line);
  if (!help_text || !is_timestamp(*when) || (direction != english_first && direction != spanish_first))
    return std::nullopt;
  std::optional<int> score = whole_number(*score_text, 2), help_screens = whole_number(*help_text, 9);
  if (!score || *score > 20 || !help_screens || has_control_character(line)) return std::nullopt;
  ProgressEntry entry;
  entry.when = *when;
  entry.spanish_to_english = direction == spanish_first;
  entry.score = *score;
  entry.help_screens = *help_screens;
  entry.unit_text = line;  // the rest of the line: it may hold blanks, or be empty
  return entry;
}

namespace {

// Appenders take turns, so that the tail each one looks at is not still being written.
// A program stopped while holding the lock must not hang the others: after a while
// the append goes ahead without it (one write with O_APPEND still never interleaves).
void take_turn(int fd) {
  for (int tries = 0; tries < 200; ++tries) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    ::usleep(10'000);
  }
}

// A program killed in the middle of its write (the kernel may stop a write between two
// pages) leaves a piece of a line without its line end. Cut it off, so that it is not
// read as a record with a shortened unit text and the next line does not stick to it.
// A piece longer than any line the drill writes is not one of ours: keep it, and start
// a line of our own after it. Returns what must go before the new line.
std::string_view mend_tail(int fd) {
  constexpr off_t longest_line = 4096;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size == 0) return {};
  char tail[longest_line];
  off_t from = std::max<off_t>(0, status.st_size - longest_line);
  ssize_t got = ::pread(fd, tail, std::size_t(status.st_size - from), from);
  if (got <= 0 || tail[got - 1] == '\n') return {};
  std::size_t last_end = std::string_view(tail, std::size_t(got)).rfind('\n');
  if (last_end == std::string_view::npos && from > 0) return "\r\n";
  off_t keep = last_end == std::string_view::npos ? 0 : off_t(last_end) + 1;
  return ::ftruncate(fd, from + keep) == 0 ? "" : "\r\n";
}

}  // namespace

bool append_progress_line(const std::string& name, std::string_view line) {
  // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
  // Read access only lets the tail be mended: a log that allows writing alone is still
  // appended to.
  const int flags = O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(name.c_str(), O_RDWR | flags, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(name.c_str(), O_WRONLY | flags, 0666);
  if (fd < 0) return false;
  struct stat status {};
  bool done = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (done) {
    take_turn(fd);
    std::string record(mend_tail(fd));
    record += line;
    // One write, so lines of two programs appending at once never interleave.
    ssize_t n;
    do n = ::write(fd, record.data(), record.size());
    while (n < 0 && errno == EINTR);
    done = n == ssize_t(record.size());
    // A short write (the disk filled) would glue its piece to the next line: cut it
    // off again, unless someone has appended after it meanwhile.
    off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (!done && n > 0 && end >= n && ::fstat(fd, &status) == 0 && status.st_size == end)
      (void)::ftruncate(fd, end - n);
    done = done && ::fsync(fd) == 0;
  }
  ::close(fd);
  return done;
}
