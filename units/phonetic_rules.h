#pragma once
// The phonetic line of a Spanish line, in the keys of the drill's phonetic guide:
// A E I O U the English letter names, ah, e as in bet, B hard b, b soft b, r a tap,
// rr a trill, th the soft d, other keys English letters. Syllables are joined by
// "-", words by a blank, and " - " joins words where a vowel blends into the next.
#include <optional>
#include <string>
#include <string_view>

// The line for a Spanish line in code page 437 (its note cut off first, as the drill
// cuts it from an answer); nothing when a word has no vowel to make a syllable of.
std::optional<std::string> phonetic_line(std::string_view spanish);
