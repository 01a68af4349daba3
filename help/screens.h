#pragma once
// The help screens: each draws, reads its entry and returns the next place.
#include "core/app.h"

Place show_rules_screen(App&);
Place show_phonetic_guide(App&);
