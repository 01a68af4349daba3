#include "rewards/reward.h"

// Placeholder until the banner and the praise phrases exist.
void reward(App&, int) {}
void reward_delay(App&) {}
