#pragma once
// Every screen of the lesson program: each draws, reads its entry and returns the next place.
#include <string>

#include "core/app.h"

// shell/
Place start_up(App&);
Place show_title(App&);
Place show_main_menu(App&);
Place show_editor_notice(App&);
Place start_program_information(App&);
Place recover(App&, int error_number);
Place run_parameter_screens(App&);

// lesson/
Place show_set_menu(App&);
Place show_unit_prompt(App&);
Place start_lesson(App&);
Place show_item_screen(App&);
Place show_end_of_lesson(App&);

// help/
Place show_rules_screen(App&);
Place show_phonetic_guide(App&);

// The X and M test on the text of an entry: X clears and ends the program,
// M raises ToMainMenu; anything else returns.
void escape_check(App&, const std::string& entry);
