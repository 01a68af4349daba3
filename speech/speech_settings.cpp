#include "speech/speech_settings.h"

#include <charconv>
#include <string_view>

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
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < slowest_words_per_minute || value > fastest_words_per_minute) return std::nullopt;
  return value;
}

std::string rate_refusal(std::string_view text) {
  return "speech rate '" + std::string(text) + "' is not a whole number from " +
         std::to_string(slowest_words_per_minute) + " to " +
         std::to_string(fastest_words_per_minute);
}

std::string voice_refusal(std::string_view text) {
  return "voice name '" + std::string(text) + "' holds characters no voice name has";
}

// One part of the variable; false (and refused set) when it is not one we know.
bool read_part(std::string_view part, SpeechSettings& settings, std::string& refused) {
  if (part.empty() || part == "on") return true;
  if (part.starts_with("voice=")) {
    std::string_view name = part.substr(6);
    if (!voice_name(name)) return refused = voice_refusal(name), false;
    settings.voice = name;
    return true;
  }
  if (part.starts_with("rate=")) {
    std::string_view text = part.substr(5);
    std::optional<int> rate = words_per_minute(text);
    if (!rate) return refused = rate_refusal(text), false;
    settings.words_per_minute = *rate;
    return true;
  }
  refused = std::string(speech_variable_name) + " part '" + std::string(part) +
            "' is not voice=NAME or rate=WORDS_PER_MINUTE";
  return false;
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
    if (!read_part(rest.substr(0, comma), settings, request.refused)) return request;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  request.speech = settings;
  return request;
}

int take_speech_option(std::span<const std::string> args, std::optional<SpeechSettings>& speech,
                       std::string& refused) {
  if (args.empty()) return 0;
  const std::string& option = args[0];
  if (option != "--speak" && option != "--voice" && option != "--speech-rate") return 0;
  if (!speech) speech.emplace();
  if (option == "--speak") return 1;
  if (args.size() < 2) {
    refused = option + " needs a value";
    return 1;
  }
  const std::string& value = args[1];
  if (option == "--voice") {
    if (voice_name(value)) speech->voice = value;
    else refused = voice_refusal(value);
  } else if (std::optional<int> rate = words_per_minute(value)) {
    speech->words_per_minute = *rate;
  } else {
    refused = rate_refusal(value);
  }
  return 2;
}
