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

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#include "sound/sound_thread.h"
#include "sound/stop_wait.h"

namespace {

constexpr double hand_ahead = 0.6;  // the drill returns when the tone before ends this soon
constexpr double hand_batch = 0.2;  // and once it must wait, waits until this much later
constexpr int stop_wait_ms = 200;   // a thread not done by then is stuck in the library

std::atomic<bool> abandoned{false};

}  // namespace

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
  if (from_rest) s.ask(SoundChange::new_sound, over_speech ? s.heard() : s.timeline.last_start());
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
    if (s->writing) s->ask(SoundChange::stop, s->heard());
    signal_fd(s->to_thread);
    lock.unlock();
    // Not a wait a stop may end: the device must be let go before the program ends.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(stop_wait_ms);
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
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
              .count();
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
