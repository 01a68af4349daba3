/*
 * Builds box rows: 14 blanks, then 51 characters, with inner text padded or cut to 47 bytes.
 */
#include "shell/box.h"

namespace {
const std::string indent(14, ' ');
}

std::string box_edge() { return indent + std::string(51, 'S'); }
std::string box_side() { return indent + "SS" + std::string(47, ' ') + "SS"; }

std::string box_text(std::string_view between) {
  std::string inner(between);
  inner.resize(47, ' ');
  return indent + "SS" + inner + "SS";
}
