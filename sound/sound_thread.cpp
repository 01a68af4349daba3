#include "sound/sound_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "sound/alsa_device.h"

namespace {

constexpr long device_period = 256;        // frames: the device's own granularity
constexpr long device_buffer = 16384;      // frames: room for the far lead of known sound
constexpr double restart_slack = 0.25;     // queued sound this late when writing starts is skipped
constexpr double idle_drop_seconds = 0.1;  // quiet this long, the device rests
constexpr int stall_ms = 1000;             // a device that takes nothing this long has stopped

}  // namespace

struct SoundRenderer {
  explicit SoundRenderer(const AlsaDevice& d) : device(d), synth(sound_rate) {}
  AlsaDevice device;
  SpeakerSynth synth;
  std::vector<std::int16_t> chunk;
  bool prepared = true;  // false after a drop, until prepared again
  SampleTime quiet = 0;  // samples rendered with nothing to play
};

void signal_fd(int fd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = write(fd, &one, sizeof one);
}

bool wait_fd(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return false;
  std::uint64_t value;
  [[maybe_unused]] const auto got = read(fd, &value, sizeof value);
  return true;
}

int to_ms(double seconds) { return static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000)); }

AlsaToneGenerator::Shared::Shared(ToneClock& c, const AlsaLibrary* (*lib)())
    : clock(c),
      library(lib),
      origin(c.now()),
      to_thread(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      to_drill(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

AlsaToneGenerator::Shared::~Shared() {
  for (int fd : {to_thread, to_drill})
    if (fd >= 0) close(fd);
}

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
    SoundRenderer r(*opened);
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
void AlsaToneGenerator::Shared::play(std::unique_lock<std::mutex>& lock, SoundRenderer& r) {
  const double rate = sound_rate;
  const auto samples = [rate](double seconds) { return static_cast<SampleTime>(seconds * rate); };
  while (!quit) {
    const bool busy =
        timeline.sounding() || !r.synth.quiet() || speech.playing() || unrendered.has_value();
    const bool idle = !busy && r.quiet >= samples(idle_drop_seconds);
    if (recall || idle) {
      // Drops what the device holds: a cut of sound written far ahead, or a rest. Asleep
      // from before the drop, so sound asked for during it wakes the wait that follows.
      recall = false;
      asleep = idle;
      lock.unlock();
      if (r.prepared) drop_frames(r.device);
      lock.lock();
      r.prepared = writing = false;
      if (idle) {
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
      end = std::min(end,
                     std::max(timeline.queued_end(), now_due + samples(short_ahead + short_chunk)));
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

void AlsaToneGenerator::Shared::render(SoundRenderer& r, SampleTime end) {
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

bool AlsaToneGenerator::Shared::write(SoundRenderer& r) {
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
