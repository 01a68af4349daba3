/*
 * Reduces HTML to plain text in one pass from left to right, taking a tag, an entity or a single
 * character at each step. What it writes is not read again, so "&amp;lt;" gives "&lt;" and not
 * "<". Anything that does not form a complete tag or a known entity stays as written.
 */
#include "units/html_text.h"

#include <optional>

namespace {

struct NamedEntity {
  std::u32string_view name;
  char32_t code;
};

// The entities that editors write for the characters of Spanish and English text;
// any other name is left as written.
constexpr NamedEntity named_entities[] = {
    {U"amp", U'&'},    {U"lt", U'<'},     {U"gt", U'>'},     {U"quot", U'"'},   {U"apos", U'\''},
    {U"nbsp", U' '},   {U"aacute", U'á'}, {U"eacute", U'é'}, {U"iacute", U'í'}, {U"oacute", U'ó'},
    {U"uacute", U'ú'}, {U"Aacute", U'Á'}, {U"Eacute", U'É'}, {U"Iacute", U'Í'}, {U"Oacute", U'Ó'},
    {U"Uacute", U'Ú'}, {U"ntilde", U'ñ'}, {U"Ntilde", U'Ñ'}, {U"uuml", U'ü'},   {U"Uuml", U'Ü'},
    {U"iexcl", U'¡'},  {U"iquest", U'¿'}, {U"laquo", U'«'},  {U"raquo", U'»'},  {U"ordf", U'ª'},
    {U"ordm", U'º'},   {U"deg", U'°'},    {U"ccedil", U'ç'}, {U"Ccedil", U'Ç'}, {U"agrave", U'à'},
    {U"egrave", U'è'}, {U"ecirc", U'ê'},  {U"auml", U'ä'},   {U"ouml", U'ö'},   {U"euml", U'ë'},
    {U"iuml", U'ï'},   {U"szlig", U'ß'},  {U"middot", U'·'}, {U"pound", U'£'},  {U"euro", U'€'},
    {U"hellip", U'…'}, {U"ndash", U'–'},  {U"mdash", U'—'},  {U"lsquo", U'‘'},  {U"rsquo", U'’'},
    {U"ldquo", U'“'},  {U"rdquo", U'”'},
};

// Tags not listed here vanish without a blank, so that "ha<b>b</b>lo" stays one word, "hablo".
constexpr std::u32string_view blank_tags[] = {U"br", U"div", U"p", U"li", U"tr", U"td", U"hr"};

bool is_blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

// Folds ASCII letters only, which is enough for tag names and hexadecimal digits. Entity names are
// not folded, as "Ntilde" and "ntilde" differ.
char32_t lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

// The tag's name, lower case, without a leading "/".
std::u32string tag_name(std::u32string_view tag) {
  // Skipping the slash lets a closing tag count like its opening one: "/DIV" and "div class=x"
  // both give "div".
  std::size_t at = 0;
  if (at < tag.size() && tag[at] == U'/') ++at;
  std::u32string name;
  while (at < tag.size() && tag[at] != U'/' && tag[at] != U'>' && !is_blank(tag[at]))
    name += lower(tag[at++]);
  return name;
}

// A tag begins with a letter, "/" or "!" right after the "<"; "1 < 2" is text.
bool starts_tag(std::u32string_view after) {
  if (after.empty()) return false;
  const char32_t c = lower(after[0]);
  return (c >= U'a' && c <= U'z') || c == U'/' || c == U'!';
}

std::optional<char32_t> number_entity(std::u32string_view body) {
  const bool hex = !body.empty() && (body[0] == U'x' || body[0] == U'X');
  if (hex) body.remove_prefix(1);
  // Seven digits are enough for the highest code point, 1114111 in decimal, and keep the sum below
  // from overflowing 32 bits.
  if (body.empty() || body.size() > 7) return std::nullopt;
  char32_t code = 0;
  for (char32_t c : body) {
    int digit;
    if (c >= U'0' && c <= U'9')
      digit = int(c - U'0');
    else if (hex && lower(c) >= U'a' && lower(c) <= U'f')
      digit = int(lower(c) - U'a') + 10;
    else
      return std::nullopt;
    // For "xE1" the digits 14 and 1 give 14 * 16 + 1 = 225, the letter á.
    code = code * (hex ? 16 : 10) + char32_t(digit);
  }
  // Zero, surrogates and values past the end of Unicode are not characters, so such an entity
  // stays as text.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return code == 0xA0 ? U' ' : code;
}

// The character of the entity whose body (between "&" and ";") is given.
std::optional<char32_t> entity(std::u32string_view body) {
  if (!body.empty() && body[0] == U'#') return number_entity(body.substr(1));
  for (const NamedEntity& named : named_entities)
    if (named.name == body) return named.code;
  return std::nullopt;
}

// Limits how far a ";" may be from its "&", so that a loose "&" in a sentence does not pair with a
// distant semicolon. The longest numeric body, "#x" and seven digits, has nine characters.
constexpr std::size_t longest_entity = 10;

}  // namespace

std::u32string html_to_text(std::u32string_view html) {
  std::u32string text;
  // Adds a blank only after other text, which drops leading blanks and merges runs whatever their
  // source: "a<br><div>b&nbsp; c" becomes "a b c". The loop at the end removes the one blank that
  // may trail.
  auto add_blank = [&text] {
    if (!text.empty() && text.back() != U' ') text += U' ';
  };
  std::size_t at = 0;
  while (at < html.size()) {
    const char32_t c = html[at];
    if (c == U'<' && starts_tag(html.substr(at + 1))) {
      const std::size_t end = html.find(U'>', at);
      if (end == std::u32string_view::npos) {  // never closed: text
        text += c;
        ++at;
        continue;
      }
      const std::u32string name = tag_name(html.substr(at + 1, end - at - 1));
      for (std::u32string_view blank_tag : blank_tags)
        if (name == blank_tag) add_blank();
      at = end + 1;
    } else if (c == U'&') {
      const std::size_t end = html.find(U';', at);
      std::optional<char32_t> code;
      if (end != std::u32string_view::npos && end - at - 1 <= longest_entity)
        code = entity(html.substr(at + 1, end - at - 1));
      if (code) {
        if (*code == U' ')
          add_blank();
        else
          text += *code;
        at = end + 1;
      } else {
        // Only the "&" is copied here; the characters after it are then read in the usual way.
        text += c;
        ++at;
      }
    } else {
      if (is_blank(c))
        add_blank();
      else
        text += c;
      ++at;
    }
  }
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return text;
}
