#pragma once
// The screens of the lesson itself: each draws, reads its entry and returns the next place.
#include "core/app.h"

Place show_set_menu(App&);
Place show_unit_prompt(App&);
Place start_lesson(App&);
Place show_item_screen(App&);
Place show_end_of_lesson(App&);
