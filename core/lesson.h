#pragma once
#include <array>
#include <string>

struct Item {
  std::string english;
  std::string spanish;
  std::string phonetic;
  std::string prompt;
  std::string answer;
};

struct Lesson {
  std::array<Item, 20> items;
  float line_count = 0;  // more than 55: three-line items with a phonetic line
  int item_number = 1;   // 1 to 20; 21 when the loop ends
  float score = 0;
};

// The unit selection that recovery returns by.
struct Selection {
  float unit_number = 0;
  std::string unit_text;
  int stage = 0;  // 1 while a set list is being opened, 2 while a unit file is
};
