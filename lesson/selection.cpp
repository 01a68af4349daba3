#include "shell/screens.h"

// Placeholder until the set and unit menus exist.
Place show_set_menu(App&) { return Place::main_menu; }
Place show_unit_prompt(App&) { return Place::main_menu; }
