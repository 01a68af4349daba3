/*
 * Prints one fixed page of typing rules, waits for an entry and goes back to the item screen. The
 * accented letters in the rows are UTF-8 and pass through from_column, which turns them into code
 * page 437 bytes.
 */
#include "help/page.h"
#include "help/screens.h"

namespace {

// clang-format off
constexpr PageRow rules_rows[] = {
    blank_row,
    {33, "PROGRAM RULES"},
    blank_row,
    {3, "1. Use the Singular, Masculine and Polite Forms Unless Noted Otherwise."},
    blank_row,
    {3, "2. Use Capitals According to Spanish Rules and to Match the English."},
    blank_row,
    {3, "3. Use Subject Pronouns when the Phrase is a Question NOT in Familiar Form.  "},
    blank_row,
    {3, "4. Use the Familiar Verb Form, but NOT the Pronoun at (use familiar form). "},
    blank_row,
    {3, "5. Use the Following Marks for Accented Characters:"},
    blank_row,
    {6, "For á use a'     For é use e'     For í use i'     For ó use o' "},
    blank_row,
    {6, "For ú use u'     For ü use u:     For ñ use n~     For ¡ use !'"},
    blank_row,
    {6, "For ¿ use ?'     Accented Upper Case Are NOT Used"},
    blank_row,
    blank_row,
};
// clang-format on

}  // namespace

// The entry is read and not examined: X and M do nothing here.
Place show_rules_screen(App& app) {
  show_page(app.console, rules_rows);
  // The result is dropped, so app.entry still holds the text it had before this screen, unlike in
  // the phonetic guide, which overwrites it.
  show_prompt(app.console, from_column(36, "Press ENTER to Return   "), false);
  return Place::item_screen;
}
