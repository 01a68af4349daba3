#include "rewards/portaudio_tone.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>

#include "rewards/timeline.h"

#ifdef ZAV_HAVE_PORTAUDIO
#include <dlfcn.h>
#include <portaudio.h>
#ifdef ZAV_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {

constexpr double peak = 0.2;              // of full scale
constexpr double low_pass_hz = 5000;
constexpr double dc_block_hz = 2;         // low enough that long notes hardly sag
constexpr double fade_seconds = 0.002;    // to and from silence at a tone's edge
constexpr double cut_fade_seconds = 0.004;
constexpr double idle_stop_seconds = 1.0; // stream stops after this much quiet
constexpr double clock_slack = 1.002;     // a real device may run this much fast
constexpr unsigned long frames_per_buffer = 512;  // about 11 ms: few wake-ups, a quick cut

#ifdef ZAV_HAVE_ALSA
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}
#endif
void quiet_jack(const char*) {}

// The ALSA and JACK probes of Pa_Initialize talk on standard error; hush them first.
void install_quiet_handlers() {
#ifdef ZAV_HAVE_ALSA
  snd_lib_error_set_handler(quiet_alsa);
#endif
  // PortAudio brings in JACK; reach its hooks by name so we need no link of our own.
  using Hook = void (*)(void (*)(const char*));
  for (const char* name : {"jack_set_error_function", "jack_set_info_function"}) {
    if (void* hook = dlsym(RTLD_DEFAULT, name)) reinterpret_cast<Hook>(hook)(quiet_jack);
  }
}

// A PC speaker's square wave, each sample the exact mean of the ideal wave over the
// sample's interval, then a gentle low-pass and a DC blocker.
struct Synth {
  double rate = 48000;
  double low_pass_a = 0, dc_r = 0, fade_step = 0, cut_step = 0;
  double phase = 0, step = 0;  // cycles, cycles per sample
  double gain = 0, target = 0;
  bool cutting = false;
  double low = 0, dc_in = 0, dc_out = 0;

  void set_rate(double r) {
    rate = r;
    low_pass_a = 1 - std::exp(-2 * std::numbers::pi * low_pass_hz / rate);
    dc_r = 1 - 2 * std::numbers::pi * dc_block_hz / rate;
    fade_step = 1 / (fade_seconds * rate);
    cut_step = 1 / (cut_fade_seconds * rate);
  }
  void reset() {
    phase = step = gain = target = low = dc_in = dc_out = 0;
    cutting = false;
  }
  bool quiet() const { return gain == 0 && target == 0 && std::fabs(dc_out) < 1e-6; }

  // Integral of the square wave (+1 then -1 over a cycle) from 0 to x: a triangle,
  // zero over every whole cycle.
  static double area_to(double x) {
    const double u = x - std::floor(x);
    return u < 0.5 ? u : 1 - u;
  }

  void begin(const Span& span) {
    const bool sound = span.frequency != silence_frequency && span.frequency > 0;
    if (span.starts && sound) {
      phase = 0;  // every tone begins with a rising edge on its first sample
      step = span.frequency / rate;
      cutting = false;
    }
    target = sound ? 1 : 0;
  }

  double sample() {
    const double g_step = cutting ? cut_step : fade_step;
    if (gain < target) gain = std::min(target, gain + g_step);
    else if (gain > target) gain = std::max(target, gain - g_step);
    double x = 0;
    if (gain > 0 && step > 0) x = (area_to(phase + step) - area_to(phase)) / step * peak * gain;
    phase += step;
    phase -= std::floor(phase);
    low += low_pass_a * (x - low);
    dc_out = low - dc_in + dc_r * dc_out;
    dc_in = low;
    return dc_out;
  }
};

std::int16_t to_pcm(double v) {
  const long s = std::lround(v * 32767);
  return static_cast<std::int16_t>(std::clamp(s, -32767L, 32767L));
}

double wall_now() { return steady_tone_clock().now(); }

}  // namespace

struct PortAudioToneGenerator::State {
  std::mutex m;
  std::condition_variable cv;
  enum class Device { opening, ready, failed, closed } device = Device::opening;
  std::thread opener;
  bool pa_initialised = false;
  PaStream* stream = nullptr;
  int channels = 1;
  bool running = false;    // started by us since the last stop
  bool idle_stop = false;  // the renderer completed the stream after a quiet spell
  bool closed = false;

  // Touched by the renderer under m (and by the main thread while the stream is stopped).
  std::optional<ToneTimeline> timeline;
  Synth synth;
  SampleTime quiet_samples = 0;
  bool anchored = false;
  double anchor_time = 0;
  SampleTime anchor_sample = 0;
  double lead = 0;  // samples the renderer may run ahead of the clock

  double last_end_wall = 0;  // when the last tone taken ends (main thread)
  SilentToneGenerator silent;  // the same timeline without a device
};

namespace {

std::atomic<PortAudioToneGenerator*> live_generator{nullptr};

using State = PortAudioToneGenerator::State;

// Holds the renderer back to the clock: a sink that takes samples as fast as they
// come must still receive them at the pace a real device plays them.
void pace(State& s, unsigned long frames) {
  SampleTime now;
  double rate;
  {
    std::lock_guard lock(s.m);
    now = s.timeline->now();
    rate = s.timeline->sample_rate();
  }
  const double t = wall_now();
  if (!s.anchored) {
    s.anchored = true;
    s.anchor_time = t;
    s.anchor_sample = now;
    return;
  }
  const double played = (t - s.anchor_time) * rate;
  const double ahead = static_cast<double>(now + static_cast<SampleTime>(frames) - s.anchor_sample) -
                       played * clock_slack - s.lead;
  if (ahead > 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(ahead / (rate * clock_slack)));
  } else if (static_cast<double>(now - s.anchor_sample) < played - rate) {
    // Far behind (the device stalled or the program was stopped): no catching up.
    s.anchor_time = t;
    s.anchor_sample = now;
  }
}

int render(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
           PaStreamCallbackFlags, void* user) {
  State& s = *static_cast<State*>(user);
  pace(s, frames);
  auto* out = static_cast<std::int16_t*>(output);
  std::unique_lock lock(s.m);
  ToneTimeline& tl = *s.timeline;
  const auto taken_before = tl.taken();
  unsigned long done = 0;
  while (done < frames) {
    const Span span = tl.next(static_cast<SampleTime>(frames - done));
    s.synth.begin(span);
    for (SampleTime i = 0; i < span.length; ++i, ++done) {
      const std::int16_t v = to_pcm(s.synth.sample());
      for (int c = 0; c < s.channels; ++c) *out++ = v;
    }
  }
  tl.settle();
  const bool taken = tl.taken() != taken_before;
  bool complete = false;
  if (!tl.sounding() && !tl.waiting() && s.synth.quiet()) {
    s.quiet_samples += static_cast<SampleTime>(frames);
    if (s.quiet_samples > idle_stop_seconds * tl.sample_rate()) {
      s.idle_stop = true;
      complete = true;
    }
  } else {
    s.quiet_samples = 0;
  }
  lock.unlock();
  if (taken) s.cv.notify_all();
  return complete ? paComplete : paContinue;
}

void open_device(State& s) {
  install_quiet_handlers();
  if (Pa_Initialize() != paNoError) return;
  s.pa_initialised = true;
  const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
  if (device == paNoDevice) return;
  const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
  if (!info || info->maxOutputChannels < 1) return;
  for (int channels : {1, 2}) {
    if (channels > info->maxOutputChannels) break;
    PaStreamParameters out{};
    out.device = device;
    out.channelCount = channels;
    out.sampleFormat = paInt16;
    out.suggestedLatency = info->defaultLowOutputLatency;
    for (double rate : {48000.0, 44100.0, info->defaultSampleRate}) {
      if (Pa_IsFormatSupported(nullptr, &out, rate) != paFormatIsSupported) continue;
      s.timeline.emplace(rate);
      s.synth.set_rate(rate);
      s.channels = channels;
      PaStream* stream = nullptr;
      if (Pa_OpenStream(&stream, nullptr, &out, rate, frames_per_buffer, paClipOff, render, &s) !=
          paNoError)
        continue;
      s.stream = stream;
      const PaStreamInfo* si = Pa_GetStreamInfo(stream);
      s.lead = ((si ? si->outputLatency : 0.05) * rate) + 2.0 * frames_per_buffer;
      return;
    }
  }
}

void launch_opener(State& s) {
  s.device = State::Device::opening;
  s.opener = std::thread([&s] {
    open_device(s);
    {
      std::lock_guard lock(s.m);
      s.device = s.stream ? State::Device::ready : State::Device::failed;
    }
    s.cv.notify_all();
  });
}

}  // namespace

PortAudioToneGenerator::PortAudioToneGenerator() : state_(std::make_unique<State>()) {
  // The PulseAudio client under ALSA's pulse plugin logs to standard error unless told
  // otherwise; set here, before any other thread runs.
  setenv("PULSE_LOG_FILE", "/dev/null", 0);
  launch_opener(*state_);
  PortAudioToneGenerator* none = nullptr;
  if (live_generator.compare_exchange_strong(none, this)) {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(stop_all_sound); });
  }
}

PortAudioToneGenerator::~PortAudioToneGenerator() {
  PortAudioToneGenerator* self = this;
  live_generator.compare_exchange_strong(self, nullptr);
  close_device();
}

void PortAudioToneGenerator::close_device() {
  stop_now();
  State& s = *state_;
  if (s.stream) Pa_CloseStream(s.stream);
  s.stream = nullptr;
  if (s.pa_initialised) Pa_Terminate();
  s.pa_initialised = false;
  std::lock_guard lock(s.m);
  s.timeline.reset();
  s.device = State::Device::closed;
}

bool PortAudioToneGenerator::device_ready() {
  State& s = *state_;
  std::unique_lock lock(s.m);
  if (s.device == State::Device::closed) {
    if (s.opener.joinable()) s.opener.join();
    launch_opener(s);
  }
  s.cv.wait(lock, [&] { return s.device != State::Device::opening; });
  return s.device == State::Device::ready;
}

double PortAudioToneGenerator::sample_rate() {
  return device_ready() ? state_->timeline->sample_rate() : 0;
}

void PortAudioToneGenerator::start_tone(int frequency, double ticks) {
  State& s = *state_;
  if (!device_ready()) {
    s.silent.start_tone(frequency, ticks);
    return;
  }
  std::unique_lock lock(s.m);
  if (!s.running || s.idle_stop) {
    lock.unlock();
    if (s.running) Pa_StopStream(s.stream);
    s.running = false;
    s.synth.reset();
    s.anchored = false;
    s.quiet_samples = 0;
    s.idle_stop = false;
    const bool started = Pa_StartStream(s.stream) == paNoError;
    lock.lock();
    if (!started) {
      s.device = State::Device::failed;
      lock.unlock();
      s.silent.start_tone(frequency, ticks);
      return;
    }
    s.running = true;
  }
  ToneTimeline& tl = *s.timeline;
  const double rate = tl.sample_rate();
  // A device that stops taking tones is given up well after they should have begun.
  const auto wait_taken = [&](std::uint64_t target) {
    const double remaining =
        tl.sounding() ? static_cast<double>(tl.current_end() - tl.now()) / rate : 0;
    const double deadline = wall_now() + remaining + s.lead / rate + 1.0;
    while (tl.taken() < target) {
      const double left = deadline - wall_now();
      if (left <= 0) return false;
      s.cv.wait_for(lock, std::chrono::duration<double>(std::min(left, 0.25)));
    }
    return true;
  };
  bool alive = true;
  // A tone offered into silence and not yet taken is under way already.
  if (tl.waiting()) alive = wait_taken(tl.taken() + 1);
  if (alive) {
    const bool joins = tl.sounding();
    tl.offer(frequency, ticks);
    // Into silence the tone starts at the renderer's next sample: no need to wait,
    // and a cut right after it drops it before it sounds.
    if (joins) alive = wait_taken(tl.taken() + 1);
  }
  if (!alive) {
    // Failed mid-tune: go on silently with the same timing.
    tl.cut();
    s.device = State::Device::failed;
    lock.unlock();
    steady_tone_clock().sleep_until(s.last_end_wall);
    s.silent.start_tone(frequency, ticks);
    return;
  }
  s.last_end_wall = std::max(wall_now(), s.last_end_wall) +
                    static_cast<double>(ticks_to_samples(ticks, rate)) / rate;
}

void PortAudioToneGenerator::silence() {
  State& s = *state_;
  {
    std::lock_guard lock(s.m);
    if (s.device == State::Device::ready) {
      s.timeline->cut();
      s.synth.cutting = true;
      s.last_end_wall = wall_now();
      return;
    }
  }
  s.silent.silence();
}

void PortAudioToneGenerator::stop_now() {
  State& s = *state_;
  if (s.opener.joinable()) s.opener.join();
  s.silent.silence();
  bool was_running;
  {
    std::lock_guard lock(s.m);
    if (s.timeline) s.timeline->cut();
    was_running = s.running;
    s.running = false;
  }
  // Abort drops what the device still holds, so nothing sounds on.
  if (was_running && s.stream) Pa_AbortStream(s.stream);
}

void stop_all_sound() {
  if (PortAudioToneGenerator* g = live_generator.load()) g->close_device();
}

std::unique_ptr<ToneGenerator> make_device_tone_generator() {
  return std::make_unique<PortAudioToneGenerator>();
}

#else  // no PortAudio: the same timeline in silence

struct PortAudioToneGenerator::State {
  SilentToneGenerator silent;
};
PortAudioToneGenerator::PortAudioToneGenerator() : state_(std::make_unique<State>()) {}
PortAudioToneGenerator::~PortAudioToneGenerator() = default;
void PortAudioToneGenerator::start_tone(int frequency, double ticks) {
  state_->silent.start_tone(frequency, ticks);
}
void PortAudioToneGenerator::silence() { state_->silent.silence(); }
void PortAudioToneGenerator::stop_now() { state_->silent.silence(); }
void PortAudioToneGenerator::close_device() {}
bool PortAudioToneGenerator::device_ready() { return false; }
double PortAudioToneGenerator::sample_rate() { return 0; }
void stop_all_sound() {}
std::unique_ptr<ToneGenerator> make_device_tone_generator() {
  return std::make_unique<SilentToneGenerator>();
}

#endif
