#include "shell/screens.h"

// Placeholder until the rules screen exists.
Place show_rules_screen(App&) { return Place::item_screen; }
