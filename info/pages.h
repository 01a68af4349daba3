#pragma once
// The texts of the five information pages.
#include <array>
#include <string>
#include <vector>

struct Page {
  std::vector<std::string> rows;  // printed as whole lines from row 1
  std::string prompt;             // shown on the row after the last one
};

const std::array<Page, 5>& information_pages();
