#include "units/column_language.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Words only one of the two languages uses (none that both write, such as "no" or "me").
constexpr std::array<std::u32string_view, 34> spanish_words = {
    U"el",  U"la",   U"los", U"las", U"un",    U"una",   U"unos",  U"unas", U"del",
    U"al",  U"y",    U"que", U"es",  U"está",  U"están", U"estoy", U"soy",  U"eres",
    U"por", U"para", U"con", U"sin", U"muy",   U"mi",    U"tu",    U"su",   U"se",
    U"lo",  U"le",   U"nos", U"yo",  U"usted", U"hay",   U"de"};
constexpr std::array<std::u32string_view, 34> english_words = {
    U"the",  U"a",    U"an",    U"is",  U"are", U"am",   U"was",    U"of",   U"to",
    U"and",  U"you",  U"your",  U"i",   U"it",  U"he",   U"she",    U"we",   U"they",
    U"my",   U"what", U"where", U"how", U"do",  U"does", U"please", U"this", U"that",
    U"have", U"has",  U"in",    U"on",  U"at",  U"for",  U"with"};

bool is_letter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F);
}

char32_t lower(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  return c;
}

bool is_spanish_mark(char32_t c) {
  return std::u32string_view(U"áéíóúñüÁÉÍÓÚÑÜ¿¡").find(c) != std::u32string_view::npos;
}

// How much more a line reads as Spanish than as English.
int spanish_lean(const std::u32string& text) {
  int lean = 0;
  std::u32string word;
  auto weigh = [&] {
    if (word.empty()) return;
    if (std::find(spanish_words.begin(), spanish_words.end(), word) != spanish_words.end()) ++lean;
    if (std::find(english_words.begin(), english_words.end(), word) != english_words.end()) --lean;
    // Endings in o and a are Spanish; w, k, th and sh are English.
    if (word.size() >= 3 && (word.back() == U'o' || word.back() == U'a')) ++lean;
    if (word.find_first_of(U"wk") != std::u32string::npos ||
        word.find(U"th") != std::u32string::npos || word.find(U"sh") != std::u32string::npos)
      --lean;
    word.clear();
  };
  for (char32_t c : text) {
    if (is_spanish_mark(c)) lean += 2;
    if (is_letter(c))
      word += lower(c);
    else
      weigh();
  }
  weigh();
  return lean;
}

}  // namespace

std::optional<int> spanish_in_english_column(const std::vector<SourceItem>& items) {
  // Over a whole unit the columns differ by far more than this when they stand right.
  constexpr int least_difference = 4;
  int english_column = 0, spanish_column = 0, clearest = 0;
  std::optional<int> line;
  for (const SourceItem& item : items) {
    const int english = spanish_lean(item.english.text), spanish = spanish_lean(item.spanish.text);
    english_column += english;
    spanish_column += spanish;
    if (english - spanish > clearest) {
      clearest = english - spanish;
      line = item.english.line;
    }
  }
  if (english_column - spanish_column < least_difference || english_column <= 0)
    return std::nullopt;
  return line;
}
