/*
 * Walks the text once, copying it character by character except where media or a cloze deletion
 * begins. Markup that is never closed is copied as ordinary text and gets no note.
 */
#include "units/card_markup.h"

#include "console/echo.h"
#include "units/source_text.h"

std::u32string without_card_markup(const std::u32string& text, std::vector<std::string>& notes) {
  std::u32string out;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, 7, U"[sound:") == 0) {
      const std::size_t close = text.find(U']', at);
      if (close != std::u32string::npos) {
        notes.push_back(echoed(to_utf8(text.substr(at, close + 1 - at))) +
                        " left out: the drill plays no sound files");
        at = close + 1;
        continue;
      }
    }
    if (text.compare(at, 3, U"{{c") == 0) {
      const std::size_t open = text.find(U"::", at);
      const std::size_t close = text.find(U"}}", at);
      if (open != std::u32string::npos && close != std::u32string::npos && open < close) {
        std::u32string answer = text.substr(open + 2, close - open - 2);
        // For "Uno::a number" this leaves "Uno"; without a hint, find gives npos and the whole
        // text stays.
        answer = answer.substr(0, answer.find(U"::"));  // a hint after it is not said
        notes.push_back(echoed(to_utf8(text.substr(at, close + 2 - at))) + " read as \"" +
                        echoed(to_utf8(answer)) + "\", the text the card shows");
        out += answer;
        at = close + 2;
        continue;
      }
    }
    out += text[at++];
  }
  // Each replacement is shorter than its markup, so an equal length means nothing was taken out,
  // and the field keeps its own outer blanks.
  if (out.size() == text.size()) return out;
  // Media before or after the words leaves the blank between them.
  const std::size_t first = out.find_first_not_of(U' ');
  // Nothing but blanks is left, as when the field was media alone.
  if (first == std::u32string::npos) return {};
  return out.substr(first, out.find_last_not_of(U' ') + 1 - first);
}
