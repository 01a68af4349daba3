#pragma once
// Small helpers the tests of every folder share.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/failure.h"
#include "console/screen.h"

// The error number an operation raises; 0 when it raises none.
template <class F>
int error_of(F&& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.number;
  }
  return 0;
}

std::string without_trailing_blanks(std::string text);
// A row as shown, trailing blanks dropped, in code page 437.
std::string shown_row(const Screen&, int row);
// Code page 437 text to UTF-8 for readable checks (accented letters and marks only).
std::string utf8(const std::string& cp437_text);

// Rows first to last as the given reader of one row sees them.
std::vector<std::string> rows_of(int first, int last, const std::function<std::string(int)>& row);
// A screen's golden rows against the rows it shows, both numbered from first_row. A mismatch
// lists both and names the first row that differs, with its two texts.
::testing::AssertionResult same_rows(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual, int first_row = 1);

std::string read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);

// The descriptors the process holds open now, for a leak to show as a difference.
int open_descriptor_count();
