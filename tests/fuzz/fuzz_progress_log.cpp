// The progress log's reader on any bytes: the summary never fails, and every line it
// accepts is written back by the writer to the same bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "lesson/readers/progress_log.h"
#include "units/progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream log(bytes);
  ProgressSummary summary = summarise_progress(log);
  int counted = summary.drills + summary.skipped_lines;
  if (summary.drills < 0 || summary.skipped_lines < 0 || std::size_t(counted) > size + 1)
    __builtin_trap();
  for (const auto& [text, unit] : summary.units)
    if (unit.best_score < unit.last_score || unit.best_score > 20 || unit.last_scores.size() > 10)
      __builtin_trap();

  std::string_view line(bytes);
  if (line.find('\n') != std::string_view::npos) return 0;
  if (auto entry = parse_progress_line(line)) {
    std::string expected(line);
    if (!expected.ends_with('\r')) expected += '\r';
    if (progress_line(*entry) != expected + "\n") __builtin_trap();
  }
  return 0;
}
