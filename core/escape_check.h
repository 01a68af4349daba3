#pragma once
// The X and M test on the text of an entry: X clears and ends the program,
// M raises ToMainMenu; anything else returns.
#include <string>

#include "core/app.h"

void escape_check(App&, const std::string& entry);
