/*
 * Feeds raw terminal bytes to the key decoder and compares the decoded list with an expected one,
 * for typed text, combining accents, control keys, escape sequences and broken UTF-8. Table tests
 * pass each row through check, which decodes the whole byte string at once. Tests that build a
 * KeyDecoder themselves call feed and pause by hand, because they depend on what the decoder holds
 * between calls. Expected characters are code page 437 numbers, so ch(0xA4) is the letter ñ.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "console/key_decoder.h"

// Static, yet found by argument-dependent lookup beside Decoded.
static void PrintTo(const Decoded& d, std::ostream* os) {
  // Refused and suspend return before d.key is looked at, since their constants below carry an
  // empty Key; only a real key reaches the second switch.
  switch (d.kind) {
    case Decoded::Kind::refused: *os << "refused"; return;
    case Decoded::Kind::suspend: *os << "suspend"; return;
    case Decoded::Kind::key: break;
  }
  switch (d.key.kind) {
    // The int conversion makes the stream print the code as a number: ch(0xA0) shows as "char
    // 160".
    case KeyKind::character: *os << "char " << int(d.key.ch); return;
    case KeyKind::enter: *os << "enter"; return;
    case KeyKind::backspace: *os << "backspace"; return;
    case KeyKind::interrupt: *os << "interrupt"; return;
    case KeyKind::hangup: *os << "hangup"; return;
  }
}

namespace {

Decoded ch(unsigned char c) { return {Decoded::Kind::key, Key{KeyKind::character, c}}; }
const Decoded enter{Decoded::Kind::key, Key{KeyKind::enter, 0}};
const Decoded backspace{Decoded::Kind::key, Key{KeyKind::backspace, 0}};
const Decoded interrupt{Decoded::Kind::key, Key{KeyKind::interrupt, 0}};
const Decoded refused{Decoded::Kind::refused, Key{}};
const Decoded suspend{Decoded::Kind::suspend, Key{}};

struct Case {
  const char* name;
  // A std::string rather than a const char*, so that a row can hold a NUL byte; such a row must
  // give its length, as the one with "\t\x04\0" and 3 does.
  std::string bytes;
  std::vector<Decoded> keys;
};

void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(decode_keys(c.bytes), c.keys) << c.name;
}

// The rows with plain accented letters need this source kept in UTF-8: ñ must arrive as C3 B1. The
// acute accent C2 B4 is a character of its own, not a combining mark, so it becomes an apostrophe.
TEST(KeyDecoder, TypedCharactersBecomeCodePage437) {
  // clang-format off
  check({
      {"ASCII", "Ab 1?", {ch('A'), ch('b'), ch(' '), ch('1'), ch('?')}},
      {"a typed directly", "\xC3\xA1", {ch(160)}},
      {"Spanish letters and marks", "ñÑ¿¡üé", {ch(0xA4), ch(0xA5), ch(0xA8), ch(0xAD), ch(0x81), ch(0x82)}},
      {"box and Greek glyphs", "─ß", {ch(0xC4), ch(0xE1)}},
      {"no-break space is a blank", "\xC2\xA0", {ch(' ')}},
      {"acute accent and right quote are apostrophes", "\xC2\xB4\xE2\x80\x99", {ch('\''), ch('\'')}},
      {"a mark typed as a pair stays two characters", "a'", {ch('a'), ch('\'')}},
  });
  // clang-format on
}

// A combining mark comes after its letter, so a letter that could take one is held until the next
// input. "A" with an acute yields a single refusal and no letter, while "b" comes out first and
// the mark is refused alone.
TEST(KeyDecoder, CombiningAccentsJoinTheLetterBefore) {
  check({
      {"a acute", "a\xCC\x81", {ch(0xA0)}},
      {"e acute", "e\xCC\x81", {ch(0x82)}},
      {"n tilde", "n\xCC\x83", {ch(0xA4)}},
      {"N tilde", "N\xCC\x83", {ch(0xA5)}},
      {"u diaeresis", "u\xCC\x88", {ch(0x81)}},
      {"inside a word", "ma\xCC\x81s", {ch('m'), ch(0xA0), ch('s')}},
      {"capital A acute has no form", "A\xCC\x81", {refused}},
      {"a mark on a consonant", "b\xCC\x81", {ch('b'), refused}},
      {"a mark on nothing", "\xCC\x81", {refused}},
      {"two marks", "a\xCC\x81\xCC\x81", {ch(0xA0), refused}},
      {"a letter before Enter", "a\r", {ch('a'), enter}},
  });
}

// One refusal stands for a whole character, not for each byte: the three bytes of the euro sign
// give one.
TEST(KeyDecoder, CharactersWithoutAFormAreRefused) {
  check({
      {"euro sign", "\xE2\x82\xAC", {refused}},
      {"emoji", "\xF0\x9F\x98\x80", {refused}},
      {"precomposed capital A acute", "\xC3\x81", {refused}},
      {"between good ones", "x\xE2\x82\xACy", {ch('x'), refused, ch('y')}},
  });
}

// An LF directly after a CR belongs to the same Enter. A key in between breaks the pair, so
// "\rx\n" gives two Enters, and so does LF before CR.
TEST(KeyDecoder, ControlKeys) {
  check({
      {"both backspace codes", "\x7F\x08", {backspace, backspace}},
      {"CR", "\r", {enter}},
      {"LF", "\n", {enter}},
      {"CR LF is one Enter", "\r\n", {enter}},
      {"two CRs", "\r\r", {enter, enter}},
      {"LF CR", "\n\r", {enter, enter}},
      {"CR, a key, LF", "\rx\n", {enter, ch('x'), enter}},
      {"Ctrl+C", "\x03", {interrupt}},
      {"Ctrl+Z", "\x1A", {suspend}},
      {"Tab, Ctrl+D and NUL do nothing", std::string("\t\x04\0", 3), {}},
  });
}

// A control key inside a sequence ends it and still counts, as the 7F after "\x1B[1" does. The
// paste markers vanish like other sequences, but the text between them is decoded.
TEST(KeyDecoder, EscapeSequencesAreSwallowed) {
  check({
      {"cursor up", "\x1B[A", {}},
      {"cursor up, application mode", "\x1BOA", {}},
      {"Ctrl+Right between keys", "x\x1B[1;5Cy", {ch('x'), ch('y')}},
      {"F1", "\x1BOP", {}},
      {"F5", "\x1B[15~", {}},
      {"Delete", "\x1B[3~", {}},
      {"lone Escape", "\x1B", {}},
      {"Escape twice then a key sequence", "\x1B\x1B[B", {}},
      {"Alt+x", "\x1Bx", {}},
      {"Escape then Ctrl+C", "\x1B\x03", {interrupt}},
      {"Escape then Enter", "\x1B\r", {enter}},
      {"a key cutting a sequence short", "\x1B[1\x7F", {backspace}},
      {"title string ended by BEL", "\x1B]0;title\x07z", {ch('z')}},
      {"string ended by ST", "\x1BP1$r\x1B\\z", {ch('z')}},
      {"pasted text keeps its characters", "\x1B[200~hi\x1B[201~", {ch('h'), ch('i')}},
  });
}

// A byte that cuts a character short is decoded afresh after the refusal: C3 then "z" gives
// refused and "z". C0 can never start a character, so C0 AF counts as two refusals, while E0 80 80
// counts as one.
TEST(KeyDecoder, BrokenUtf8IsRefusedAndDecodingGoesOn) {
  // clang-format off
  check({
      {"byte that never starts UTF-8", "\xFF", {refused}},
      {"stray continuation", "\x80", {refused}},
      {"cut at the end", "\xC3", {refused}},
      {"cut by a letter", "\xC3z", {refused, ch('z')}},
      {"cut by Enter", "\xE2\x82\r", {refused, enter}},
      {"overlong slash", "\xC0\xAF", {refused, refused}},
      {"overlong three-byte NUL", "\xE0\x80\x80", {refused}},
      {"surrogate", "\xED\xA0\x80", {refused}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {refused}},
      {"8-bit CSI", "\x9B" "A", {refused, ch('A')}},
  });
  // clang-format on
}

// The terminal reads whatever has arrived; keys split over reads must decode the same.
TEST(KeyDecoder, InputInPiecesDecodesAsAWhole) {
  // One decoder lives through the whole test. A held letter asks for a pause of 0 ms, an open
  // escape or half a UTF-8 character for escape_delay_ms, and nullopt means that nothing is held.
  KeyDecoder decoder;
  std::vector<Decoded> out;
  decoder.feed("a", out);
  EXPECT_TRUE(out.empty());  // might still take an accent
  ASSERT_EQ(decoder.pause_after_ms(), 0);
  decoder.pause(out);
  EXPECT_EQ(out, std::vector<Decoded>{ch('a')});

  out.clear();
  decoder.feed("\x1B", out);
  EXPECT_EQ(decoder.pause_after_ms(), KeyDecoder::escape_delay_ms);
  decoder.feed("[A", out);
  decoder.feed("\xC3", out);
  EXPECT_EQ(decoder.pause_after_ms(), KeyDecoder::escape_delay_ms);
  decoder.feed("\xB1", out);
  EXPECT_EQ(decoder.pause_after_ms(), std::nullopt);
  EXPECT_EQ(out, std::vector<Decoded>{ch(0xA4)});
}

// The digits never bring a final byte, so the decoder itself must give up the sequence for Enter
// to get through. Only the last key is compared; what comes out before it is left open.
TEST(KeyDecoder, ARunawaySequenceEnds) {
  const auto keys = decode_keys("\x1B[" + std::string(500, '1') + "\r");
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), enter);
}

// The fixed seed repeats the same bytes on each run with the same library. The distribution uses
// int because the standard does not allow it a character type.
TEST(KeyDecoder, AnyBytesDecodeAndLeaveTheDecoderWorking) {
  std::mt19937 random(437);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    KeyDecoder decoder;
    std::vector<Decoded> out;
    for (int i = 0; i < 500; ++i) decoder.feed(static_cast<unsigned char>(byte(random)), out);
    for (const Decoded& d : out) {
      if (d.kind == Decoded::Kind::key && d.key.kind == KeyKind::character) {
        EXPECT_GE(d.key.ch, 1);
      }
    }
    // Random bytes may leave a letter or a sequence open. The pause ends it and clear drops what
    // it gave; otherwise the ñ and Enter below could be taken as its continuation.
    decoder.pause(out);
    out.clear();
    decoder.feed("\xC3\xB1\r", out);
    EXPECT_EQ(out, (std::vector<Decoded>{ch(0xA4), enter})) << "round " << round;
  }
}

}  // namespace
