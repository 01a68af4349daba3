#pragma once
// The praise phrases of an even item's reward, shown in 40 columns.
#include "core/random.h"

struct Console;

constexpr int praise_phrase_count = 10;

// Seeds the generator with the item number and draws a phrase number, 1 to 10.
int choose_praise_phrase(Random&, int item_number);

// Prints phrase 1 to 10 from the cursor: the first line from column 1, a second
// line on the row below from its own column.
void show_praise_phrase(Console&, int phrase_number);
