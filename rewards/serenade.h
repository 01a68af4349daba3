#pragma once
#include "core/app.h"

// Plays tune 1, 2 or 3 at music_speed, waits its pause, and goes to the main menu.
Place play_serenade(App&, int tune);
