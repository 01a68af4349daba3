#pragma once
// Accent marks typed as letter-plus-mark pairs (a', n~, u:, ?' ...) and the code page
// 437 characters they become.
#include <string>
#include <string_view>

// One scan from left to right: a pair of the table becomes its single character and
// the scan goes on after the pair, so a produced character never starts a new pair.
std::string convert_accents(std::string_view text);
