#pragma once
// The number rule, the conversion rule and rounding to a whole number.
#include <string>
#include <string_view>

// Up to 7 significant digits, no 0 before the point, exponent form beyond 7 digits;
// no blanks (the form written to files). The digits are those of the shortest decimal
// form that reads back as the same float, a digit 5 or more in the eighth place
// rounding up.
std::string number_digits(float value);
// The screen form: a blank before a non-negative number, a blank after every number.
std::string number_for_screen(float value);
// The number the text begins with; blanks inside are ignored; 0 when there is none.
float text_to_number(std::string_view text);
// Nearest whole number, a half going to the even neighbour.
double round_to_whole(double value);
