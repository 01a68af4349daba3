#include "shell/screens.h"

// Placeholder until the end of lesson exists.
Place show_end_of_lesson(App&) { return Place::main_menu; }
