#pragma once
// Unit files UNITn.DAT: two or three lines per item, chosen by the line count when
// read and by the unit number when written.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/files.h"
#include "core/lesson.h"

// The reader's result: English, Spanish and (three-line units) phonetic lines of up to
// 20 items in file order; prompt and answer stay empty.
struct UnitFile {
  int line_count = 0;
  std::vector<Item> items;
  FileStamp stamp;  // of the file read; the zero stamp for bytes given
};

// An entry holds 255 characters; no real line comes near this.
constexpr std::size_t most_unit_line_bytes = 1024 * 1024;
// A whole unit file of such lines, for readers that take it in one piece.
constexpr std::size_t most_unit_file_bytes = 60 * (most_unit_line_bytes + 2);
// The layouts: a file of more than 55 lines is read as three-line items; units up to
// 100 are written with three lines per item.
bool read_as_three_lines(int line_count);
bool written_with_three_lines(float unit_number);
// Units whose number is a multiple of 20 (the short-story units) are never rewritten.
bool never_rotated(float unit_number);

// "UNIT" + the unit entry exactly as typed + ".DAT".
std::string unit_file_name(const std::string& unit_text);

// Reads the unit file of unit_text, no further than its 61st line. Raises 53 when
// missing, 62 when empty or when it ends inside an item, 9 beyond 60 lines or for a line
// longer than most_unit_line_bytes, 64 for a name holding '/' or a control character,
// 75 for anything but a regular file.
UnitFile read_unit_file(const std::string& unit_text);
// The same rules on bytes already read.
UnitFile parse_unit_file(std::string_view bytes);

// The bytes written for these items: three lines each up to unit 100, two above; CR LF.
std::string unit_file_bytes(float unit_number, const std::array<Item, items_per_unit>& items);
// Replaces the unit file with those bytes (70 write-protected, 61 disk full), without
// gathering them in memory first.
void write_unit_file(const std::string& unit_text, float unit_number,
                     const std::array<Item, items_per_unit>& items);
