#include "rewards/serenade.h"

// Placeholder until the tunes exist.
Place play_serenade(App&, int) { return Place::main_menu; }
