#include "units/verbs.h"

int run_check(const Invocation&) { throw UsageError{"check is not built yet"}; }
