#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/files.h"

// The numbers of the unit format, named once: the items of a unit, and the line count
// above which a unit file holds three lines per item (English, Spanish, phonetic).
constexpr int items_per_unit = 20;
constexpr int two_line_file_most_lines = 55;

struct Item {
  std::string english;
  std::string spanish;
  std::string phonetic;
  // The direction it is drilled in, set at load: the prompt and the answer are the two
  // lines themselves, so a loaded lesson holds one copy of the file.
  bool spanish_first = false;
  std::size_t answer_length = 0;  // the answer line without its note
};

// The line shown, and the line to type without its note.
inline const std::string& item_prompt(const Item& item) {
  return item.spanish_first ? item.spanish : item.english;
}
inline std::string_view item_answer(const Item& item) {
  return std::string_view(item.spanish_first ? item.english : item.spanish)
      .substr(0, item.answer_length);
}

struct Lesson {
  std::array<Item, items_per_unit> items;
  float line_count = 0;  // more than two_line_file_most_lines: three-line items
  int item_number = 1;   // 1 to items_per_unit; one more when the loop ends
  float score = 0;
  FileStamp file_stamp;  // of the unit file as the drill last read or wrote it
};

// The unit selection that recovery returns by.
struct Selection {
  float unit_number = 0;
  std::string unit_text;
  int stage = 0;  // 1 while a set list is being opened, 2 while a unit file is
};
