#include "sound/alsa_tone.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "sound/alsa_device.h"
#include "sound/speaker_synth.h"
#include "sound/stop_wait.h"
#include "sound/timeline.h"

namespace {

constexpr double period_seconds = 6144.0 / 48000;  // 128 ms: about 8 wake-ups a second
constexpr double clock_lead_periods = 1.5;  // how far the renderer runs ahead of the clock
constexpr double clock_slack = 1.002;       // a real device may run this much fast
constexpr double caller_grace_seconds = 0.02;  // a caller mid-tune hands its next tone by then
constexpr double owed_wait_periods = 0.4;   // how long a released caller is waited for
constexpr double idle_drop_seconds = 1.0;   // quiet this long, the device stops
constexpr int stall_ms = 1000;              // a device that takes nothing this long has stopped
constexpr double stuck_seconds = 3;         // a renderer silent this long past its time has stopped
constexpr double silent_rate = 48000;

void signal_fd(int fd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = write(fd, &one, sizeof one);
}

// Waits at most timeout_ms (forever when negative) for fd; empties it.
void wait_fd(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) > 0) {
    std::uint64_t value;
    [[maybe_unused]] const auto got = read(fd, &value, sizeof value);
  }
}

int to_ms(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000)); }

}  // namespace

struct AlsaToneGenerator::Shared {
  explicit Shared(ToneClock& c) : clock(c) {}

  std::mutex m;
  ToneClock& clock;
  enum class Mode { closed, device, silent } mode = Mode::closed;
  ToneTimeline timeline{silent_rate};
  // Silent: the timeline follows the clock from here.
  double silent_origin_time = 0;
  SampleTime silent_origin_sample = 0;

  std::optional<AlsaDevice> device;
  SampleTime lead = 0;  // samples the caller may hand ahead of the renderer
  int to_renderer = -1, to_caller = -1;
  std::thread renderer;
  bool stopping = false;
  bool renderer_asleep = false;      // no work: a new tone must wake it
  bool renderer_waits_caller = false;
  bool caller_waiting = false;       // blocked until the renderer reaches caller_wake_at
  SampleTime caller_wake_at = 0;
  bool caller_owes = false;          // released by the renderer, not yet back
  double last_add = -1e9;
  SampleStream speech;
  // The device plays on from anchor_sample, heard at anchor_time.
  bool anchored = false;
  double anchor_time = 0;
  SampleTime anchor_sample = 0;

  // Everything below runs with m held.
  void go_silent() {
    mode = Mode::silent;
    silent_origin_time = clock.now();
    silent_origin_sample = timeline.now();
    speech.clear();
  }
  void catch_up() {
    const double elapsed = clock.now() - silent_origin_time;
    timeline.advance_to(silent_origin_sample +
                        static_cast<SampleTime>(std::floor(elapsed * timeline.sample_rate())));
  }
  double silent_time_of(SampleTime sample) const {
    return silent_origin_time +
           static_cast<double>(sample - silent_origin_sample) / timeline.sample_rate();
  }
  void open();
  bool wait_for_room(std::unique_lock<std::mutex>& lock);

  // The renderer's thread: a period at a time, when the clock and the caller allow.
  struct RenderState;
  void render_loop();
  bool idle_until_woken(std::unique_lock<std::mutex>& lock, RenderState& r);  // true: slept
  bool wait_for_turn(std::unique_lock<std::mutex>& lock, SampleTime period);  // true: look again
  void render_chunk(RenderState& r);
  bool write_chunk(RenderState& r);  // false when the device failed
};

namespace {
std::atomic<AlsaToneGenerator*> live_generator{nullptr};
}

void AlsaToneGenerator::Shared::open() {
  if (to_renderer < 0) to_renderer = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (to_caller < 0) to_caller = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  device = to_renderer >= 0 && to_caller >= 0 ? open_alsa_device(period_seconds) : std::nullopt;
  if (!device) {
    timeline = ToneTimeline(silent_rate);
    go_silent();
    return;
  }
  timeline = ToneTimeline(device->rate);
  lead = device->period;
  stopping = renderer_asleep = renderer_waits_caller = caller_waiting = caller_owes = false;
  anchored = false;
  mode = Mode::device;
  // The renderer takes no signal: the stop handlers run on the main thread, and a sink
  // that is a closed pipe gives an error, not SIGPIPE.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  renderer = std::thread([this] { render_loop(); });
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// Waits until the tone to be added may start: the one before has ended on the silent
// clock, or is within one period of the renderer. False when a stop request came.
bool AlsaToneGenerator::Shared::wait_for_room(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    const SampleTime end = timeline.queued_end();
    if (mode == Mode::silent) {
      catch_up();
      if (end <= timeline.now()) return true;
      const double at = silent_time_of(end);
      lock.unlock();
      const bool slept = clock.sleep_until(at);
      lock.lock();
      if (!slept) return false;
      if (mode == Mode::silent) timeline.advance_to(end);
      continue;
    }
    if (mode != Mode::device || end <= timeline.now() + lead) return true;
    caller_waiting = true;
    caller_wake_at = end - lead;
    if (renderer_waits_caller) signal_fd(to_renderer);
    const double due = static_cast<double>(end - lead - timeline.now()) / timeline.sample_rate();
    lock.unlock();
    pollfd renderer_moved{to_caller, POLLIN, 0};
    const int ready = poll_unless_stopped(&renderer_moved, 1, to_ms(due + stuck_seconds));
    if (ready > 0) wait_fd(to_caller, 0);
    lock.lock();
    caller_waiting = false;
    caller_owes = false;
    if (ready < 0) return false;
    if (ready == 0 && mode == Mode::device) go_silent();  // the renderer no longer moves
  }
}

struct AlsaToneGenerator::Shared::RenderState {
  explicit RenderState(const AlsaDevice& d)
      : dev(d), period(d.period), synth(d.rate), chunk(static_cast<std::size_t>(d.period)) {}
  AlsaDevice dev;
  SampleTime period;
  SpeakerSynth synth;
  std::vector<std::int16_t> chunk;
  bool prepared = true;  // false after a drop, until prepared again
  SampleTime quiet = 0;  // samples rendered with nothing to play
};

bool AlsaToneGenerator::Shared::idle_until_woken(std::unique_lock<std::mutex>& lock, RenderState& r) {
  const bool busy = timeline.sounding() || !r.synth.quiet() || speech.playing();
  if (busy || r.quiet < idle_drop_seconds * timeline.sample_rate()) return false;
  if (r.prepared) drop_frames(r.dev);
  r.prepared = anchored = false;
  renderer_asleep = true;
  lock.unlock();
  wait_fd(to_renderer, -1);
  lock.lock();
  renderer_asleep = false;
  return true;
}

bool AlsaToneGenerator::Shared::wait_for_turn(std::unique_lock<std::mutex>& lock, SampleTime period) {
  const double rate = timeline.sample_rate();
  const SampleTime chunk_end = timeline.now() + period;
  const double now = clock.now();
  double due = now;
  if (anchored) {
    if (static_cast<double>(timeline.now() - anchor_sample) < (now - anchor_time) * rate - rate) {
      // Far behind (the device stalled): no catching up.
      anchor_time = now;
      anchor_sample = timeline.now();
    }
    due = anchor_time + (static_cast<double>(chunk_end - anchor_sample) - clock_lead_periods * period) /
                            (rate * clock_slack);
    if (due > now) {
      lock.unlock();
      wait_fd(to_renderer, to_ms(due - now));
      lock.lock();
      return true;
    }
  }
  // A caller in the middle of a tune gets a moment to hand the tones of this period.
  if (timeline.queued_end() >= chunk_end || caller_waiting) return false;
  const double until = std::max(last_add + caller_grace_seconds,
                                caller_owes ? due + owed_wait_periods * period / rate : 0.0);
  if (now >= until) return false;
  renderer_waits_caller = true;
  lock.unlock();
  wait_fd(to_renderer, to_ms(until - now));
  lock.lock();
  renderer_waits_caller = false;
  return clock.now() < until && !caller_waiting && !stopping;
}

void AlsaToneGenerator::Shared::render_chunk(RenderState& r) {
  const bool busy = timeline.sounding() || !r.synth.quiet() || speech.playing();
  std::size_t done = 0;
  while (done < r.chunk.size()) {
    const Span span = timeline.next(r.period - static_cast<SampleTime>(done));
    r.synth.begin(span);
    for (SampleTime i = 0; i < span.length; ++i)
      r.chunk[done++] = to_pcm(r.synth.sample() + speech.sample());
  }
  r.quiet = busy || timeline.sounding() ? 0 : r.quiet + r.period;
}

bool AlsaToneGenerator::Shared::write_chunk(RenderState& r) {
  long written = 0;
  WriteEnd end;
  while ((end = write_frames(r.dev, r.chunk.data(), r.period, written, to_renderer, stall_ms)) ==
         WriteEnd::woken) {
    std::lock_guard check(m);
    if (stopping) break;
  }
  return end != WriteEnd::failed;
}

void AlsaToneGenerator::Shared::render_loop() {
  RenderState r(*device);
  std::unique_lock lock(m);
  while (!stopping && mode == Mode::device) {
    if (idle_until_woken(lock, r) || wait_for_turn(lock, r.period)) continue;
    if (!anchored) {
      anchored = true;
      anchor_time = clock.now();
      anchor_sample = timeline.now();
    }
    bool working = r.prepared || prepare_frames(r.dev);
    r.prepared = true;
    if (working) {
      render_chunk(r);
      const bool wake_caller = caller_waiting && timeline.now() >= caller_wake_at;
      if (wake_caller) caller_owes = true;
      lock.unlock();
      if (wake_caller) signal_fd(to_caller);  // unlocked, so it does not wake into the lock
      working = write_chunk(r);
      lock.lock();
    }
    if (!working) {
      // Unplugged or gone: the tune goes on silently with the same timing.
      go_silent();
      signal_fd(to_caller);
    }
  }
  lock.unlock();
  close_alsa_device(r.dev);
}

AlsaToneGenerator::AlsaToneGenerator(ToneClock& clock) : shared_(std::make_unique<Shared>(clock)) {
  AlsaToneGenerator* none = nullptr;
  if (live_generator.compare_exchange_strong(none, this)) {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(stop_all_sound); });
  }
}

AlsaToneGenerator::~AlsaToneGenerator() {
  AlsaToneGenerator* self = this;
  live_generator.compare_exchange_strong(self, nullptr);
  stop_now();
  for (int fd : {shared_->to_renderer, shared_->to_caller})
    if (fd >= 0) close(fd);
}

void AlsaToneGenerator::start_tone(int frequency, double ticks) {
  Shared& s = *shared_;
  std::unique_lock lock(s.m);
  if (s.mode == Shared::Mode::closed) s.open();
  s.speech.clear();
  if (!s.wait_for_room(lock)) return;
  s.timeline.add(frequency, ticks);
  s.last_add = s.clock.now();
  if (s.mode == Shared::Mode::device && s.renderer_asleep) signal_fd(s.to_renderer);
}

void AlsaToneGenerator::silence() {
  Shared& s = *shared_;
  std::lock_guard lock(s.m);
  s.speech.clear();
  if (s.mode == Shared::Mode::silent) s.catch_up();
  if (s.mode != Shared::Mode::closed) s.timeline.cut();
}

void AlsaToneGenerator::stop_now() {
  Shared& s = *shared_;
  std::unique_lock lock(s.m);
  s.stopping = true;
  if (s.renderer.joinable()) {
    signal_fd(s.to_renderer);
    std::thread renderer = std::move(s.renderer);
    lock.unlock();
    renderer.join();  // it drops what the device holds and closes it
    lock.lock();
  }
  s.device.reset();
  s.speech.clear();
  s.timeline = ToneTimeline(silent_rate);
  s.mode = Shared::Mode::closed;
}

void AlsaToneGenerator::play_samples(std::vector<std::int16_t> samples, int sample_rate) {
  Shared& s = *shared_;
  std::lock_guard lock(s.m);
  if (s.mode == Shared::Mode::closed) s.open();
  if (s.mode != Shared::Mode::device) return;
  s.speech.start(std::move(samples), sample_rate, s.timeline.sample_rate());
  if (s.renderer_asleep) signal_fd(s.to_renderer);
}

void AlsaToneGenerator::cut_samples() {
  std::lock_guard lock(shared_->m);
  shared_->speech.clear();
}

bool AlsaToneGenerator::device_ready() {
  std::lock_guard lock(shared_->m);
  if (shared_->mode == Shared::Mode::closed) shared_->open();
  return shared_->mode == Shared::Mode::device;
}

void AlsaToneGenerator::follow_sound() {
  Shared& s = *shared_;
  std::unique_lock lock(s.m);
  if (s.mode != Shared::Mode::device || !s.anchored) return;
  const double heard = s.anchor_time + static_cast<double>(s.timeline.last_start() - s.anchor_sample) /
                                           s.timeline.sample_rate();
  lock.unlock();
  s.clock.sleep_until(heard);
}

bool AlsaToneGenerator::device_open() {
  std::lock_guard lock(shared_->m);
  return shared_->mode == Shared::Mode::device;
}

double AlsaToneGenerator::sample_rate() {
  std::lock_guard lock(shared_->m);
  return shared_->mode == Shared::Mode::device ? shared_->timeline.sample_rate() : 0;
}

void stop_all_sound() {
  if (AlsaToneGenerator* g = live_generator.load()) g->stop_now();
}

std::unique_ptr<ToneGenerator> make_device_tone_generator() {
  return std::make_unique<AlsaToneGenerator>();
}
