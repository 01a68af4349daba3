/*
 * Builds the fixed texts of the information pages and hands them out as one shared, read-only
 * array. Each page function returns its rows and its prompt as UTF-8 literals; in_code_page then
 * turns both into code page 437, and information_pages keeps the results from its first call on.
 * The line breaks and padding are set by hand, since nothing here wraps or measures a row. Several
 * texts describe how the drill behaves, so a change to scoring, rotation or matching has to be
 * carried over into them.
 */
#include "info/pages.h"

#include "console/text.h"

namespace {

// Shared by the last three pages; the first two write "Enter" in mixed case and spell out their
// own prompts. As a namespace-scope string it is built during start-up, so information_pages must
// not be called from another source file's static initialiser, where this string might not exist
// yet.
const std::string press_enter = "Press ENTER to Continue";

// The figures here mirror the drill: 20 items to a unit, halves of ten that change places, and a
// tune from a score of 15. Which of the three tunes is played depends on the unit number, not on
// the score: serenade_tune gives unit 5 tune 1, unit 9 tune 2 and unit 301 tune 3. The 18 rows put
// the prompt on row 19, and its 48 blanks make the words start in column 49.
Page method_page() {
  return {{
              "Zav! Talverino Spanish is free: copy it and share it with anyone who learns.",
              "You are likely to learn a language much faster if tackled in short segments.",
              "Therefore, there are only 20 translation items to each unit.  In addition,",
              "the first ten rotate position with the last ten at each access for a more  ",
              "even impact of the material (except short stories).  You have control over",
              "level of difficulty by unit selection.  Once you master a unit, you can",
              "immediately move on to new material.  Each item is presented for you to",
              "translate.  The correct translation is then immediately given whether you",
              "try or not so that correct Spanish is reinforced either way.  Early input ",
              "for matching and automatic scoring is encouraged and every correct match is",
              "rewarded.  Since there are more correct matches than those presented a score",
              "of 15 or more will be rewarded with 1 of 3 musical tunes.  The rewards make",
              "learning more fun and will encourage you.  In addition the program requires",
              "accented letters marked in the same manner that you would write them and you",
              "learn nouns with their articles.  You can immediately repeat an entry by ",
              "jumping to rules & back and you can immediately repeat a lesson. Run a unit",
              "3 or 4 times and then take a break.   ENTER ZAV TO START THE PROGRAM. ",
              "Note that notes in parenthesis are ignored in matching responses.",
          },
          std::string(48, ' ') + "Press Enter to Continue  "};
}

// The note about exchanged halves describes rotation_rewrite: item 11 is written first and item 1
// becomes the eleventh. next_item calls it after the twentieth item, so a drill left before that
// does not reach the rewrite through it. The empty last row is deliberate: it is row 17 and keeps
// a blank line between the text and the prompt on row 18.
Page changes_page() {
  return {{
              "It is always a good idea to copy a new program set into a newly created ",
              "directory to insure that you do not overwrite files of common names.",
              "All Zav! Talverino Spanish files will work together on the same directory.",
              "LATEST CHANGES: Program routing is now very simple with single letter inputs.",
              "Enter X to eXit to DOS or M to return to Menu at any entry point.  There is",
              "now a more varied and interesting reward for a correct match.  Leading and ",
              "trailing Blank spaces are now tolerated in your responses.  You can now study",
              "in your favourite colours: choose 4 = SET PARAMETERS at the main menu, where",
              "you can also set the reward time, the music speed and the direction.",
              "The settings are kept in the file ZAV.DAT and used at every start.",
              "",
              "PLEASE NOTE: each drill writes its unit file back with the two halves",
              "exchanged, so keep a copy of any unit you write yourself.  Units are plain",
              "text files: UNIT1.DAT holds unit 1 and set1.lst the titles of set 1.  The",
              "colours of these information pages come from the file GO.DAT, which holds",
              "two numbers: the text colour, then the background colour.",
              "",
          },
          std::string(50, ' ') + "Press Enter to Continue   "};
}

// The three shipped sets.
Page material_page() {
  // The 21 rows put the prompt on row 22, where it also finishes the sentence begun in the last
  // row, so the two must be edited together. Each set counts fifteen units as fourteen plus its
  // story. The story numbers 20, 320 and 420 are multiples of 20, which rotation_rewrite leaves
  // alone; that is what keeps a story in its order from one drill to the next.
  return {{
              "",
              "THE LESSONS THAT COME WITH THE PROGRAM: three sets of fifteen units each.",
              "",
              "  SET 1, UNITS 1 TO 14 AND 20: PHRASES FOR TRAVEL.  Greetings, travel, the",
              "  hotel, the restaurant, shopping, the way, time and numbers, the family,",
              "  health, the weather, the bank and the post office, the telephone, home",
              "  and free time.  Every item has a phonetic line; S at an item shows its keys.",
              "",
              "  SET 2, UNITS 301 TO 314 AND 320: THE COMMON VERBS.  Each unit drills a few",
              "  verbs in everyday sentences: ser, estar, tener, ir, hacer, querer and",
              "  poder, decir and hablar, saber and conocer, venir and salir, dar, poner",
              "  and ver, gustar and verbs like it, pedir and preguntar, traer and llevar,",
              "  and llegar and volver.  Enter 2 at the set menu, then a unit number.",
              "",
              "  SET 3, UNITS 401 TO 414 AND 420: GRAMMAR IN USE.  Articles and nouns,",
              "  adjectives, ser and estar, questions, possessives and demonstratives, the",
              "  past, the future, commands, a review, longer sentences, more questions,",
              "  wishes and requests.  Each set ends with a short story (units 20, 320 and",
              "  420) told in order.  Start with set 1 if you are new to Spanish.  Every",
              "  unit runs both ways: on the parameter screens (4 at the main menu) choose",
              "  E (English shown) or S (Spanish shown), and practise both, since each way",
          },
          "teaches what the other one cannot." + std::string(10, ' ') + press_enter + " "};
}

// Units of your own, the record of drills, and where the files are.
Page note_page() {
  // The path with XDG_DATA_HOME is shown to the reader exactly as written; nothing here expands
  // it. The last row runs on into the prompt, as on the page before. It also announces the next
  // page, so this page has to stay directly in front of conventions_page in the array below.
  return {{
              "  YOUR OWN UNITS.  Write 20 items in a text file: an English line and a",
              "  Spanish line for each, with a blank line between items.  Then enter",
              "  zav-units import FILE N  in a terminal, in any directory: it checks every",
              "  line and adds the file as unit N to your lesson directory (--title TEXT",
              "  puts its title in the next free place of the set menu).  zav-units check,",
              "  list and export look after the units you have.",
              "",
              "  YOUR PROGRESS.  Each finished drill is recorded in the file ZAV.LOG; enter",
              "  zav-units progress in a terminal to see how your scores have grown.",
              "",
              "WHERE THE FILES LIVE:  Enter ZAV in any directory.  Where it holds ZAV.DAT or a",
              "unit file the program works there; anywhere else it works in your lesson",
              "directory, ${XDG_DATA_HOME:-~/.local/share}/zav, which is filled from the",
              "lessons that come with the program.  zav-units, too, works there by the same",
              "rule, and names the directory when it is not the current one.  A file already",
              "there is never overwritten: your own units, your settings (ZAV.DAT) and the",
              "record of your drills (ZAV.LOG) stay as they are, whatever version of the",
              "program you install.",
              "",
              "The next page sums up how the answers are written, so that what you type",
          },
          "is what the drill is looking for." + std::string(15, ' ') + press_enter + "   "};
}

// The conventions every shipped answer follows, beyond the rules screen.
Page conventions_page() {
  // Nine blanks, so that a continuation row starts its text in column 10.
  const std::string at_10(9, ' ');
  // These rules follow from how answers are compared: character for character, after
  // convert_accents has run over the typed text. In "you're" the u and the apostrophe form a pair
  // and become ú, which gives "yoúre"; "o'clock" would turn into "óclock" in the same way. That is
  // why the English lines avoid such forms. A change to the accent table or to answer_matches can
  // make this page untrue.
  return {{
              " HOW THE ANSWERS ARE WRITTEN: by the Program Rules (enter R at any item) and",
              " by these conventions.  Where two answers would do, a note in parentheses on",
              " the line shown names the word or form wanted; it is never typed.  See man ZAV.",
              " Type the punctuation as shown, commas too and no others, and the opening ¿ ¡.",
              " English has no contractions: I am, do not, cannot, let us; and no o'clock.",
              at_10 + "An apostrophe after a vowel becomes an accent: you're gives yoúre.",
              " A yes-or-no question puts the verb first: ¿Está incluida la propina?",
              " A polite question puts usted after the verb: ¿Habla usted inglés?",
              " A pronoun joins the infinitive: ¿Puede usted ayudarme? is Can you help me?",
              " I would like is Quisiera: Quisiera el pescado.  Used to is the imperfect.",
              " Days, months and languages are lower case in Spanish: lunes, junio, inglés.",
              " That is ese (far away: aquel); no accent, even standing alone: prefiero esa.",
              " The vocabulary is Latin American: carro, jugo, boleto, computadora, mesero.",
              at_10 + "In Spain: coche, zumo, billete, ordenador, camarero.",
              " The English is American: store, movie, check, color, vacation, soccer, cafe.",
              " English writes that where the Spanish has que: I think that it is true.",
              " Names keep accents in Spanish only: María is Maria; el señor Ruiz is Mr. Ruiz.",
              " Numbers in words: one hundred fifty, half past two, June twenty-first; a",
              at_10 + "year in figures stays in figures: My grandfather was born in 1940.",
              " The phonetic lines follow spoken Spanish: v is B (boy) at a word's start and",
              at_10 + "after n, j is h (hut), e is A before a consonant with r or l (fr, cl).",
          },
          " 2026" + std::string(44, ' ') + press_enter + "   "};
}

// The pages are written in UTF-8 and shown in code page 437.
Page in_code_page(Page page) {
  // The reference matters: a copy would be converted and then dropped. An accented letter such as
  // é takes two bytes in UTF-8 and one in code page 437, so only after this step does a row's
  // length in bytes equal its width in columns.
  for (std::string& row : page.rows) row = utf8_to_cp437(row);
  page.prompt = utf8_to_cp437(page.prompt);
  return page;
}

}  // namespace

// The reference stays valid while the program runs, so callers need no copy of the pages. The
// texts are built and converted once, on the first call, and later calls return the same array.
const std::array<Page, 5>& information_pages() {
  // The order here is the order of the array. The size is written out by hand: a sixth page
  // without a larger size does not compile, while a larger size without another page leaves an
  // empty one at the end.
  static const std::array<Page, 5> pages = {
      in_code_page(method_page()), in_code_page(changes_page()), in_code_page(material_page()),
      in_code_page(note_page()), in_code_page(conventions_page())};
  return pages;
}
