/*
 * Draws and prints a praise phrase. The number drawn by the first function is the 1-based index
 * that the second one uses on the table, so the table's length and the draw's range must stay
 * equal.
 */
#include "rewards/praise.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/text.h"

namespace {

struct Phrase {
  std::string_view first;
  int second_column;  // 0: one line only
  std::string_view second;
};

// Two blanks between exclamations, one after "¡Zav!" in phrase 4; phrase 5 keeps
// its trailing blank.
constexpr Phrase phrases[praise_phrase_count] = {
    {"¡Sí!  ¡Es correcto!  ¡Bueno!  ¡Bueno!", 0, ""},
    {"¡Sí!  Sus padres hablan español,", 15, "¿verdad?"},
    {"¡Sí!  ¡Estupendo!  ¡Zav!  ¡Bueno!", 0, ""},
    {"¡Sí!  ¡Zav! ¡Usted es muy inteligente!", 0, ""},
    {"¡Sí!  ¡Bueno!  ¿Es usted el profesor? ", 0, ""},
    {"¡Sí!  ¡Maravilloso!  ¡Bueno!  ¡Zav!", 0, ""},
    {"¡Sí!  ¡Usted aprende muy rápidamente!", 0, ""},
    {"¡Sí!  Es que sus amigos hablan español,", 14, "¿verdad?"},
    {"¡Sí!  Usted vive en Mexico, ¿verdad?", 0, ""},
    {"¡Sí!  Por favor, ¡no dígame que", 8, "usted es un estudiante!"},
};

}  // namespace

int choose_praise_phrase(Random& random, int item_number) {
  seed_random(random, item_number);
  // A draw of 0.37 gives floor(3.7) + 1, phrase 4.
  return int(std::floor(10 * next_random(random))) + 1;
}

void show_praise_phrase(Console& con, int number) {
  const Phrase& phrase = phrases[number - 1];
  print_text(con, utf8_to_cp437(phrase.first), true);
  if (phrase.second_column == 0) return;
  // The first print ended its row, so blanks alone set the column: 15 means 14 blanks before the
  // text.
  print_text(con, std::string(phrase.second_column - 1, ' ') + utf8_to_cp437(phrase.second), true);
}
