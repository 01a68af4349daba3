#include "units/verbs.h"

int run_export(const Invocation&) { throw UsageError{"export is not built yet"}; }
