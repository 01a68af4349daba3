/*
 * Turns the settings record into one comma-separated line and back, and passes its colours to the
 * console. Nothing in the line names a field, so read_settings and settings_text must keep the
 * same order.
 */
#include "core/settings.h"

#include <cmath>

#include "console/console.h"
#include "console/failure.h"
#include "console/fields.h"
#include "console/files.h"

void read_settings(std::string_view bytes, Settings& s) {
  FieldReader fields(bytes);
  s.fore_colour = fields.number_field();
  s.back_colour = fields.number_field();
  s.flash_control = fields.number_field();
  s.music_speed = fields.number_field();
  s.direction = fields.text_field();
}

std::string settings_text(const Settings& s) {
  return number_digits(s.fore_colour) + "," + number_digits(s.back_colour) + "," +
         number_digits(s.flash_control) + "," + number_digits(s.music_speed) + ",\"" + s.direction +
         "\"\r\n";
}

void save_settings(const Settings& s) { replace_file("ZAV.DAT", settings_text(s)); }

namespace {
// The range is tested before the cast, because converting a double that int cannot hold is
// undefined. 999 stays 999; 1000 or a NaN gives -1.
int colour_number(float value) {
  double whole = round_to_whole(value);
  return std::fabs(whole) < 1000 ? int(whole) : -1;  // far outside: refused as any bad colour
}
}  // namespace

void apply_colours(Console& con, const Settings& s) {
  if (s.fore_colour == 7) return;
  set_colours(con, colour_number(s.fore_colour), colour_number(s.back_colour));
}

bool spanish_to_english(const Settings& settings) {
  return settings.direction == "S" || settings.direction == "s";
}
