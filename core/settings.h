#pragma once
#include <string>
#include <string_view>

struct Console;

struct Settings {
  float fore_colour = 0;
  float back_colour = 0;
  float flash_control = 0;
  float music_speed = 0;
  std::string direction;
};

// The direction field says Spanish to English ("S" or "s"); anything else is English first.
bool spanish_to_english(const Settings&);

// Reads the five fields by the field rules; raises 62 at the first missing field,
// the fields read before it keeping their new values.
void read_settings(std::string_view bytes, Settings&);
// The written form: 7,0,5,33,"E" and CR LF.
std::string settings_text(const Settings&);
void save_settings(const Settings&);
// Sets the console colours unless fore_colour is 7 (the default colours).
void apply_colours(Console&, const Settings&);
