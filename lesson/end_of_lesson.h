#pragma once
// The serenade's tune by unit number: above 14 tune 3, above 7 tune 2, else tune 1.
int serenade_tune(float unit_number);
