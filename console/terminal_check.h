#pragma once
// Whether the terminal can take the screen, asked before anything is drawn.
#include <string>

// Why the controlling terminal cannot take the screen (none, TERM unset or unknown, no
// cursor addressing), in one line that says what to do; empty when it can. Looks the
// terminal type up without writing to the terminal or changing its modes.
std::string terminal_refusal();
