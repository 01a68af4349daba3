#pragma once
#include "core/app.h"

// The reward for a correct answer to item_number: the banner on odd items, a praise
// phrase in 40 columns on even ones. Returns in 80 columns with the cursor where the
// answer display begins.
void reward(App&, int item_number);
// The idle wait of flash_control x 1000 counts.
void reward_delay(App&);
