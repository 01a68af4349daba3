/*
 * Builds a review unit from the answer log and the unit files here, and recognises such units
 * later by their titles. write_review takes the directory turn, reads the log, picks the items and
 * prepares the bytes of both the unit file and the set list before it writes either, so a refusal
 * up to that point leaves both files as they were. The title is the only mark of a review unit:
 * review_title makes it, and is_review_title finds it again for the list column and for leaving
 * review units out as sources of items.
 */
#include "units/review_unit.h"

#include <algorithm>
#include <array>
#include <map>

#include "console/failure.h"
#include "console/files.h"
#include "lesson/readers/answer_record.h"
#include "lesson/readers/unit_file.h"
#include "units/answer_history.h"
#include "units/failure_text.h"
#include "units/file_writing.h"
#include "units/phonetic_rules.h"
#include "units/review_choice.h"
#include "units/set_titles.h"
#include "units/source_text.h"
#include "units/unit_directory.h"
#include "units/unit_list.h"
#include "units/verbs.h"

namespace {

// Shared by review_title and is_review_title, so that what one writes the other recognises.
constexpr std::string_view title_start = "Review of ";

std::string review_cell(const ListedUnit& unit) {
  return is_review_title(unit.title) ? "yes" : "-";
}

}  // namespace

// The number counts the items due, not the items held: a review of 20 with 17 due reads "Review of
// 17 items due".
std::string review_title(int due, const std::string& date) {
  return std::string(title_start) + std::to_string(due) + (due == 1 ? " item" : " items") +
         " due, " + date;
}

bool is_review_title(std::string_view title) {
  if (!title.starts_with(title_start)) return false;
  title.remove_prefix(title_start.size());
  // 0 means no digit follows the start, and npos means nothing follows the digits. Both must be
  // refused before remove_prefix, which may not take more than the view holds.
  std::size_t digits = title.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos) return false;
  title.remove_prefix(digits);
  if (!title.starts_with(" item due, ") && !title.starts_with(" items due, ")) return false;
  // The test above has found the ", ", so find cannot fail. Only the date's length and hyphens are
  // checked, not its digits.
  std::string_view date = title.substr(title.find(", ") + 2);
  return date.size() == 10 && date[4] == '-' && date[7] == '-';
}

void add_review_column(const std::vector<ListedUnit>& units, std::vector<ListColumn>& columns) {
  if (std::none_of(units.begin(), units.end(),
                   [](const ListedUnit& unit) { return is_review_title(unit.title); }))
    return;
  // Without a "problems" column this is end(), and the new column goes last.
  auto problems = std::find_if(columns.begin(), columns.end(), [](const ListColumn& column) {
    return column.heading == "problems";
  });
  columns.insert(problems, ListColumn{"review", false, review_cell});
}

std::vector<std::string> review_units_here() {
  std::vector<std::string> review;
  SetListTitles set_lists;
  for (const UnitFileName& file : unit_files_here()) {
    // A file whose text is not a unit number has no title to look up and is passed over.
    const auto number = unit_number_argument(file.unit_text);
    if (number && is_review_title(unit_title_here(*number, set_lists)))
      review.push_back(file.unit_text);
  }
  return review;
}

namespace {

// The chosen items in the unit's twenty places; fewer come round again in order.
std::array<Item, items_per_unit> review_items(const std::vector<const TrackedItem*>& chosen,
                                              int unit_number) {
  std::array<Item, items_per_unit> items;
  const bool three_lines = written_with_three_lines(float(unit_number));
  for (std::size_t k = 0; k < items.size(); ++k) {
    // chosen must not be empty, or the remainder divides by zero. With 8 items, place 8 takes
    // chosen[0] again and place 19 takes chosen[3].
    const TrackedItem& from = *chosen[k % chosen.size()];
    Item& item = items[k];
    item.english = from.home_item->english;
    item.spanish = from.home_item->spanish;
    // In a two-line unit the phonetic line stays empty.
    if (!three_lines) continue;
    // A two-line unit rotated by the drill has empty phonetic lines: made as for a
    // two-line one. A word without a vowel has no syllable to spell: the line stays empty.
    item.phonetic = from.home_item->phonetic;
    if (item.phonetic.empty()) item.phonetic = phonetic_line(item.spanish).value_or("");
  }
  return items;
}

}  // namespace

int write_review(const ReviewRequest& request, const std::string& today, std::ostream& out,
                 std::ostream& err) {
  const std::string unit_text = std::to_string(request.unit_number);
  const std::string unit_name = unit_file_name(unit_text);
  // From the look at what is there to the last write, no drill or import writes between.
  const DirectoryTurn turn;
  if (!turn_held(turn)) return exit_status::refused;
  if (const auto existing = name_here(unit_name); existing && !request.force) {
    err << "zav-units: " << *existing << " already exists; add --force to replace it\n";
    return exit_status::refused;
  }
  std::string problem;
  const std::optional<AnswerHistory> history = read_answer_log(problem);
  if (!history) {
    err << "zav-units: " << answer_log_name << ": " << problem << "; nothing written\n";
    return exit_status::refused;
  }
  // Items answered in a review count for themselves; its own lines are no home for them.
  std::vector<std::string> left_out = review_units_here();
  // The number to be written is left out even if its present file is no review unit, because
  // --force is about to replace that file.
  left_out.push_back(unit_text);
  const TrackedItems tracked = tracked_items_here(*history, left_out);
  // From here on there are at least request.size items, so chosen holds exactly that many, and
  // review_items has something to repeat as long as the size is 1 or more.
  if (tracked.items.size() < std::size_t(request.size)) {
    err << "zav-units: " << tracked.items.size()
        << (tracked.items.size() == 1 ? " item has" : " items have")
        << " been answered in the units here, fewer than the " << request.size
        << " of a review; nothing written\n";
    return exit_status::refused;
  }
  const int day = day_number(today);
  const std::vector<const TrackedItem*> chosen =
      choose_review_items(tracked.items, day, std::size_t(request.size));
  const int due = count_due(chosen, day);
  const std::string unit_bytes =
      unit_file_bytes(float(request.unit_number), review_items(chosen, request.unit_number));

  // An existing list is read and written under the name found here; a list that does not exist yet
  // starts from empty text.
  const auto existing_list = name_here(set_list_of_unit(request.unit_number));
  const std::string list_name = existing_list.value_or(set_list_of_unit(request.unit_number));
  std::string list_bytes;
  try {
    const std::string old_list =
        existing_list ? read_whole_file(list_name, most_small_file_bytes) : "";
    list_bytes = set_list_with_title(old_list, request.unit_number, review_title(due, today));
  } catch (const Refusal& refusal) {
    err << "zav-units: the title cannot go into " << list_name << ": " << refusal.reason
        << "; nothing written\n";
    return exit_status::refused;
  } catch (const Failure& failure) {
    err << "zav-units: " << list_name << ": " << failure_text(failure.number)
        << "; nothing written\n";
    return exit_status::refused;
  }
  // The unit goes first: if it cannot be written, || stops before the set list gets a title for
  // it.
  if (!written(unit_name, unit_bytes) || !written(list_name, list_bytes))
    return exit_status::refused;
  out << unit_name << ": a review of " << chosen.size()
      << (chosen.size() == 1 ? " item, " : " items, ") << due << " of them due; its title in "
      << list_name << '\n';
  if (chosen.size() < 20)
    out << "note: the drill asks 20 items, so the " << chosen.size()
        << " come round again in order\n";
  if (history->skipped_lines > 0)
    out << "note: " << answer_log_name << ": " << history->skipped_lines << " unreadable "
        << (history->skipped_lines == 1 ? "line" : "lines") << " skipped\n";
  if (tracked.gone_answers > 0)
    out << "note: " << tracked.gone_answers << (tracked.gone_answers == 1 ? " answer" : " answers")
        << " to items no unit holds any longer left out\n";
  return exit_status::clean;
}
