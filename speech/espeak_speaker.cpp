// espeak-ng through its library, loaded at run time so that a drill without speech
// loads nothing and a machine without the engine still runs.
#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "speech/speaker.h"

namespace {

constexpr const char* library_name = "libespeak-ng.so.1";

struct EspeakCalls {
  decltype(&espeak_Initialize) initialize;
  decltype(&espeak_SetSynthCallback) set_synth_callback;
  decltype(&espeak_SetVoiceByName) set_voice_by_name;
  decltype(&espeak_SetParameter) set_parameter;
  decltype(&espeak_Synth) synth;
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
         find(library, "espeak_Synth", c.synth);
}

// The engine reports missing data on standard error; our one line says it instead.
class QuietStderr {
 public:
  // Quieted only once kept aside: standard error is never lost for good.
  QuietStderr() : saved_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {
    if (saved_ < 0) return;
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

// The engine is one per process: initialized at the first opening and kept, since it
// holds its state in globals and cannot be started again once terminated.
struct Engine {
  EspeakCalls calls{};
  int sample_rate = 0;
};

class EspeakSpeaker : public Speaker {
 public:
  explicit EspeakSpeaker(const Engine& engine) : engine_(engine) {}

  Utterance synthesize(const std::string& text) override {
    Utterance utterance{{}, engine_.sample_rate};
    if (text.empty()) return utterance;
    // Synchronous output: the whole line is in memory when espeak_Synth returns.
    espeak_ERROR result = engine_.calls.synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                              espeakCHARS_UTF8, nullptr, &utterance.samples);
    if (result != EE_OK) utterance.samples.clear();
    return utterance;
  }

 private:
  const Engine& engine_;
};

// The engine's start opens an audio device of its own through its audio library, which
// tries a sound server first and waits for its answer without a bound; the drill plays
// the samples itself, so for that start the server is one that refuses at once.
class NoSoundServer {
 public:
  NoSoundServer() {
    if (const char* value = std::getenv(name)) old_ = value;
    setenv(name, "unix:/nonexistent/zav-no-sound-server", 1);
  }
  ~NoSoundServer() {
    if (old_)
      setenv(name, old_->c_str(), 1);
    else
      unsetenv(name);
  }
  NoSoundServer(const NoSoundServer&) = delete;
  NoSoundServer& operator=(const NoSoundServer&) = delete;

 private:
  static constexpr const char* name = "PULSE_SERVER";
  std::optional<std::string> old_;
};

// The engine, loaded and initialized at the first call; none (and why) when it cannot be.
const Engine* start_engine(std::string& problem) {
  static Engine engine;
  static std::string failed;
  static bool tried = false;
  if (!tried) {
    tried = true;
    void* library = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      failed = std::string("no speech engine (") + library_name + ")";
    } else if (!find_all(library, engine.calls)) {
      failed = std::string(library_name) + " is too old";
    } else {
      QuietStderr quiet;
      NoSoundServer no_server;
      engine.sample_rate =
          engine.calls.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
      if (engine.sample_rate <= 0)
        failed = "the speech engine found no data (espeak-ng-data)";
      else
        engine.calls.set_synth_callback(collect);
    }
  }
  problem = failed;
  return failed.empty() ? &engine : nullptr;
}

}  // namespace

SpeakerOpening open_espeak_speaker(const SpeechSettings& settings) {
  std::string problem;
  const Engine* engine = start_engine(problem);
  if (!engine) return {nullptr, problem};
  if (engine->calls.set_voice_by_name(settings.voice.c_str()) != EE_OK)
    return {nullptr, "no voice " + settings.voice + " (espeak-ng-data)"};
  engine->calls.set_parameter(espeakRATE, settings.words_per_minute, 0);
  return {std::make_unique<EspeakSpeaker>(*engine), ""};
}
