#pragma once
// Lesson loading (read, direction, note stripping) and the rotation rewrite.
#include <string>

#include "core/app.h"

// Fills app.lesson from the unit file of app.selection.unit_text; raises the read's
// error number (53, 62, 9, 64 ...).
void load_lesson(App&);

// Writes the loaded lines back with items 11 to 20 first and 1 to 10 after them, and
// sets the selection stage to 0; units whose number is a multiple of 20 are left alone,
// and so is a file that changed on disk since the drill last read or wrote it.
void rotation_rewrite(App&);
