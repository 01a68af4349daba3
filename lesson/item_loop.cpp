#include "shell/screens.h"

// Placeholder until the item loop exists.
Place start_lesson(App&) { return Place::main_menu; }
Place show_item_screen(App&) { return Place::main_menu; }
