/*
 * Turns unit files into items and items back into file bytes. Reading goes through the line
 * splitter, which enforces the limits, and then through one item pass shared by the file reader
 * and the bytes parser, so both accept the same files. Writing goes through one list of pieces,
 * which is either joined in memory or handed to the file replacer, so both give the same bytes.
 */
#include "lesson/readers/unit_file.h"

#include <cmath>

#include "console/failure.h"
#include "console/files.h"
#include "lesson/readers/unit_lines.h"

namespace {

constexpr std::size_t most_lines = 60;  // the line table's room
constexpr float three_lines_up_to_unit = 100;

UnitLineSplitter drill_splitter() { return UnitLineSplitter(most_lines, most_unit_line_bytes); }

// The item pass over the counted lines; the lines move into the items. Reading from an
// empty file fails like any read past the end.
UnitFile unit_of_lines(std::vector<UnitLine> lines) {
  if (lines.empty()) throw Failure{error::input_past_end};
  UnitFile unit;
  unit.line_count = int(lines.size());
  // The count picks the layout before any item is built. 56 lines are taken three at a time: 18
  // items use 54, and the nineteenth raises input past end at its phonetic line.
  bool three_lines = read_as_three_lines(unit.line_count);
  std::size_t next = 0;
  auto take_line = [&] {
    if (next == lines.size()) throw Failure{error::input_past_end};
    return std::move(lines[next++].text);
  };
  // Lines beyond the last item are ignored: 50 lines are two per item, so 20 items use 40 and the
  // other 10 only show in line_count.
  for (int k = 1; k <= items_per_unit && next < lines.size(); ++k) {
    Item item;
    item.english = take_line();
    item.spanish = take_line();
    if (three_lines) item.phonetic = take_line();
    unit.items.push_back(std::move(item));
  }
  return unit;
}

// The lines as written, in order, each followed by its line end.
std::vector<std::string_view> unit_file_pieces(float unit_number,
                                               const std::array<Item, items_per_unit>& items) {
  static constexpr std::string_view line_end = "\r\n";
  bool three_lines = written_with_three_lines(unit_number);
  // These views point into the strings of items, so the list must be used while that array lives
  // unchanged.
  std::vector<std::string_view> pieces;
  for (const Item& item : items) {
    pieces.insert(pieces.end(), {item.english, line_end, item.spanish, line_end});
    if (three_lines) pieces.insert(pieces.end(), {item.phonetic, line_end});
  }
  return pieces;
}

}  // namespace

std::string unit_file_name(const std::string& unit_text) { return "UNIT" + unit_text + ".DAT"; }

UnitFile parse_unit_file(std::string_view bytes) {
  UnitLineSplitter splitter = drill_splitter();
  splitter.take(bytes);
  return unit_of_lines(splitter.lines());
}

UnitFile read_unit_file(const std::string& unit_text) {
  InputFile file(unit_file_name(unit_text));
  UnitLineSplitter splitter = drill_splitter();
  std::string buffer(64 * 1024, '\0');
  // The splitter copies what it needs, so the buffer can be reused, and its failure at a limit
  // ends the reading early.
  while (std::size_t n = file.read(buffer.data(), buffer.size()))
    splitter.take(std::string_view(buffer.data(), n));
  UnitFile unit = unit_of_lines(splitter.lines());
  unit.stamp = file.stamp();
  return unit;
}

std::string unit_file_bytes(float unit_number, const std::array<Item, items_per_unit>& items) {
  std::vector<std::string_view> pieces = unit_file_pieces(unit_number, items);
  std::size_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  std::string bytes;
  bytes.reserve(total);
  for (std::string_view piece : pieces) bytes += piece;
  return bytes;
}

void write_unit_file(const std::string& unit_text, float unit_number,
                     const std::array<Item, items_per_unit>& items) {
  replace_file(unit_file_name(unit_text), unit_file_pieces(unit_number, items));
}

bool read_as_three_lines(int line_count) { return line_count > two_line_file_most_lines; }

bool written_with_three_lines(float unit_number) { return unit_number <= three_lines_up_to_unit; }

// 40 gives 2 and matches its whole part, 41 gives 2.05 and does not; 0 matches too.
bool never_rotated(float unit_number) {
  const float twentieths = unit_number / 20.0f;
  return twentieths == std::trunc(twentieths);
}
