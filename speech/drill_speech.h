#pragma once
// The drill's speech: the Spanish line of an item, each time the screen shows it.
// While speech is off (app.speaker none) nothing here does anything.
#include "core/app.h"

// The item screen is drawn: speech under way stops, a Spanish prompt is said.
void speak_item_screen(App&, const Item&);
// The answer is on the screen; after a correct answer the prompt is shown again.
void speak_answer_display(App&, const Item&, bool prompt_shown);
// The drill is left: speech stops at once.
void stop_speaking(App&);
