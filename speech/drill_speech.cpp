#include "speech/drill_speech.h"

#include "console/console.h"
#include "sound/tone_generator.h"
#include "speech/speaker.h"
#include "speech/speech_text.h"

namespace {

// Spanish to English: the prompt line is the Spanish line. A line that reads the same
// in both languages counts as the answer, so an English prompt never speaks.
bool spanish_prompt(const Item& item) { return item.spanish_first && item.spanish != item.english; }

// The line is presented first so that the engine's work never delays the screen.
void say(App& app, std::string_view line) {
  app.tone.cut_samples();
  show_now(app.console);
  std::string text = speech_text(line);
  if (text.empty()) return;
  Utterance utterance = app.speaker->synthesize(text);
  if (utterance.samples.empty()) return;
  app.tone.play_samples(std::move(utterance.samples), utterance.sample_rate);
}

}  // namespace

void speak_item_screen(App& app, const Item& item) {
  if (!app.speaker) return;
  if (spanish_prompt(item))
    say(app, item_prompt(item));
  else
    app.tone.cut_samples();
}

void speak_answer_display(App& app, const Item& item, bool prompt_shown) {
  if (!app.speaker) return;
  if (!spanish_prompt(item))
    say(app, item_answer(item));
  else if (prompt_shown)
    say(app, item_prompt(item));
}

void stop_speaking(App& app) {
  if (app.speaker) app.tone.cut_samples();
}
