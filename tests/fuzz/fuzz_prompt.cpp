// The prompt's text rules and line editing, fed any key sequence.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/failure.h"
#include "tests/support/scripted_terminal.h"

// Types the input as keys and alternates a prompt with a full-line entry until ScriptEnd or
// EndProgram leaves the loop, trapping if an entry passes 255 bytes or the cursor finishes off the
// 25 by 80 screen.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScriptedTerminal terminal;
  terminal.type(std::string_view(reinterpret_cast<const char*>(data), size));
  Console con;
  con.terminal = &terminal;
  clear_screen(con);
  // Both stay on the screen: size 80 gives row 6, column 1.
  place_cursor(con, 1 + size % 25, 1 + size % 80);
  try {
    for (;;) {
      std::string text = show_prompt(con, "Select  ", size % 2);
      if (text.size() > 255) __builtin_trap();
      std::string line = full_line_entry(con, "");
      if (line.size() > 255) __builtin_trap();
    }
  } catch (const ScriptEnd&) {
  } catch (const EndProgram&) {
  }
  if (con.screen.row < 1 || con.screen.row > 25 || con.screen.column < 1 || con.screen.column > 80)
    __builtin_trap();
  return 0;
}
