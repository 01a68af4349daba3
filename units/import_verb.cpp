#include "units/verbs.h"

int run_import(const Invocation&) { throw UsageError{"import is not built yet"}; }
