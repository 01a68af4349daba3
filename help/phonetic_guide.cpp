/*
 * Shows a pronunciation guide as four screens of constant rows, one after another, and then leads
 * back to the item screen. The guide table pairs each row array with its prompt, and
 * show_phonetic_guide walks that table in order: it draws the rows, waits for an entry, tests it
 * for X and M, then for R. Texts are kept in UTF-8 and become code page 437 bytes only when
 * from_column builds the line to print.
 */
#include "core/escape_check.h"
#include "help/page.h"
#include "help/screens.h"

namespace {

constexpr std::string_view more_prompt = "Press ENTER for more or Enter R to Return to Program   ";

// Column 8 puts 7 blanks before the text. These 22 rows make the longest screen, with the prompt
// coming after them, so an added row pushes the prompt further down.
constexpr PageRow letter_keys[] = {
    blank_row,
    blank_row,
    {8, "The Phonetic Quide is Made From These Keys.  Learn Them Well."},
    {23, "(Only the Mix Set has Phonetics)"},
    blank_row,
    {8, "A, E, I, O, U = the a, e, i, o, u in the ENGLISH Alphabet."},
    {8, "ah = ah in ah ha."},
    {8, "e = e in bet.                         Do NOT trail sounds!"},
    {8, "uh = e in the.                        Make them SHORT & clean!"},
    {8, "o = o in for."},
    {8, "B = b in boy."},
    {8, "b = soft b, without closing lips.          "},
    {8, "r = allow tongue to strike upper gums once."},
    {8, "rr = a vibrating r against upper gums.      "},
    {1, "                     "},  // 21 blanks
    blank_row,
    {8, "The remaining keys are English letters."},
    blank_row,
    {8, "Continue for pronunciation of Spanish letters (South American)."},
    {8, "Note: Even a short travel tape is invaluable to learn correct"},
    {8, "sounds from the start."},
    blank_row,
};

// The row at column 16 continues the sentence of the row above it, so the two must stay together.
// The ü takes two bytes here but one in code page 437, so column counts hold only after
// conversion.
constexpr PageRow vowels[] = {
    {9, "a = ah, always, as in ah ha."},
    {9, "e = A with lips stretched and tongue higher than English except"},
    {9, "e = e, like e in bet when followed more than one consonant or"},
    {16, "followed by one consonant in a word's last syllable."},
    {9, "i = E, like i in machine."},
    {9, "o = O, like o in go.  Sometimes like o in for."},
    {9, "u = U, like u in tune or"},
    {9, "u is silent after q unless marked ü or"},
    {9, "u = w when followed by another vowel."},
    {9, "y = E as the conjuction and or"},
    {9, "y = y as in yet when next to or between vowels."},
    {9, "b = B as in boy when preceded by m or in initial position."},
    {9, "b = soft b without closing lips otherwise."},
    blank_row,
    blank_row,
};

constexpr PageRow consonants[] = {
    blank_row,
    {9, "c = s when followed by e or i."},
    {9, "c = k when followed by a, o, u, l or r."},
    {9, "ch = ch as in church."},
    {9, "d = th when between vowels or in final position or"},
    {9, "d = d as in dud otherwise."},
    {9, "g = h as in hut when followed by e or i."},
    {9, "g = g as in game when followed by a, o, u or a consonant."},
    {9, "h is always silent."},
    {9, "ll = y as in yet.  More like j in Puerto Rico."},
    {9, "ñ = ny in canyon."},
    {9, "q = k as in keep.  It is always followed by ue or ui."},
    {9, "r = trilled r when in initial position or as rr."},
    {9, "v = soft b, without touching lips."},
    {9, "t = t in stand."},
    {9, "x = s when followed by a consonant."},
    {9, "x = gs when between two vowels."},
    {9, "z = s as in sell."},
    blank_row,
};

// Two tables side by side in one string: the blanks inside each row line up the right-hand column,
// so a change to the left half must keep its width.
constexpr PageRow pairs_and_stress[] = {
    blank_row,
    {8, "ai = ay = i in like              ua = wa in was"},
    {8, "au = ow in now                   ue = wa in wait"},
    {8, "ei = ey = A-E or A               ui = wee in week"},
    {8, "eu = e-O                         uo = uo in quota"},
    {8, "oi = oy = O-E                    iai = yi in yipe"},
    {8, "io = yo E-O or yo                iei = yea"},
    {8, "ia = e-ah or ya                  uai = uay = wi in wine"},
    {8, "ie = E-e or ye                   uei = vey = wa in wake"},
    {1, "               "},  // 15 blanks
    {8, "The remaining letters approximate English use.  One important"},
    {8, "exception - the letters b, k, p, and t are never followed by a "},
    {8, "puff of air as in English."},
    {8, "Most words ending in a consonant, except n & s are stressed on"},
    {8, "the last syllable.  Others are stressed on next to last.  "},
    {8, "Exceptions are always accented."},
    {8, "The phonetic translation is broken into every syllable; but in "},
    {8, "speaking normally we link words into an almost continuous string"},
    {8, "and omit one of a pair of identical linking letters.  A - linking"},
    {8, "2 vowels means they blend in normal speech."},
    blank_row,
};

// Holds views only and owns no text. The span lets arrays of different lengths share one table;
// they must outlive it, as the constants above do.
struct GuideScreen {
  std::span<const PageRow> rows;
  int prompt_column;
  std::string_view prompt;
};

// The order here is the order shown. The last screen has its own prompt because no further screen
// follows it.
const GuideScreen guide[] = {
    {letter_keys, 14, more_prompt},
    {vowels, 12, more_prompt},
    {consonants, 12, more_prompt},
    {pairs_and_stress, 8, "END        Press ENTER to Return to Program  "},
};

}  // namespace

// After the first three screens R returns at once; the last returns on any entry.
Place show_phonetic_guide(App& app) {
  for (const GuideScreen& screen : guide) {
    show_page(app.console, screen.rows);
    // The entry is stored in app before it is tested, so it stays there even when escape_check
    // leaves by raising ToMainMenu.
    app.entry = show_prompt(app.console, from_column(screen.prompt_column, screen.prompt), false);
    escape_check(app, app.entry);
    // Any other entry, an empty one included, goes on to the next screen. After the fourth the
    // loop simply ends, so R and ENTER lead to the same return.
    if (app.entry == "R" || app.entry == "r") break;
  }
  return Place::item_screen;
}
