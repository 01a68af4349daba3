#include "info/pages.h"

namespace {

const std::string press_enter = "Press ENTER to Continue";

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

// Further units of this same course, all free.
Page material_page() {
  return {{
              "",
              "MORE MATERIAL FROM THE SAME MAKER, free and made for this same program:",
              "",
              "  SETS 4 TO 6, EVERYDAY SPANISH.  Sixty more units of phrases for the shop,",
              "  the bank, the doctor, the station and the restaurant, from greetings to",
              "  longer exchanges.  Each unit holds 20 items like the ones you know, so",
              "  the sets run in this program without any change.",
              "",
              "  THE VERB TRAINER.  Units that drill the regular verbs and the common",
              "  irregular ones in the present, the past and the future, one tense to a",
              "  unit, with the subject in every item so that the ending must be right.",
              "  A note in parentheses names the tense asked for; like every note it is",
              "  ignored in matching.",
              "",
              "  THE LISTENING SET.  Units made for two: a partner or a teacher reads the",
              "  Spanish line aloud and you type the English.  Set the direction to S on",
              "  the parameter screens and the program asks for the English; the phonetic",
              "  lines help the reader say each word the way a native speaker would.  A",
              "  few short stories are included; like every story unit they keep their",
              "  order from one run to the next, so that the reader can tell the story",
              "  from its beginning to its end and",
          },
          "the listener can follow each step." + std::string(10, ' ') + press_enter + " "};
}

Page note_page() {
  return {{
              "  THE ACCENT PRACTICE SET.  Short units of single words that train the",
              "  accent pairs a', e', i', o', u', n~, u: and the marks !' and ?' until",
              "  they come without thinking, with a reward for every word typed right.",
              "  Nouns come with their articles, as everywhere in the course.",
              "",
              "  THE BLANK UNIT PACK.  Empty units and set lists ready for your own",
              "  phrases, with a page of advice on writing good translation items.",
              "",
              "A NOTE FROM THE MAKER:  This program was written to be shared.  There is",
              "nothing to pay for it or for any of the sets above, and nobody will ever",
              "ask you for money for them.  If the drill helps you, pass it on to a",
              "friend who is learning too, and tell us what worked and what did not:",
              "every suggestion is read, and the best of them shape the next units.",
              "Thank you for learning with Zav! Talverino Spanish.",
              "",
              "To ask for any of these sets, fill in the form on the next page and post",
          },
          "it to whoever gave you this copy." + std::string(15, ' ') + press_enter + "   "};
}

// A request and feedback form to copy onto paper; nothing is sold.
Page form_page() {
  const std::string at_10(9, ' ');
  return {{
              " ZAV! TALVERINO SPANISH  -  LESSON SET REQUEST AND FEEDBACK FORM",
              " Copy this form onto paper and post it to whoever gave you this copy.",
              " Every set is free: please send no money.",
              "",
              " Name:  ____________________________________________________",
              "",
              " Street:  __________________________________________________",
              "",
              " Town and post code:  ______________________________________",
              "",
              " Sets wanted (tick each one):",
              "",
              at_10 + "[ ] Sets 4 to 6, everyday Spanish    [ ] The verb trainer",
              "",
              at_10 + "[ ] The listening set                [ ] The accent practice set",
              at_10 + "[ ] The blank unit pack",
              " What helped you most, and what should be better?",
              "",
              " ___________________________________________________________________",
              "",
              " ___________________________________________________________________",
          },
          " 2026" + std::string(44, ' ') + press_enter + "   "};
}

}  // namespace

const std::array<Page, 5>& information_pages() {
  static const std::array<Page, 5> pages = {method_page(), changes_page(), material_page(),
                                            note_page(), form_page()};
  return pages;
}
