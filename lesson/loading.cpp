#include "lesson/loading.h"

#include "lesson/matching.h"
#include "lesson/unit_file.h"

namespace {

bool spanish_to_english(const Settings& settings) {
  return settings.direction == "S" || settings.direction == "s";
}

void direct_and_strip(Item& item, bool spanish_first) {
  item.prompt = spanish_first ? item.spanish : item.english;
  item.answer = strip_note(spanish_first ? item.english : item.spanish);
}

}  // namespace

void load_lesson(App& app) {
  Lesson& lesson = app.lesson;
  lesson.items.fill(Item{});
  UnitFile unit = read_unit_file(app.selection.unit_text);
  lesson.line_count = float(unit.line_count);
  for (std::size_t k = 0; k < unit.items.size(); ++k) lesson.items[k] = std::move(unit.items[k]);
  bool spanish_first = spanish_to_english(app.settings);
  for (Item& item : lesson.items) direct_and_strip(item, spanish_first);
}

void rotation_rewrite(App& app) {
  if (never_rotated(app.selection.unit_number)) return;
  const auto& loaded = app.lesson.items;
  std::array<Item, 20> rotated;
  for (int k = 0; k < 10; ++k) {
    rotated[k] = loaded[k + 10];
    rotated[k + 10] = loaded[k];
  }
  write_unit_file(app.selection.unit_text, app.selection.unit_number, rotated);
  app.selection.stage = 0;
}
