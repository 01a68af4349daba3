#include "shell/screens.h"

// Placeholder until the phonetic guide exists.
Place show_phonetic_guide(App&) { return Place::item_screen; }
