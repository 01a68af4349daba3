/*
 * Turns the text of the speech variable into settings and back, and supplies the command-line
 * options that fill the same settings. Both ways in put voice names and rates through the same two
 * checks, so settings they have accepted can be written out by speech_variable and read again.
 * That rests on the comma, which parts the variable, being no voice character.
 */
#include "speech/speech_settings.h"

#include <charconv>
#include <string_view>

#include "console/echo.h"

namespace {

// Voice names are the engine's file names: letters, digits and - _ + only.
bool voice_name(std::string_view name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name) {
    bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_' || c == '+';
    if (!fits) return false;
  }
  return true;
}

std::optional<int> words_per_minute(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "175x" parses as 175 and only the
  // end check refuses it; a number too big for int comes back as an error.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < slowest_words_per_minute || value > fastest_words_per_minute) return std::nullopt;
  return value;
}

const std::string rate_range = "not a whole number from " +
                               std::to_string(slowest_words_per_minute) + " to " +
                               std::to_string(fastest_words_per_minute);
const std::string not_a_voice = "holds characters no voice name has";

// One part of the variable; why it is refused, or nothing when it is taken.
std::string read_part(std::string_view part, SpeechSettings& settings) {
  // An empty part is taken too, so "on,,rate=200" and a trailing comma pass. A part given twice
  // counts as last given.
  if (part.empty() || part == "on") return "";
  if (part.starts_with("voice=")) {
    std::string_view name = part.substr(6);
    if (!voice_name(name)) return "voice name '" + echoed(name) + "' " + not_a_voice;
    settings.voice = name;
    return "";
  }
  if (part.starts_with("rate=")) {
    std::string_view text = part.substr(5);
    std::optional<int> rate = words_per_minute(text);
    if (!rate) return "speech rate '" + echoed(text) + "' is " + rate_range;
    settings.words_per_minute = *rate;
    return "";
  }
  return std::string(speech_variable_name) + " part '" + echoed(part) +
         "' is not voice=NAME or rate=WORDS_PER_MINUTE";
}

}  // namespace

std::string speech_variable(const SpeechSettings& settings) {
  return "voice=" + settings.voice + ",rate=" + std::to_string(settings.words_per_minute);
}

SpeechRequest read_speech_variable(const char* value) {
  SpeechRequest request;
  if (!value || !*value) return request;
  SpeechSettings settings;
  std::string_view rest = value;
  while (true) {
    std::size_t comma = rest.find(',');
    // With "voice=es,rate=200" the comma is at 8: the first turn takes "voice=es", the second
    // finds no comma and takes the rest.
    request.refused = read_part(rest.substr(0, comma), settings);
    if (!request.refused.empty()) return request;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  request.speech = settings;
  return request;
}

std::vector<CommandOption> speech_options(std::optional<SpeechSettings>& speech) {
  // The options keep copies of this lambda, which refers to the caller's speech. It fills in
  // defaults only when speech is empty, so a later option keeps what an earlier one set.
  auto on = [&speech]() -> SpeechSettings& {
    if (!speech) speech.emplace();
    return *speech;
  };
  return {
      {"--speak", "", "say the Spanish lines aloud (espeak-ng)",
       [on](const std::string&) {
         on();
         return std::string();
       }},
      {"--voice", "NAME", "the speech engine's voice (es-419, Latin American Spanish)",
       [on](const std::string& value) {
         // The check comes before on(), so a refused value does not turn speech on.
         if (!voice_name(value)) return not_a_voice;
         on().voice = value;
         return std::string();
       }},
      {"--speech-rate", "WORDS_PER_MINUTE", "how fast speech goes (175)",
       [on](const std::string& value) {
         std::optional<int> rate = words_per_minute(value);
         if (!rate) return rate_range;
         on().words_per_minute = *rate;
         return std::string();
       }},
  };
}
