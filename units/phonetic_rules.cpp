/*
 * Spells a Spanish line in phonetic keys by rule, one word at a time. phonetic_line cuts off the
 * note and splits the rest into lower-case words; word_keys takes a word's keys from the
 * exceptions or has sounds_of scan it into sounds and syllables_of group these into syllables,
 * whose keys it joins. A sound carries a base, which decides where syllables part, and a key,
 * which is what gets printed. Text stays in code page 437, one byte a letter, so letters can be
 * compared as single chars.
 */
#include "units/phonetic_rules.h"

#include <initializer_list>
#include <vector>

#include "console/cp437.h"
#include "console/text.h"
#include "lesson/readers/matching.h"

namespace {

// The Spanish letters of code page 437 beyond ASCII.
constexpr char a_acute = cp437_char(U'á'), e_acute = cp437_char(U'é'), i_acute = cp437_char(U'í'),
               o_acute = cp437_char(U'ó'), u_acute = cp437_char(U'ú'),
               u_diaeresis = cp437_char(U'ü'), n_tilde = cp437_char(U'ñ'),
               capital_e_acute = cp437_char(U'É'), capital_n_tilde = cp437_char(U'Ñ'),
               capital_u_diaeresis = cp437_char(U'Ü');

bool in(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// An accented i or u counts as strong, so it does not merge with a strong neighbour: día gives
// dE-ah.
const std::string strong_vowels = utf8_to_cp437("aeoáéóíú");
const std::string vowels = utf8_to_cp437("aeiouáéíóúü");
const std::string front_vowels = utf8_to_cp437("eéií");
const std::string accented_letters = utf8_to_cp437("áéíóúüñÉÑÜ");

bool is_vowel(char c) { return in(c, vowels); }
bool is_front(char c) { return in(c, front_vowels); }

bool is_word_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || in(c, accented_letters);
}

// Code page 437 has no capital Á, Í, Ó or Ú, so these three are the only accented capitals to
// lower.
char lower(char c) {
  if (c >= 'A' && c <= 'Z') return char(c + 32);
  if (c == capital_e_acute) return e_acute;
  if (c == capital_n_tilde) return n_tilde;
  if (c == capital_u_diaeresis) return u_diaeresis;
  return c;
}

char without_accent(char c) {
  if (c == a_acute) return 'a';
  if (c == e_acute) return 'e';
  if (c == i_acute) return 'i';
  if (c == o_acute) return 'o';
  if (c == u_acute || c == u_diaeresis) return 'u';
  return c;
}

// Words whose spelling does not follow the letter rules.
struct WordKeys {
  std::string word;
  std::string_view keys;
};
// Entries must be in lower case, since word_keys compares them with lowered words. By the rules
// alone reunión would give rreU-nyOn.
const WordKeys word_exceptions[] = {
    {utf8_to_cp437("reunión"), "rrA-U-nyOn"},  // e and u are said apart
};

// One sound of a word: a consonant with its key, or a vowel letter.
struct Sound {
  bool vowel = false;
  std::string base;  // the letter class the syllable rules look at
  std::string key;   // a consonant's key (b, r and d settled after the scan)

  bool strong() const { return vowel && in(base[0], strong_vowels); }
};

Sound consonant(std::string base, std::string key) {
  return {false, std::move(base), std::move(key)};
}
Sound vowel(char letter) { return {true, std::string(1, letter), ""}; }

// b and v are hard at the start of a word and after m or n; r is a trill at the start
// of a word and after n, l or s; d is th between vowels and at the end of a word.
void settle_keys(std::vector<Sound>& sounds) {
  for (std::size_t k = 0; k < sounds.size(); ++k) {
    Sound& sound = sounds[k];
    if (sound.vowel) continue;
    // The loop runs left to right, so the key before is already settled. A vowel's key is empty
    // and matches no list; at the start of the word there is no key, which before_is takes as a
    // match.
    const std::string* before = k ? &sounds[k - 1].key : nullptr;
    const auto before_is = [before](std::initializer_list<std::string_view> keys) {
      if (!before) return true;
      for (std::string_view key : keys)
        if (*before == key) return true;
      return false;
    };
    if (sound.base == "b") {
      sound.key = before_is({"m", "n"}) ? "B" : "b";
    } else if (sound.base == "r") {
      sound.key = before_is({"n", "l", "s"}) ? "rr" : "r";
    } else if (sound.base == "d") {
      // Any other d keeps the key it got in the scan: dedo gives dA-thO.
      const bool last = k + 1 == sounds.size();
      const bool between_vowels = k > 0 && sounds[k - 1].vowel && !last && sounds[k + 1].vowel;
      if (between_vowels || last) sound.key = "th";
    }
  }
}

// The sounds of a lower-case word.
std::vector<Sound> sounds_of(std::string_view w) {
  std::vector<Sound> sounds;
  // Looking past the end gives a zero byte, which is in none of the letter sets, so the lookaheads
  // below need no length check.
  const auto at = [w](std::size_t i) { return i < w.size() ? w[i] : '\0'; };
  std::size_t i = 0;
  while (i < w.size()) {
    const char c = w[i];
    const std::string_view two = w.substr(i, 2);
    // Pairs are tried before single letters, or their first letter would be taken alone. The u of
    // gu is dropped only before e or i: guerra gives ge-rrah, but agua gives ah-gwah.
    if (two == "ch" || two == "ll" || two == "rr" || two == "qu" ||
        (two == "gu" && is_front(at(i + 2)))) {
      if (two == "ch")
        sounds.push_back(consonant("ch", "ch"));
      else if (two == "ll")
        sounds.push_back(consonant("y", "y"));
      else if (two == "rr")
        sounds.push_back(consonant("rr", "rr"));
      else if (two == "qu")
        sounds.push_back(consonant("k", "k"));
      else
        sounds.push_back(consonant("g", "g"));
      i += 2;
      continue;
    }
    if (is_vowel(c)) {
      sounds.push_back(vowel(c));
    } else if (c == 'c') {
      // What counts is the key before, not the letter, so the s left by an x absorbs a soft c too:
      // escena gives A-sA-nah, and excelente has one s sound at its xc.
      const bool soft = is_front(at(i + 1));
      // "sc" before e or i is one s sound.
      if (!(soft && !sounds.empty() && sounds.back().key == "s"))
        sounds.push_back(consonant("k", soft ? "s" : "k"));
    } else if (c == 'g') {
      sounds.push_back(consonant("g", is_front(at(i + 1)) ? "h" : "g"));
    } else if (c == 'j') {
      sounds.push_back(consonant("h", "h"));
    } else if (c == 'h') {
      // always silent
    } else if (c == n_tilde) {
      sounds.push_back(consonant("ny", "ny"));
    } else if (c == 'z') {
      sounds.push_back(consonant("s", "s"));
    } else if (c == 'x') {
      // Two sounds, so that the syllable break can fall between them: taxi gives tahg-sE. At the
      // start of a word or before a consonant only the s is left.
      if (i > 0 && is_vowel(at(i + 1))) sounds.push_back(consonant("g", "g"));
      sounds.push_back(consonant("s", "s"));
    } else if (c == 'b' || c == 'v') {
      sounds.push_back(consonant("b", ""));
    } else if (c == 'r') {
      sounds.push_back(consonant("r", ""));
    } else if (c == 'y') {
      // Without a vowel after it, y acts as the vowel i and can end a diphthong: hoy gives Oy.
      if (is_vowel(at(i + 1)))
        sounds.push_back(consonant("y", "y"));
      else
        sounds.push_back(vowel('i'));
    } else {
      sounds.push_back(consonant(std::string(1, c), std::string(1, c)));
    }
    ++i;
  }
  settle_keys(sounds);
  return sounds;
}

// Two consonants that start a syllable together (pr, bl, tr ...).
bool inseparable(const Sound& a, const Sound& b) {
  const auto is = [](const std::string& base, std::initializer_list<std::string_view> bases) {
    for (std::string_view one : bases)
      if (base == one) return true;
    return false;
  };
  // d joins a following r but not an l: padre gives pah-drA.
  return (is(a.base, {"b", "k", "f", "g", "p", "d", "t"}) && b.base == "r" && b.key == "r") ||
         (is(a.base, {"b", "k", "f", "g", "p", "t"}) && b.base == "l");
}

using Sounds = std::vector<Sound>;

struct Syllable {
  Sounds onset, nucleus, coda;
};

// gaps holds one entry more than nuclei: gaps[k] stands before nucleus k, and the last one after
// the final nucleus. A vowel directly after another joins its nucleus unless both are strong:
// bueno gives BwA-nO, teatro tA-ah-trO.
std::optional<std::vector<Syllable>> syllables_of(const Sounds& sounds) {
  std::vector<Sounds> nuclei;
  std::vector<Sounds> gaps(1);  // consonants before, between and after the nuclei
  for (const Sound& sound : sounds) {
    if (!sound.vowel) {
      gaps.back().push_back(sound);
    } else if (!nuclei.empty() && gaps.back().empty() &&
               !(nuclei.back().back().strong() && sound.strong())) {
      nuclei.back().push_back(sound);  // a diphthong
    } else {
      nuclei.push_back({sound});
      gaps.emplace_back();
    }
  }
  if (nuclei.empty()) return std::nullopt;
  std::vector<Syllable> syllables(nuclei.size());
  syllables[0].onset = gaps[0];
  for (std::size_t k = 0; k < nuclei.size(); ++k) syllables[k].nucleus = nuclei[k];
  for (std::size_t k = 1; k < nuclei.size(); ++k) {
    // cut is the number of consonants that close the syllable before; the rest open the next. In
    // entre the gap n, t, r is cut at 1, as tr stays together: en-trA. In instrucción the four
    // consonants n, s, t, r are cut at 2: Ens-trUk-syOn.
    const Sounds& gap = gaps[k];
    std::size_t cut;
    if (gap.size() <= 1)
      cut = 0;
    else if (gap.size() == 2)
      cut = inseparable(gap[0], gap[1]) ? 0 : 1;
    else if (gap.size() == 3)
      cut = inseparable(gap[1], gap[2]) ? 1 : 2;
    else
      cut = gap.size() - 2;
    syllables[k - 1].coda.assign(gap.begin(), gap.begin() + long(cut));
    syllables[k].onset.assign(gap.begin() + long(cut), gap.end());
  }
  syllables.back().coda = gaps.back();
  return syllables;
}

// The keys of one vowel group; closed: the syllable ends in a consonant, or a trilled
// rr follows, which opens e the same way.
std::string vowel_keys(const Sounds& nucleus, bool closed) {
  std::string letters;
  for (const Sound& sound : nucleus) letters += without_accent(sound.base[0]);
  // The main vowel is the first strong one, or the last if none is strong: muy gives mwE. Vowels
  // before it turn into y or w, and the one after it selects a glide. The nucleus must not be
  // empty, or the subtraction would wrap round.
  std::size_t main = nucleus.size() - 1;
  for (std::size_t k = 0; k < nucleus.size(); ++k)
    if (nucleus[k].strong()) {
      main = k;
      break;
    }
  std::string keys;
  for (std::size_t k = 0; k < main; ++k) keys += letters[k] == 'i' ? "y" : "w";
  // closed matters only for an e without a glide: te gives tA, ten gives ten.
  const char v = letters[main];
  const char glide = main + 1 < letters.size() ? letters[main + 1] : '\0';
  if (v == 'a')
    keys += glide == 'i' ? "I" : glide == 'u' ? "ow" : "ah";
  else if (v == 'e')
    keys += glide == 'i' ? "A" : glide == 'u' ? "eU" : closed ? "e" : "A";
  else if (v == 'o')
    keys += glide == 'i' ? "Oy" : glide == 'u' ? "Ow" : "O";
  else if (v == 'i')
    keys += "E";
  else
    keys += "U";
  return keys;
}

std::string keys_of(const Sounds& sounds) {
  std::string keys;
  for (const Sound& sound : sounds) keys += sound.key;
  return keys;
}

std::optional<std::string> word_keys(const std::string& word) {
  for (const WordKeys& exception : word_exceptions)
    if (exception.word == word) return std::string(exception.keys);
  const auto syllables = syllables_of(sounds_of(word));
  if (!syllables) return std::nullopt;
  std::string keys;
  for (std::size_t k = 0; k < syllables->size(); ++k) {
    const Syllable& syllable = (*syllables)[k];
    // A written rr goes whole to the next onset and leaves no coda, yet e must still be open
    // before it: perro gives pe-rrO.
    const bool trill_next = k + 1 < syllables->size() && !(*syllables)[k + 1].onset.empty() &&
                            (*syllables)[k + 1].onset[0].base == "rr";
    if (k) keys += '-';
    keys += keys_of(syllable.onset) +
            vowel_keys(syllable.nucleus, !syllable.coda.empty() || trill_next) +
            keys_of(syllable.coda);
  }
  return keys;
}

struct Word {
  std::string lower;     // the word in lower case
  std::string_view gap;  // what stands between it and the word before
};

std::vector<Word> words_of(std::string_view line) {
  std::vector<Word> words;
  std::size_t at = 0, gap_start = 0;
  while (at < line.size()) {
    if (!is_word_letter(line[at])) {
      ++at;
      continue;
    }
    // The first word's gap is whatever opens the line, such as a question mark, and phonetic_line
    // does not use it; text after the last word is dropped.
    Word word{"", line.substr(gap_start, at - gap_start)};
    while (at < line.size() && is_word_letter(line[at])) word.lower += lower(line[at++]);
    words.push_back(std::move(word));
    gap_start = at;
  }
  return words;
}

}  // namespace

std::optional<std::string> phonetic_line(std::string_view spanish) {
  // Must be a named string: the gaps in words are views into it and are read until the loop ends.
  const std::string answer = strip_note(std::string(spanish));
  const std::vector<Word> words = words_of(answer);
  std::string line;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k) {
      // Vowels do not blend across a punctuation mark, where the speaker pauses.
      const Sounds before = sounds_of(words[k - 1].lower), here = sounds_of(words[k].lower);
      // Sounds are compared, not letters, so a silent h does not hinder the blend: la hora gives
      // lah - O-rah. The gap must be exactly one blank: la una gives lah - U-nah, but with a comma
      // after la it is lah U-nah.
      const bool blend = words[k].gap == " " && !before.empty() && before.back().vowel &&
                         !here.empty() && here.front().vowel;
      line += blend ? " - " : " ";
    }
    const auto keys = word_keys(words[k].lower);
    if (!keys) return std::nullopt;
    line += *keys;
  }
  return line;
}
