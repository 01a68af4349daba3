#pragma once
// Turns the bytes a terminal sends into keys: typed UTF-8 becomes code page 437,
// a letter and a following combining accent become one character, escape
// sequences (cursor and function keys) are swallowed. Pure: no I/O, no clock.
#include <optional>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/terminal.h"

struct Decoded {
  enum class Kind {
    key,      // key holds it
    refused,  // a character with no code page 437 form, or broken UTF-8: beep
    suspend,  // Ctrl+Z
  };
  Kind kind = Kind::key;
  Key key{};
  bool operator==(const Decoded& other) const {
    return kind == other.kind && key.kind == other.key.kind && key.ch == other.key.ch;
  }
};

class KeyDecoder {
 public:
  // How long to wait for more bytes before calling pause(): an escape sequence may
  // come in pieces.
  static constexpr int escape_delay_ms = 25;

  // Takes the next byte; what it completes is appended to out.
  void feed(unsigned char byte, std::vector<Decoded>& out);
  void feed(std::string_view bytes, std::vector<Decoded>& out);
  // No more bytes came: ends a lone Escape, a cut UTF-8 sequence, and releases a
  // letter held back in case a combining accent followed.
  void pause(std::vector<Decoded>& out);
  // Milliseconds to wait for more input before pause(); nothing when nothing is held.
  std::optional<int> pause_after_ms() const;

 private:
  enum class State { text, escape, csi, ss3, string };
  void take_code(char32_t code, std::vector<Decoded>& out);
  void take_control(unsigned char byte, std::vector<Decoded>& out);
  void escape_byte(unsigned char byte, std::vector<Decoded>& out);
  void release_letter(std::vector<Decoded>& out);
  void broken_utf8(std::vector<Decoded>& out);

  State state_ = State::text;
  int escape_length_ = 0;        // bytes of the sequence so far, to bound a runaway one
  bool string_escape_ = false;   // an ESC inside a string sequence: may be its end
  char32_t utf8_code_ = 0;       // the character being assembled
  int utf8_needed_ = 0;          // continuation bytes still to come
  Utf8Lead utf8_lead_{0, 0, 0};  // how the sequence began (its least code: no overlong forms)
  char32_t held_letter_ = 0;     // waits for a possible combining accent
  bool after_cr_ = false;        // an LF right after a CR is the same Enter
};

// A combining accent (U+0300 to U+036F), and the precomposed letter it makes with the
// letter before it; nothing when they make none.
bool is_combining_mark(char32_t code);
std::optional<char32_t> compose(char32_t letter, char32_t mark);

// Decodes a whole input as if it came at once and then paused (for tests and tools).
std::vector<Decoded> decode_keys(std::string_view bytes);
