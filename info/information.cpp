#include "info/information.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "console/failure.h"
#include "console/fields.h"
#include "console/files.h"
#include "info/pages.h"

namespace {

int colour_number(float value) {
  double whole = round_to_whole(value);
  return std::fabs(whole) < 1000 ? int(whole) : -1;  // far outside: refused as any bad colour
}

// GO.DAT names the colours of the pages; 7 as foreground keeps the console's own.
void read_colour_file(Console& con) {
  // The reader only looks at it.
  std::string bytes = read_whole_file("GO.DAT", most_small_file_bytes);
  FieldReader fields(bytes);
  float fore = fields.number_field();
  float back = fields.number_field();
  if (fore != 7) set_colours(con, colour_number(fore), colour_number(back));
}

bool is(const std::string& entry, char letter) {
  return entry.size() == 1 && (entry[0] == letter || entry[0] == letter + ('a' - 'A'));
}

// The pages one after another, then the closing screen. Leaves only by handing over or
// ending; start_program comes back only by raising its error number.
void show_pages(Console& con) {
  const auto& pages = information_pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    clear_screen(con);
    for (const std::string& row : pages[i].rows) print_text(con, row, true);
    std::string entry = show_prompt(con, pages[i].prompt, false);
    clear_screen(con);
    bool last_page = i + 1 == pages.size();
    if (!last_page && is(entry, 'M')) start_program(con, "PALIMO");
    if (is(entry, 'X')) end_program(con);
  }
  print_text(con, "", true);
  print_text(con, std::string(33, ' ') + "Loading Program", true);
  start_program(con, "PALIMO");
}

}  // namespace

int run_notas2(Console& con) {
  bool colours_read = false;
  for (;;) {
    try {
      if (!colours_read) {
        colours_read = true;
        read_colour_file(con);
      }
      show_pages(con);
    } catch (const Failure&) {
      // This program's one error rule: whatever failed, page 1 follows in the colours
      // of this moment (a bad GO.DAT leaves them as they were).
    }
  }
}
