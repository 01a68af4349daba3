#include "units/verbs.h"

// The scores of the drills taken, read from the drill's log.
int run_progress(const Invocation&) { throw UsageError{"progress is not built yet"}; }
