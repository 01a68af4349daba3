// The one splitter of lesson file lines: each line's text and end, the same whether the
// bytes come whole or a byte at a time (a line feed after a chunk's last return).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/readers/unit_lines.h"

namespace {

std::vector<std::string> described(const std::vector<UnitLine>& lines) {
  std::vector<std::string> out;
  for (const UnitLine& line : lines)
    out.push_back(line.text + (line.end == "\r\n" ? "<CRLF>" : line.end == "\r" ? "<CR>" : ""));
  return out;
}

TEST(UnitLines, TextAndEndWholeOrByteByByte) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a<CRLF>", "b<CRLF>"}},
      {"a\rb", {"a<CR>", "b"}},
      {"a\r\r\n\nb", {"a<CR>", "<CRLF>", "\nb"}},
      {"\r\n", {"<CRLF>"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(described(unit_lines(c.bytes)), c.lines) << c.bytes;
    UnitLineSplitter splitter;
    for (char byte : c.bytes) splitter.take(std::string_view(&byte, 1));
    EXPECT_EQ(described(splitter.lines()), c.lines) << c.bytes;
  }
}

}  // namespace
