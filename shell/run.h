#pragma once
#include "core/app.h"

// Runs place after place from start-up. The program ends by EndProgram, which
// passes out to the caller (main restores the terminal); hand-over never returns.
int run_palimo(App&, Place first = Place::start_up);
