#pragma once
// A drill line made ready for the speech engine.
#include <string>
#include <string_view>

// The words of a code page 437 line as UTF-8: notes in parentheses left out (an
// unclosed one runs to the end), drawing and control characters made blanks, blanks
// run together and trimmed. Empty when no letter or digit is left to say.
std::string speech_text(std::string_view line);
