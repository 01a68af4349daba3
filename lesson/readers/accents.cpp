/*
 * Scans the typed text once, looks up each pair of neighbouring characters in a fixed table and
 * writes a single code page 437 character for a match. Everything else is copied unchanged.
 */
#include "lesson/readers/accents.h"

#include <algorithm>

#include "console/cp437.h"

namespace {

struct AccentPair {
  char letter;
  char mark;
  char becomes;  // code page 437
};

// Lower-case letters only: A' or u~ stay as typed.
constexpr AccentPair accent_pairs[] = {
    {'a', '\'', cp437_char(U'á')}, {'e', '\'', cp437_char(U'é')}, {'i', '\'', cp437_char(U'í')},
    {'o', '\'', cp437_char(U'ó')}, {'u', '\'', cp437_char(U'ú')}, {'!', '\'', cp437_char(U'¡')},
    {'?', '\'', cp437_char(U'¿')}, {'u', ':', cp437_char(U'ü')},  {'n', ':', cp437_char(U'ñ')},
    {'n', '~', cp437_char(U'ñ')},
};

const AccentPair* pair_at(std::string_view text, std::size_t i) {
  // The last character has no follower and cannot start a pair; the test also keeps the read of i
  // + 1 in range.
  if (i + 1 >= text.size()) return nullptr;
  for (const AccentPair& pair : accent_pairs)
    if (text[i] == pair.letter && text[i + 1] == pair.mark) return &pair;
  return nullptr;
}

}  // namespace

std::string convert_accents(std::string_view text) {
  // Most entries hold no mark at all.
  auto mark = [](char c) { return c == '\'' || c == ':' || c == '~'; };
  if (std::none_of(text.begin(), text.end(), mark)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (const AccentPair* pair = pair_at(text, i)) {
      out += pair->becomes;
      // Both characters are used up, so a'' gives á and a plain apostrophe.
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}
