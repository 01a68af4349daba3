// espeak-ng through its library, loaded at run time so that a drill without speech
// loads nothing and a machine without the engine still runs.
#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>
#include <fcntl.h>
#include <unistd.h>

#include "speech/speaker.h"

namespace {

constexpr const char* library_name = "libespeak-ng.so.1";

struct EspeakCalls {
  decltype(&espeak_Initialize) initialize;
  decltype(&espeak_SetSynthCallback) set_synth_callback;
  decltype(&espeak_SetVoiceByName) set_voice_by_name;
  decltype(&espeak_SetParameter) set_parameter;
  decltype(&espeak_Synth) synth;
  decltype(&espeak_Terminate) terminate;
};

template <class F>
bool find(void* library, const char* name, F& call) {
  call = reinterpret_cast<F>(dlsym(library, name));
  return call != nullptr;
}

bool find_all(void* library, EspeakCalls& c) {
  return find(library, "espeak_Initialize", c.initialize) &&
         find(library, "espeak_SetSynthCallback", c.set_synth_callback) &&
         find(library, "espeak_SetVoiceByName", c.set_voice_by_name) &&
         find(library, "espeak_SetParameter", c.set_parameter) &&
         find(library, "espeak_Synth", c.synth) && find(library, "espeak_Terminate", c.terminate);
}

// The engine reports missing data on standard error; our one line says it instead.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

// The synthesis callback's target: the engine passes user_data back on every event.
int collect(short* wave, int count, espeak_EVENT* events) {
  auto* samples = static_cast<std::vector<std::int16_t>*>(events ? events->user_data : nullptr);
  if (samples && wave && count > 0) samples->insert(samples->end(), wave, wave + count);
  return 0;
}

class EspeakSpeaker : public Speaker {
 public:
  EspeakSpeaker(void* library, const EspeakCalls& calls, int sample_rate)
      : library_(library), calls_(calls), sample_rate_(sample_rate) {}
  ~EspeakSpeaker() override {
    calls_.terminate();
    dlclose(library_);
  }
  EspeakSpeaker(const EspeakSpeaker&) = delete;
  EspeakSpeaker& operator=(const EspeakSpeaker&) = delete;

  Utterance synthesize(const std::string& text) override {
    Utterance utterance{{}, sample_rate_};
    if (text.empty()) return utterance;
    // Synchronous output: the whole line is in memory when espeak_Synth returns.
    espeak_ERROR result = calls_.synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                       espeakCHARS_UTF8, nullptr, &utterance.samples);
    if (result != EE_OK) utterance.samples.clear();
    return utterance;
  }

 private:
  void* library_;
  EspeakCalls calls_;
  int sample_rate_;
};

SpeakerOpening refuse(void* library, std::string problem) {
  if (library) dlclose(library);
  return {nullptr, std::move(problem)};
}

}  // namespace

SpeakerOpening open_espeak_speaker(const SpeechSettings& settings) {
  void* library = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
  if (!library) return refuse(nullptr, std::string("no speech engine (") + library_name + ")");
  EspeakCalls calls{};
  if (!find_all(library, calls)) return refuse(library, std::string(library_name) + " is too old");
  QuietStderr quiet;
  int sample_rate =
      calls.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (sample_rate <= 0) return refuse(library, "the speech engine found no data (espeak-ng-data)");
  if (calls.set_voice_by_name(settings.voice.c_str()) != EE_OK) {
    calls.terminate();
    return refuse(library, "no voice " + settings.voice + " (espeak-ng-data)");
  }
  calls.set_parameter(espeakRATE, settings.words_per_minute, 0);
  calls.set_synth_callback(collect);
  return {std::make_unique<EspeakSpeaker>(library, calls, sample_rate), ""};
}
