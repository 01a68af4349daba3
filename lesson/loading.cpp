#include "lesson/loading.h"

#include <algorithm>
#include <cmath>

#include "lesson/readers/matching.h"
#include "lesson/readers/unit_file.h"

namespace {

void direct_and_strip(Item& item, bool spanish_first) {
  item.spanish_first = spanish_first;
  item.answer_length = strip_note(spanish_first ? item.english : item.spanish).size();
}

// Items 11 to 20 first for the life of the object; back in order on every path out.
struct HalvesExchanged {
  explicit HalvesExchanged(std::array<Item, items_per_unit>& exchanged) : items(exchanged) {
    exchange();
  }
  ~HalvesExchanged() { exchange(); }
  void exchange() { std::swap_ranges(items.begin(), items.begin() + 10, items.begin() + 10); }
  std::array<Item, items_per_unit>& items;
};

}  // namespace

void load_lesson(App& app) {
  Lesson& lesson = app.lesson;
  lesson.items.fill(Item{});
  UnitFile unit = read_unit_file(app.selection.unit_text);
  lesson.line_count = float(unit.line_count);
  lesson.file_stamp = unit.stamp;
  for (std::size_t k = 0; k < unit.items.size(); ++k) lesson.items[k] = std::move(unit.items[k]);
  bool spanish_first = spanish_to_english(app.settings);
  for (Item& item : lesson.items) direct_and_strip(item, spanish_first);
}

void rotation_rewrite(App& app) {
  if (never_rotated(app.selection.unit_number)) return;
  // Without the turn (a stopped program holds it) the stamp alone still keeps what
  // another program has written.
  DirectoryTurn turn;
  const std::string name = unit_file_name(app.selection.unit_text);
  // Changed since the drill read or wrote it (an import, an editor, another drill):
  // the newer file stands, and the drill goes on to its score.
  if (file_stamp(name) == app.lesson.file_stamp) {
    // The loaded lesson is written in the rotated order and stays as it was (a repeat
    // drills it again), without a second copy of it: the halves swap for the write.
    HalvesExchanged rotated(app.lesson.items);
    write_unit_file(app.selection.unit_text, app.selection.unit_number, app.lesson.items);
    app.lesson.file_stamp = file_stamp(name);
  }
  app.selection.stage = 0;
}
