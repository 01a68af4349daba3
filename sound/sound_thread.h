#pragma once
// The record the drill and the sound thread share under its mutex, and the sound
// thread's own work. The protocol between the two is said at the top of alsa_tone.cpp.
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

#include "sound/alsa_tone.h"
#include "sound/speaker_synth.h"
#include "sound/timeline.h"

// Seconds written ahead of the clock at least, and then at a time: short for silence,
// which new sound may end at any moment; long for known sound (tones, rests, speech),
// about 8 wake-ups a second.
constexpr double short_ahead = 0.008;
constexpr double short_chunk = 0.008;
constexpr double long_ahead = 0.08;
constexpr double long_chunk = 0.12;
constexpr std::size_t changes_kept = 64;

// The wake-up descriptors between the two sides.
void signal_fd(int fd);
// Waits at most timeout_ms (forever when negative) for fd; empties it. True when it was
// signalled.
bool wait_fd(int fd, int timeout_ms);
int to_ms(double seconds);

struct SoundRenderer;  // the sound thread's own: the device and what it renders with

struct AlsaToneGenerator::Shared {
  Shared(ToneClock& c, const AlsaLibrary* (*lib)());  // its timeline starts now
  ~Shared();
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  ToneClock& clock;
  const AlsaLibrary* (*library)();
  std::mutex m;
  // Everything below with m held.
  enum class State { opening, playing, failed, done } state = State::opening;
  ToneTimeline timeline{sound_rate};
  SampleStream speech;
  double origin;         // clock seconds of sample 0
  bool writing = false;  // the device is fed; false while it rests or opens
  bool asleep = false;   // resting: the thread drops the device, then waits for a wake-up
  bool quit = false;
  bool recall = false;  // drop what is written: a cut came for sound far ahead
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
  // The drill asked for a change from sample `from` on. One that is to be heard now
  // (samples to come, a cut of what sounds) while the thread has written far ahead of the
  // clock has it drop that (recall). One from a later sample inside what is written (a
  // tune's own cut of a tone that has not sounded yet) takes effect where the writing
  // is: the thread cannot go back over what it wrote.
  void ask(SoundChange::Kind kind, SampleTime from) {
    const double now = clock.now();
    unrendered = SoundChange{kind, now, 0, from};
    const SampleTime heard_now = sample_at(now);
    if (writing && from <= heard_now &&
        timeline.now() - heard_now > (short_ahead + short_chunk) * sound_rate)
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
  void play(std::unique_lock<std::mutex>& lock, SoundRenderer& r);
  void render(SoundRenderer& r, SampleTime end);  // with m held
  bool write(SoundRenderer& r);                   // without; false when the device failed
};
