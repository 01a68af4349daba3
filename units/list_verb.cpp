#include "units/verbs.h"

int run_list(const Invocation&) { throw UsageError{"list is not built yet"}; }
