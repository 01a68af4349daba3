#include "shell/screens.h"

// Placeholder until the parameter screens exist.
Place run_parameter_screens(App&) { return Place::main_menu; }
