#include "tests/support/scripted_terminal.h"

#include "console/text.h"

void ScriptedTerminal::type(std::string_view keys) {
  for (unsigned char ch : keys) {
    Key key;
    if (ch == '\n') key.kind = KeyKind::enter;
    else if (ch == '\b') key.kind = KeyKind::backspace;
    else if (ch == 3) key.kind = KeyKind::interrupt;
    else key = Key{KeyKind::character, ch};
    keys_.push_back(key);
  }
}

void ScriptedTerminal::type_utf8(std::string_view keys) { type(utf8_to_cp437(keys)); }

Key ScriptedTerminal::read_key() {
  if (keys_.empty()) {
    if (hangup_queued_) return Key{KeyKind::hangup, 0};
    throw ScriptEnd{};
  }
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}
