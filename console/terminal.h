#pragma once
// The terminal port: present the grid, read one key, beep.
#include "console/screen.h"

enum class KeyKind {
  character,  // ch holds the code page 437 byte
  enter,
  backspace,
  interrupt,  // Ctrl+C or Ctrl+Break
  hangup,     // the terminal went away or the program was asked to stop
};

struct Key {
  KeyKind kind = KeyKind::enter;
  unsigned char ch = 0;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Make the terminal show this grid and cursor.
  virtual void present(const Screen&) = 0;
  // Wait for the next key; nothing else runs meanwhile.
  virtual Key read_key() = 0;
  virtual void beep() = 0;
};
