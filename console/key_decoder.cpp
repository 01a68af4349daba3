#include "console/key_decoder.h"

#include <string>

#include "console/cp437.h"

namespace {

// A letter and a combining accent, and the precomposed character they make (which
// may still have no code page 437 form, like Á).
struct Composition {
  char32_t mark;
  std::u32string_view bases;
  std::u32string_view results;
};
constexpr Composition compositions[] = {
    {0x0300, U"AEIOUaeiou", U"ÀÈÌÒÙàèìòù"},      // grave
    {0x0301, U"AEIOUYaeiouy", U"ÁÉÍÓÚÝáéíóúý"},  // acute
    {0x0302, U"AEIOUaeiou", U"ÂÊÎÔÛâêîôû"},      // circumflex
    {0x0303, U"ANOano", U"ÃÑÕãñõ"},              // tilde
    {0x0308, U"AEIOUaeiouy", U"ÄËÏÖÜäëïöüÿ"},    // diaeresis
    {0x030A, U"Aa", U"Åå"},                      // ring
    {0x0327, U"Cc", U"Çç"},                      // cedilla
};

bool may_take_accent(char32_t code) {
  for (const Composition& c : compositions)
    if (c.bases.find(code) != std::u32string_view::npos) return true;
  return false;
}

// What keyboards give where the apostrophe or a blank is meant.
char32_t plain_form(char32_t code) {
  switch (code) {
    case 0x00B4:  // acute accent
    case 0x2018:  // left single quotation mark
    case 0x2019:  // right single quotation mark
    case 0x02BC:  // modifier letter apostrophe
      return '\'';
    case 0x00A0:  // no-break space: looks like a blank, so it is one
      return ' ';
    default: return code;
  }
}

Decoded key(KeyKind kind, unsigned char ch = 0) { return {Decoded::Kind::key, Key{kind, ch}}; }
Decoded refused() { return {Decoded::Kind::refused, Key{}}; }

void emit_character(char32_t code, std::vector<Decoded>& out) {
  if (const auto byte = cp437_byte_for(code))
    out.push_back(key(KeyKind::character, *byte));
  else
    out.push_back(refused());
}

constexpr int longest_escape = 64;  // beyond this a sequence is taken as broken

}  // namespace

bool is_combining_mark(char32_t code) { return code >= 0x0300 && code <= 0x036F; }

std::optional<char32_t> compose(char32_t letter, char32_t mark) {
  for (const Composition& c : compositions) {
    if (c.mark != mark) continue;
    const auto at = c.bases.find(letter);
    if (at != std::u32string_view::npos) return c.results[at];
  }
  return std::nullopt;
}

void KeyDecoder::feed(std::string_view bytes, std::vector<Decoded>& out) {
  for (const char byte : bytes) feed(static_cast<unsigned char>(byte), out);
}

void KeyDecoder::feed(unsigned char byte, std::vector<Decoded>& out) {
  if (state_ != State::text) {
    escape_byte(byte, out);
    return;
  }
  if (utf8_needed_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      utf8_code_ = (utf8_code_ << 6) | (byte & 0x3F);
      if (--utf8_needed_ == 0) {
        if (utf8_code_allowed(utf8_code_, utf8_lead_))
          take_code(utf8_code_, out);
        else
          broken_utf8(out);
      }
      return;
    }
    broken_utf8(out);  // the sequence was cut; this byte starts afresh
  }
  if (byte == 0x1B) {
    release_letter(out);
    after_cr_ = false;
    state_ = State::escape;
    escape_length_ = 1;
  } else if (byte < 0x20 || byte == 0x7F) {
    take_control(byte, out);
  } else if (byte < 0x80) {
    take_code(byte, out);
  } else if (const auto lead = utf8_lead(byte)) {
    utf8_lead_ = *lead;
    utf8_code_ = lead->bits;
    utf8_needed_ = lead->continuations;
  } else {
    broken_utf8(out);  // a stray continuation byte or one that never starts UTF-8
  }
}

void KeyDecoder::take_code(char32_t code, std::vector<Decoded>& out) {
  after_cr_ = false;
  if (is_combining_mark(code)) {
    const char32_t letter = held_letter_;
    held_letter_ = 0;
    const auto composed = letter ? compose(letter, code) : std::nullopt;
    if (composed) {
      emit_character(*composed, out);
    } else {
      if (letter) emit_character(letter, out);
      out.push_back(refused());  // a mark on nothing it can join
    }
    return;
  }
  release_letter(out);
  code = plain_form(code);
  if (may_take_accent(code))
    held_letter_ = code;
  else
    emit_character(code, out);
}

void KeyDecoder::take_control(unsigned char byte, std::vector<Decoded>& out) {
  release_letter(out);
  const bool lf_after_cr = byte == '\n' && after_cr_;
  after_cr_ = byte == '\r';
  switch (byte) {
    case 0x03: out.push_back(key(KeyKind::interrupt)); break;
    case 0x08:
    case 0x7F: out.push_back(key(KeyKind::backspace)); break;
    case '\r': out.push_back(key(KeyKind::enter)); break;
    case '\n':
      if (!lf_after_cr) out.push_back(key(KeyKind::enter));  // CR LF is one Enter
      break;
    case 0x1A: out.push_back({Decoded::Kind::suspend, Key{}}); break;
    default: break;  // Tab and the other control keys do nothing
  }
}

void KeyDecoder::escape_byte(unsigned char byte, std::vector<Decoded>& out) {
  const bool control = byte < 0x20 || byte >= 0x7F;
  if (++escape_length_ > longest_escape) {
    state_ = State::text;
    feed(byte, out);
    return;
  }
  switch (state_) {
    case State::escape:
      if (byte == '[') {
        state_ = State::csi;
      } else if (byte == 'O') {
        state_ = State::ss3;
      } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X') {
        state_ = State::string;
        string_escape_ = false;
      } else if (byte == 0x1B) {
        escape_length_ = 1;  // Escape pressed twice: the second may start a sequence
      } else if (control) {
        state_ = State::text;  // Escape, then a real key such as Ctrl+C or Enter
        feed(byte, out);
      } else {
        state_ = State::text;  // Alt with a key
      }
      return;
    case State::csi:
    case State::ss3:
      if (byte >= 0x40 && byte <= 0x7E) {
        state_ = State::text;  // the final byte
      } else if (control || (state_ == State::ss3 && byte < 0x30)) {
        state_ = State::text;  // not a sequence after all: the byte is a key of its own
        feed(byte, out);
      }
      return;
    case State::string:
      if (byte == 0x07 || (string_escape_ && byte == '\\')) state_ = State::text;
      string_escape_ = byte == 0x1B;
      return;
    case State::text: return;
  }
}

void KeyDecoder::release_letter(std::vector<Decoded>& out) {
  if (!held_letter_) return;
  emit_character(held_letter_, out);
  held_letter_ = 0;
}

void KeyDecoder::broken_utf8(std::vector<Decoded>& out) {
  release_letter(out);
  utf8_needed_ = 0;
  after_cr_ = false;
  out.push_back(refused());
}

void KeyDecoder::pause(std::vector<Decoded>& out) {
  if (utf8_needed_ > 0) broken_utf8(out);
  state_ = State::text;  // a lone Escape does nothing
  release_letter(out);
}

std::optional<int> KeyDecoder::pause_after_ms() const {
  if (state_ != State::text || utf8_needed_ > 0) return escape_delay_ms;
  if (held_letter_) return 0;
  return std::nullopt;
}

std::vector<Decoded> decode_keys(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<Decoded> out;
  decoder.feed(bytes, out);
  decoder.pause(out);
  return out;
}
