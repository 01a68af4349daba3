// The drill (every call of the generator) and the sound thread share one record (Shared)
// under one mutex:
//
// - The sound thread alone loads alsa-lib and opens, writes, drops and closes the device,
//   and never with the mutex held, so no library call can hold the drill.
// - The timeline is on the clock: sample s is heard at origin + s / rate. The drill adds
//   and cuts tones and replaces or clears speech; the thread renders from the timeline
//   ahead of the clock, and moves origin only when it starts writing (after the open, a
//   rest, a drop, or a device that ran dry) so that what it writes is heard when the
//   drill reckons.
// - The drill waits only on the clock: for a tone's end less the hand-ahead, so the next
//   tone is queued long before it is due however late the drill runs; and at the first
//   sound for the open, at most one tone's time (device_ready: a second). What it queues
//   meanwhile plays once the device is open, unless the open took longer than
//   restart_slack. A change the thread would not see before its next wake comes with a
//   wake-up.
// - Known sound (queued tones and rests, speech) is written far ahead, so it wakes the
//   thread seldom; silence, which new sound may end at any moment, only a short way
//   ahead. A change that reaches back into what is written far ahead (a cut, new speech,
//   a tone over speech) has the thread drop that (recall), so every change is heard
//   within short_ahead + short_chunk.
// - A stop sets quit and wakes the thread, which drops what the device holds, closes it
//   and says it is done. The drill waits for that at most stop_wait_ms; a thread still in
//   a library call then is left behind with its share of the record. When the thread
//   fails, or is left behind, the timeline goes on in the silent generator.
#include "sound/alsa_tone.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "sound/alsa_device.h"
#include "sound/speaker_synth.h"
#include "sound/stop_wait.h"
#include "sound/timeline.h"

namespace {

constexpr long device_period = 256;    // frames: the device's own granularity
constexpr long device_buffer = 16384;  // frames: room for the far lead of a tune
constexpr double short_ahead = 0.008;  // seconds written ahead of the clock at least...
constexpr double short_chunk = 0.008;  // ...and this much more at a time, when it may change
constexpr double long_ahead = 0.08;    // the same for known sound: about 8 wake-ups a second
constexpr double long_chunk = 0.12;
constexpr double hand_ahead = 0.6;     // the drill returns when the tone before ends this soon
constexpr double hand_batch = 0.2;     // and once it must wait, waits until this much later
constexpr double restart_slack = 0.25; // queued sound this late when writing starts is skipped
constexpr double idle_drop_seconds = 0.1;  // quiet this long, the device stops
constexpr int stall_ms = 1000;         // a device that takes nothing this long has stopped
constexpr int stop_wait_ms = 200;      // a thread not done by then is stuck in the library
constexpr std::size_t changes_kept = 64;

void signal_fd(int fd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = write(fd, &one, sizeof one);
}

// Waits at most timeout_ms (forever when negative) for fd; empties it. True when it was
// signalled.
bool wait_fd(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return false;
  std::uint64_t value;
  [[maybe_unused]] const auto got = read(fd, &value, sizeof value);
  return true;
}

int to_ms(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000)); }

std::atomic<bool> abandoned{false};

// The sound thread's own: the device and what it renders with.
struct Renderer {
  explicit Renderer(const AlsaDevice& d) : device(d), synth(sound_rate) {}
  AlsaDevice device;
  SpeakerSynth synth;
  std::vector<std::int16_t> chunk;
  bool prepared = true;  // false after a drop, until prepared again
  SampleTime quiet = 0;  // samples rendered with nothing to play
};

}  // namespace

struct AlsaToneGenerator::Shared {
  Shared(ToneClock& c, const AlsaLibrary* (*lib)())
      : clock(c), library(lib), origin(c.now()),
        to_thread(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
        to_drill(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  ~Shared() {
    for (int fd : {to_thread, to_drill})
      if (fd >= 0) close(fd);
  }

  ToneClock& clock;
  const AlsaLibrary* (*library)();
  std::mutex m;
  // Everything below with m held.
  enum class State { opening, playing, failed, done } state = State::opening;
  ToneTimeline timeline{sound_rate};
  SampleStream speech;
  double origin;          // clock seconds of sample 0
  bool writing = false;   // the device is fed; false while it rests or opens
  bool asleep = false;    // the thread waits for a wake-up alone
  bool quit = false;
  bool recall = false;    // drop what is written: a cut came for sound far ahead
  // A change the drill made that the thread has not rendered yet.
  std::optional<SoundChange> unrendered;
  std::vector<SoundChange> changes;
  const int to_thread, to_drill;

  SampleTime sample_at(double t) const {
    return static_cast<SampleTime>(std::floor((t - origin) * sound_rate));
  }
  double time_of(SampleTime s) const { return origin + static_cast<double>(s) / sound_rate; }
  SampleTime heard() const { return sample_at(clock.now()); }
  void note(SoundChange change) {
    if (changes.size() == changes_kept) changes.erase(changes.begin());
    changes.push_back(change);
  }
  // The drill asked for a change from sample `from` on (or the next one rendered). One
  // that reaches back into what the thread wrote far ahead of the clock has it drop that.
  // Samples to come start where they are heard, now.
  void ask(SoundChange::Kind kind, SampleTime from = 0) {
    const double now = clock.now();
    unrendered = SoundChange{kind, now, 0, from};
    const SampleTime ahead = timeline.now() - sample_at(now);
    if (writing && from < timeline.now() && ahead > (short_ahead + short_chunk) * sound_rate)
      recall = true;
    if (asleep || recall) signal_fd(to_thread);
  }
  // While the device rests, the timeline follows the clock. While it opens, it waits:
  // what was queued plays once it is open, late by the open, if that was short.
  void follow_clock() {
    if (!writing && state != State::opening) timeline.advance_to(sample_at(clock.now()));
  }

  // The sound thread.
  void run();
  void play(std::unique_lock<std::mutex>& lock, Renderer& r);
  void render(Renderer& r, SampleTime end);  // with m held
  bool write(Renderer& r);                    // without; false when the device failed
};

void AlsaToneGenerator::Shared::run() {
  const AlsaLibrary* alsa = library();
  std::optional<AlsaDevice> opened =
      alsa ? open_alsa_device(*alsa, device_period, device_buffer) : std::nullopt;
  if (opened && opened->rate != sound_rate) {
    close_alsa_device(*opened);
    opened.reset();
  }
  std::unique_lock lock(m);
  state = opened ? State::playing : State::failed;
  signal_fd(to_drill);
  if (opened) {
    Renderer r(*opened);
    play(lock, r);
    if (quit && unrendered) {
      unrendered->heard_at = clock.now();  // the close below drops what the device holds
      note(*unrendered);
    }
    lock.unlock();
    close_alsa_device(r.device);
    lock.lock();
  }
  if (state == State::playing) state = State::done;
  signal_fd(to_drill);
}

// Until a stop, or the device fails: every library call with m let go.
void AlsaToneGenerator::Shared::play(std::unique_lock<std::mutex>& lock, Renderer& r) {
  const double rate = sound_rate;
  const auto samples = [rate](double seconds) { return static_cast<SampleTime>(seconds * rate); };
  while (!quit) {
    const bool busy =
        timeline.sounding() || !r.synth.quiet() || speech.playing() || unrendered.has_value();
    const bool idle = !busy && r.quiet >= samples(idle_drop_seconds);
    if (recall || idle) {
      // Drops what the device holds: a cut of sound written far ahead, or a rest.
      recall = false;
      lock.unlock();
      if (r.prepared) drop_frames(r.device);
      lock.lock();
      r.prepared = writing = false;
      if (idle) {
        asleep = true;
        lock.unlock();
        wait_fd(to_thread, -1);
        lock.lock();
        asleep = false;
        r.quiet = 0;
      }
      continue;
    }
    const SampleTime due = sample_at(clock.now());
    if (!writing || timeline.now() < due) {
      // Starting, or the device ran dry: queued sound plays from now unless it is long
      // overdue (then the timeline joins the clock), and the clock follows it.
      if (!timeline.sounding() || due - timeline.now() > samples(restart_slack))
        timeline.advance_to(due);
      origin = clock.now() - static_cast<double>(timeline.now()) / rate;
      writing = true;
    }
    const SampleTime now_due = sample_at(clock.now());
    const bool speaking = speech.playing();
    const bool known = timeline.queued_end() > timeline.now() || speaking;
    const SampleTime ahead = samples(known ? long_ahead : short_ahead);
    if (timeline.now() - now_due > ahead) {
      lock.unlock();
      wait_fd(to_thread, to_ms(static_cast<double>(timeline.now() - now_due - ahead) / rate));
      lock.lock();
      continue;
    }
    // Past the known tones only the short way ahead: new sound may come.
    SampleTime end = now_due + ahead + samples(known ? long_chunk : short_chunk);
    if (known && !speaking)
      end = std::min(end, std::max(timeline.queued_end(), now_due + samples(short_ahead + short_chunk)));
    if (end <= timeline.now()) {
      lock.unlock();
      wait_fd(to_thread, to_ms(short_chunk));
      lock.lock();
      continue;
    }
    render(r, end);
    lock.unlock();
    const bool working = write(r);
    lock.lock();
    if (!working) {
      state = State::failed;  // unplugged or gone: the drill goes on in silence
      return;
    }
  }
}

void AlsaToneGenerator::Shared::render(Renderer& r, SampleTime end) {
  if (unrendered) {
    unrendered->heard_at = time_of(std::max(timeline.now(), unrendered->from));
    note(*unrendered);
    unrendered.reset();
  }
  const bool was_busy = timeline.sounding() || !r.synth.quiet() || speech.playing();
  r.chunk.resize(static_cast<std::size_t>(std::max<SampleTime>(0, end - timeline.now())));
  std::size_t done = 0;
  while (done < r.chunk.size()) {
    const Span span = timeline.next(static_cast<SampleTime>(r.chunk.size() - done));
    r.synth.begin(span);
    for (SampleTime i = 0; i < span.length; ++i)
      r.chunk[done++] = to_pcm(r.synth.sample() + speech.sample());
  }
  r.quiet = was_busy || timeline.sounding() ? 0 : r.quiet + static_cast<SampleTime>(done);
}

bool AlsaToneGenerator::Shared::write(Renderer& r) {
  if (!r.prepared && !prepare_frames(r.device)) return false;
  r.prepared = true;
  long written = 0;
  WriteEnd result;
  while ((result = write_frames(r.device, r.chunk.data(), static_cast<long>(r.chunk.size()),
                                written, to_thread, stall_ms)) == WriteEnd::woken) {
    std::lock_guard check(m);
    if (quit || recall) break;
  }
  return result != WriteEnd::failed;
}

namespace {
std::atomic<AlsaToneGenerator*> live_generator{nullptr};
}

AlsaToneGenerator::AlsaToneGenerator(ToneClock& clock, const AlsaLibrary* (*library)())
    : clock_(clock), library_(library) {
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
}

bool AlsaToneGenerator::start_thread() {
  if (silent_) return true;
  if (shared_) {
    std::lock_guard lock(shared_->m);
    return shared_->state != Shared::State::opening;
  }
  shared_ = std::make_shared<Shared>(clock_, library_);  // its timeline starts now
  if (shared_->to_thread < 0 || shared_->to_drill < 0) {
    shared_->state = Shared::State::failed;
    return true;
  }
  // The thread takes no signal: the stop handlers run on the main thread, and a sink
  // that is a closed pipe gives an error, not SIGPIPE. It holds its share of the record,
  // so one left behind in a library call never reads freed memory.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  bool started = true;
  try {
    std::thread([s = shared_] { s->run(); }).detach();
  } catch (const std::system_error&) {
    started = false;  // no thread to be had: the silent generator
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (!started) shared_->state = Shared::State::failed;
  return !started;
}

// The drill waits for the open at most this long (on the machine's clock); a stop ends
// the wait.
static void wait_for_open(AlsaToneGenerator::Shared& s, double seconds) {
  using steady = std::chrono::steady_clock;
  const auto until = steady::now() + std::chrono::duration<double>(std::min(seconds, 1.0));
  for (;;) {
    {
      std::lock_guard lock(s.m);
      if (s.state != AlsaToneGenerator::Shared::State::opening) return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - steady::now()).count();
    if (left <= 0) return;
    pollfd done{s.to_drill, POLLIN, 0};
    const int ready = poll_unless_stopped(&done, 1, static_cast<int>(left));
    if (ready < 0) return;
    if (ready > 0) wait_fd(s.to_drill, 0);
  }
}

void AlsaToneGenerator::fall_back_if_gone() {
  if (silent_ || !shared_) return;
  std::unique_lock lock(shared_->m);
  if (shared_->state != Shared::State::failed && shared_->state != Shared::State::done) return;
  const double until = shared_->time_of(shared_->timeline.queued_end());
  lock.unlock();
  silent_ = std::make_unique<SilentToneGenerator>(clock_);
  silent_->sound_until(until);
  shared_.reset();  // the thread has ended or is ending on its own
}

ToneGenerator* AlsaToneGenerator::fallen_back() {
  fall_back_if_gone();
  return silent_.get();
}

void AlsaToneGenerator::start_tone(int frequency, double ticks) {
  const bool first = !shared_ && !silent_;
  start_thread();
  if (first) wait_for_open(*shared_, ticks / ticks_per_second);
  if (ToneGenerator* silent = fallen_back()) return silent->start_tone(frequency, ticks);
  Shared& s = *shared_;
  std::unique_lock lock(s.m);
  const bool over_speech = s.speech.playing();
  s.speech.clear();
  s.follow_clock();
  const double ends = s.time_of(s.timeline.queued_end());
  if (ends - s.clock.now() > hand_ahead) {
    lock.unlock();
    if (!s.clock.sleep_until(ends - hand_ahead + hand_batch)) return;  // a stop
    if (ToneGenerator* silent = fallen_back()) return silent->start_tone(frequency, ticks);
    lock.lock();
    s.follow_clock();
  }
  const bool from_rest = !s.timeline.sounding();
  s.timeline.add(frequency, ticks);
  // Over speech written ahead the tone comes now; else it starts where it was queued.
  if (from_rest)
    s.ask(SoundChange::new_sound, over_speech ? s.heard() : s.timeline.last_start());
}

void AlsaToneGenerator::silence() {
  if (ToneGenerator* silent = fallen_back()) return silent->silence();
  if (!shared_) return;
  Shared& s = *shared_;
  std::lock_guard lock(s.m);
  s.follow_clock();
  // Sounding as heard: the thread may have written the whole tone already.
  const bool sounding = s.timeline.queued_end() > s.heard() || s.speech.playing();
  const SampleTime from = std::max(s.heard(), s.timeline.last_start());
  s.speech.clear();
  s.timeline.cut();
  if (sounding) s.ask(SoundChange::cut, from);
}

void AlsaToneGenerator::stop_now() {
  if (shared_) {
    std::shared_ptr<Shared> s = std::move(shared_);
    std::unique_lock lock(s->m);
    s->quit = true;
    if (s->writing) s->ask(SoundChange::stop);
    signal_fd(s->to_thread);
    lock.unlock();
    // Not a wait a stop may end: the device must be let go before the program ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(stop_wait_ms);
    for (;;) {
      lock.lock();
      const bool ended = s->state == Shared::State::done || s->state == Shared::State::failed;
      lock.unlock();
      if (ended) {
        lock.lock();
        past_changes_.insert(past_changes_.end(), s->changes.begin(), s->changes.end());
        lock.unlock();
        break;
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) {
        abandoned = abandoned_ = true;
        silent_ = std::make_unique<SilentToneGenerator>(clock_);  // for good
        break;
      }
      wait_fd(s->to_drill, static_cast<int>(left));
    }
  }
  if (silent_ && !abandoned_) silent_.reset();  // the next tone tries the device again
  if (silent_) silent_->silence();
}

void AlsaToneGenerator::follow_sound() {
  if (fallen_back() || !shared_) return;
  Shared& s = *shared_;
  std::unique_lock lock(s.m);
  const double heard = s.time_of(s.timeline.last_start());
  lock.unlock();
  s.clock.sleep_until(heard);
}

void AlsaToneGenerator::play_samples(std::vector<std::int16_t> samples, int sample_rate) {
  start_thread();
  if (fallen_back()) return;
  Shared& s = *shared_;
  std::lock_guard lock(s.m);
  s.follow_clock();
  s.speech.start(std::move(samples), sample_rate, sound_rate);
  s.ask(SoundChange::new_sound, s.heard());
}

void AlsaToneGenerator::cut_samples() {
  if (!shared_ || fallen_back()) return;
  std::lock_guard lock(shared_->m);
  if (!shared_->speech.playing()) return;
  shared_->speech.clear();
  shared_->ask(SoundChange::cut, shared_->heard());
}

bool AlsaToneGenerator::device_ready() {
  if (!start_thread()) wait_for_open(*shared_, 1.0);
  return device_open();
}

bool AlsaToneGenerator::device_open() {
  if (!shared_ || fallen_back()) return false;
  std::lock_guard lock(shared_->m);
  return shared_->state == Shared::State::playing;
}

double AlsaToneGenerator::sample_rate() { return device_open() ? sound_rate : 0; }

std::vector<SoundChange> AlsaToneGenerator::changes() {
  std::vector<SoundChange> all = past_changes_;
  if (shared_) {
    std::lock_guard lock(shared_->m);
    all.insert(all.end(), shared_->changes.begin(), shared_->changes.end());
  }
  return all;
}

void stop_all_sound() {
  if (AlsaToneGenerator* g = live_generator.load()) g->stop_now();
}

bool sound_thread_abandoned() { return abandoned; }

std::unique_ptr<ToneGenerator> make_device_tone_generator() {
  return std::make_unique<AlsaToneGenerator>();
}
