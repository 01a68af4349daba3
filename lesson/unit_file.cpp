#include "lesson/unit_file.h"

#include <cmath>

#include "console/failure.h"
#include "console/files.h"

namespace {

constexpr int most_lines = 60;       // the line table's room
constexpr int three_line_above = 55;  // more lines than this: three-line items
constexpr float three_lines_up_to_unit = 100;

// One line from pos: it ends at a carriage return, and a line feed right after the
// carriage return belongs to that line end. The last line may lack its end.
std::string take_line(std::string_view bytes, std::size_t& pos) {
  if (pos >= bytes.size()) throw Failure{error::input_past_end};
  std::size_t end = bytes.find('\r', pos);
  if (end == std::string_view::npos) end = bytes.size();
  std::string line(bytes.substr(pos, end - pos));
  pos = end;
  if (pos < bytes.size()) {
    ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return line;
}

// The counting pass; reading from an empty file fails like any read past the end.
int count_lines(std::string_view bytes) {
  if (bytes.empty()) throw Failure{error::input_past_end};
  int count = 0;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (count == most_lines) throw Failure{error::subscript_out_of_range};
    take_line(bytes, pos);
    ++count;
  }
  return count;
}

}  // namespace

std::string unit_file_name(const std::string& unit_text) { return "UNIT" + unit_text + ".DAT"; }

UnitFile parse_unit_file(std::string_view bytes) {
  UnitFile unit;
  unit.line_count = count_lines(bytes);
  bool three_lines = unit.line_count > three_line_above;
  std::size_t pos = 0;
  for (int k = 1; k <= 20 && pos < bytes.size(); ++k) {
    Item item;
    item.english = take_line(bytes, pos);
    item.spanish = take_line(bytes, pos);
    if (three_lines) item.phonetic = take_line(bytes, pos);
    unit.items.push_back(std::move(item));
  }
  return unit;
}

UnitFile read_unit_file(const std::string& unit_text) {
  return parse_unit_file(read_whole_file(unit_file_name(unit_text)));
}

std::string unit_file_bytes(float unit_number, const std::array<Item, 20>& items) {
  bool three_lines = unit_number <= three_lines_up_to_unit;
  std::string bytes;
  for (const Item& item : items) {
    bytes += item.english + "\r\n";
    bytes += item.spanish + "\r\n";
    if (three_lines) bytes += item.phonetic + "\r\n";
  }
  return bytes;
}

void write_unit_file(const std::string& unit_text, float unit_number,
                     const std::array<Item, 20>& items) {
  replace_file(unit_file_name(unit_text), unit_file_bytes(unit_number, items));
}

bool read_as_three_lines(int line_count) { return line_count > three_line_above; }

bool written_with_three_lines(float unit_number) {
  return unit_number <= three_lines_up_to_unit;
}

bool never_rotated(float unit_number) {
  const float twentieths = unit_number / 20.0f;
  return twentieths == std::trunc(twentieths);
}
