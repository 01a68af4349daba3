/*
 * Queues typed bytes as keys and hands them out one per read, noting the stack depth each time.
 * Once the queue is empty, a read gives a hangup if one was asked for and otherwise throws
 * ScriptEnd, which ends the run.
 */
#include "tests/support/scripted_terminal.h"

#include <algorithm>

#include "console/text.h"

void ScriptedTerminal::type(std::string_view keys) {
  for (unsigned char ch : keys) {
    Key key;
    if (ch == '\n')
      key.kind = KeyKind::enter;
    else if (ch == '\b')
      key.kind = KeyKind::backspace;
    else if (ch == 3)
      key.kind = KeyKind::interrupt;
    else
      key = Key{KeyKind::character, ch};
    keys_.push_back(key);
  }
}

void ScriptedTerminal::type_utf8(std::string_view keys) { type(utf8_to_cp437(keys)); }

Key ScriptedTerminal::read_key() {
  // The address of a local stands for the current stack depth.
  const char here = 0;
  const auto at = reinterpret_cast<std::uintptr_t>(&here);
  // UINTPTR_MAX marks that no key was read yet; the first read sets both ends, so the span starts
  // at 0.
  if (highest_stack_ == UINTPTR_MAX) highest_stack_ = lowest_stack_ = at;
  highest_stack_ = std::max(highest_stack_, at);
  lowest_stack_ = std::min(lowest_stack_, at);
  if (keys_.empty()) {
    // The hangup stays queued, so further reads get it again.
    if (hangup_queued_) return Key{KeyKind::hangup, 0};
    throw ScriptEnd{};
  }
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}
