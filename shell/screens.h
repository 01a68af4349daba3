#pragma once
// The screens of shell/: each draws, reads its entry and returns the next place.
#include "core/app.h"

Place start_up(App&);
Place show_title(App&);
Place show_main_menu(App&);
Place show_editor_notice(App&);
Place start_program_information(App&);
Place recover(App&, int error_number);
Place run_parameter_screens(App&);
