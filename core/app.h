#pragma once
// The lesson program's state: one record that every screen receives.
#include <array>
#include <string>

#include "console/clock.h"
#include "console/console.h"
#include "core/lesson.h"
#include "core/note_tables.h"
#include "core/place.h"
#include "core/random.h"
#include "core/settings.h"

class Speaker;
class ToneGenerator;

struct App {
  App(Console& c, ToneGenerator& t, Clock& k) : console(c), tone(t), clock(k) {}
  Console& console;
  ToneGenerator& tone;
  Clock& clock;
  Settings settings;
  Selection selection;
  std::array<std::string, 20> titles;  // of the set list last read
  Lesson lesson;
  NoteTables notes;
  Random random;
  std::string entry;              // the text of the last entry
  int help_screens_opened = 0;    // in this run of the lesson, for the progress log
  int answers_noted_through = 0;  // the last item whose answer this run has noted
  std::string noted_answers;      // ANSWERS.LOG lines not yet kept
  int error_number = 0;           // for Place::recovery
  Speaker* speaker = nullptr;     // none while speech is off
};
