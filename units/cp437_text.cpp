/*
 * Converts text one character at a time between Unicode and single code page 437 bytes. On the way
 * in, a letter and its combining mark are joined before the lookup, and the first character
 * without a byte ends the whole field with a Refusal, whose message draws on the table of nearest
 * forms. On the way out each byte gives one character and nothing is refused.
 */
#include "units/cp437_text.h"

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "units/source_text.h"

namespace {

// A character with no code page 437 form, and what to write instead.
struct Nearest {
  char32_t code;
  std::string_view name;
  std::string_view instead;
};

// These forms only feed the message; nothing is substituted in the field, so the input itself has
// to be changed. Each replacement is plain ASCII and may be longer than one character, as "EUR"
// is.
constexpr Nearest nearest_forms[] = {
    {0x2018, "left single quotation mark", "'"},
    {0x2019, "right single quotation mark", "'"},
    {0x201A, "single low quotation mark", "'"},
    {0x201B, "single high-reversed quotation mark", "'"},
    {0x02BC, "modifier letter apostrophe", "'"},
    {0x00B4, "acute accent", "'"},
    {0x201C, "left double quotation mark", "\""},
    {0x201D, "right double quotation mark", "\""},
    {0x201E, "double low quotation mark", "\""},
    {0x2010, "hyphen", "-"},
    {0x2011, "non-breaking hyphen", "-"},
    {0x2012, "figure dash", "-"},
    {0x2013, "en dash", "-"},
    {0x2014, "em dash", "-"},
    {0x2212, "minus sign", "-"},
    {0x2026, "horizontal ellipsis", "..."},
    {0x2022, "bullet", "*"},
    {0x20AC, "euro sign", "EUR"},
    {0x00A9, "copyright sign", "(c)"},
    {0x00D7, "multiplication sign", "x"},
    {0x00C0, "capital A with grave", "A"},
    {0x00C1, "capital A with acute", "A"},
    {0x00C2, "capital A with circumflex", "A"},
    {0x00C3, "capital A with tilde", "A"},
    {0x00C8, "capital E with grave", "E"},
    {0x00CA, "capital E with circumflex", "E"},
    {0x00CB, "capital E with diaeresis", "E"},
    {0x00CC, "capital I with grave", "I"},
    {0x00CD, "capital I with acute", "I"},
    {0x00CE, "capital I with circumflex", "I"},
    {0x00CF, "capital I with diaeresis", "I"},
    {0x00D2, "capital O with grave", "O"},
    {0x00D3, "capital O with acute", "O"},
    {0x00D4, "capital O with circumflex", "O"},
    {0x00D5, "capital O with tilde", "O"},
    {0x00D8, "capital O with stroke", "O"},
    {0x00D9, "capital U with grave", "U"},
    {0x00DA, "capital U with acute", "U"},
    {0x00DB, "capital U with circumflex", "U"},
    {0x00DD, "capital Y with acute", "Y"},
    {0x00E3, "small a with tilde", "a"},
    {0x00F5, "small o with tilde", "o"},
    {0x00F8, "small o with stroke", "o"},
    {0x00FD, "small y with acute", "y"},
    {0x0152, "capital ligature OE", "OE"},
    {0x0153, "small ligature oe", "oe"},
};

// The table is searched first, and a character it does not list falls through to the general
// messages. For 0x2013 the result names the en dash and says to write "-".
std::string no_form_reason(char32_t code) {
  std::string shown;
  append_utf8(shown, code);
  std::string reason = code_point_name(code);
  for (const Nearest& nearest : nearest_forms) {
    if (nearest.code != code) continue;
    return "\"" + shown + "\" (" + reason + ", " + std::string(nearest.name) +
           ") has no code page 437 form; write " + std::string(nearest.instead) + " instead";
  }
  // The message gives a control character by its code point alone, since the raw character could
  // disturb the terminal that shows it. The ranges are 0x00 to 0x1F and 0x7F to 0x9F.
  if (code < 0x20 || (code >= 0x7F && code < 0xA0))
    return "the control character " + reason + " cannot stand in a unit line; remove it";
  return "\"" + shown + "\" (" + reason + ") has no code page 437 form; write it another way";
}

}  // namespace

std::string field_to_cp437(std::u32string_view text, int line) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t code = text[at];
    // The mark is consumed only when the pair composes: "e" and U+0301 become U+00E9, a single
    // byte. Otherwise the letter is converted alone and the mark gets its own turn in the loop.
    if (at + 1 < text.size() && is_combining_mark(text[at + 1])) {
      if (const auto composed = compose(code, text[at + 1])) {
        code = *composed;
        ++at;
      }
    }
    const auto byte = cp437_byte_for(code);
    if (!byte) throw Refusal{line, no_form_reason(code)};
    bytes += char(*byte);
  }
  return bytes;
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) {
    // Plain char may be signed, which would make bytes from 0x80 up negative; the comparison with
    // 0xFF needs the value as 0 to 255.
    const auto b = static_cast<unsigned char>(byte);
    // The blank glyph of 0xFF would come back as a plain blank.
    append_utf8(text, b == 0xFF ? char32_t(0x00A0) : cp437_to_unicode(b));
  }
  return text;
}
