#include "console/number.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Seven significant digits of value's shortest decimal form, a digit 5 or more in the
// eighth place rounding up, trailing zeros dropped; exponent: of the first digit.
void seven_digits(float value, std::string& digits, int& exponent) {
  // The shortest form that reads back as the same float, as d.ddde±xx. No float
  // arithmetic of ours gives infinity; were one to come, it prints as the largest.
  const float magnitude = std::isfinite(value) ? std::fabs(value) : FLT_MAX;
  char buf[32];
  char* end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific).ptr;
  char* e = std::find(buf, end, 'e');
  digits.assign(buf, e);
  if (digits.size() > 1) digits.erase(1, 1);  // the point
  std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
  if (digits.size() > 7) {
    const bool up = digits[7] >= '5';
    digits.resize(7);
    int i = 6;
    for (; up && i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (up && i >= 0) ++digits[i];
    if (up && i < 0) {  // 9999999.5 becomes 1E+07
      digits = "1";
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string number_digits(float value) {
  if (value == 0) return "0";
  std::string sign = value < 0 ? "-" : "";
  std::string digits;
  int exponent = 0;
  seven_digits(value, digits, exponent);
  char buf[32];
  int n = int(digits.size());
  int k = exponent + 1;  // digits before the decimal point
  if (k <= 7 && n - k <= 7) {
    if (k <= 0) return sign + "." + std::string(-k, '0') + digits;
    if (k < n) return sign + digits.substr(0, k) + "." + digits.substr(k);
    return sign + digits + std::string(k - n, '0');
  }
  std::string text = sign + digits.substr(0, 1);
  if (n > 1) text += "." + digits.substr(1);
  int e = k - 1;
  std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
  return text + buf;
}

std::string number_for_screen(float value) {
  return (value < 0 ? "" : " ") + number_digits(value) + " ";
}

float text_to_number(std::string_view text) {
  // Gather the characters that fit sign, digits, point and exponent, ignoring blanks.
  std::string number;
  std::size_t i = 0;
  auto peek = [&]() -> int {
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
      ++i;
    return i < text.size() ? (unsigned char)text[i] : -1;
  };
  auto is_digit = [](int c) { return c >= '0' && c <= '9'; };
  bool any_digit = false;
  if (int c = peek(); c == '+' || c == '-') number += char(c), ++i;
  while (is_digit(peek())) number += text[i++], any_digit = true;
  if (peek() == '.') {
    number += text[i++];
    while (is_digit(peek())) number += text[i++], any_digit = true;
  }
  if (!any_digit) return 0;
  if (int c = peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    ++i;
    bool negative = false;
    if (int s = peek(); s == '+' || s == '-') negative = s == '-', ++i;
    bool exponent_digit = false;
    int exponent = 0;
    while (is_digit(peek())) {
      exponent = std::min(exponent * 10 + (text[i++] - '0'), 9999);  // far past any float
      exponent_digit = true;
    }
    if (exponent_digit) number += "e" + std::string(negative ? "-" : "") + std::to_string(exponent);
  }
  double value = std::strtod(number.c_str(), nullptr);
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return float(value);
}

double round_to_whole(double value) { return std::nearbyint(value); }
