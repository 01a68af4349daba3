/*
 * Sets up a playback stream and feeds it through the function pointers of an AlsaLibrary.
 * open_alsa_device passes the new stream to configure, which settles format and sizes and fills
 * the AlsaDevice that the other functions work on. write_frames then alternates between writing
 * and wait_for_room until the frames are taken, a wake-up comes or the device fails. After
 * drop_frames the stream needs prepare_frames before it is written again.
 */
#include "sound/alsa_device.h"

#include <poll.h>

#include <cerrno>
#include <vector>

namespace {

bool configure(const AlsaLibrary& a, snd_pcm_t* pcm, long period_frames, long buffer_frames,
               AlsaDevice& out) {
  snd_pcm_hw_params_t* hw = nullptr;
  if (a.hw_params_malloc(&hw) < 0) return false;
  unsigned rate = 48000;
  unsigned channels = 1;
  snd_pcm_uframes_t period = static_cast<snd_pcm_uframes_t>(period_frames);
  snd_pcm_uframes_t buffer = static_cast<snd_pcm_uframes_t>(buffer_frames);
  int dir = 0;
  // hw_params_any must come first: it fills in all the device can do, and the later calls narrow
  // that. The near calls write the value really chosen back into their argument, and the last call
  // installs the result.
  const bool hw_ok = a.hw_params_any(pcm, hw) >= 0 &&
                     a.hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) >= 0 &&
                     a.hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16) >= 0 &&
                     a.hw_params_set_channels_near(pcm, hw, &channels) >= 0 &&
                     a.hw_params_set_rate_resample(pcm, hw, 1) >= 0 &&
                     a.hw_params_set_rate_near(pcm, hw, &rate, &dir) >= 0 &&
                     a.hw_params_set_period_size_near(pcm, hw, &period, &dir) >= 0 &&
                     a.hw_params_set_buffer_size_near(pcm, hw, &buffer) >= 0 &&
                     a.hw_params(pcm, hw) >= 0;
  a.hw_params_free(hw);
  // Judges what the device chose, not what was asked: with a period of 480 frames, a buffer of 959
  // is refused and 960 accepted.
  if (!hw_ok || rate == 0 || channels == 0 || period == 0 || buffer < 2 * period) return false;

  snd_pcm_sw_params_t* sw = nullptr;
  if (a.sw_params_malloc(&sw) < 0) return false;
  // Starts with the first period written: the clock never lets the buffer fill.
  const bool sw_ok = a.sw_params_current(pcm, sw) >= 0 &&
                     a.sw_params_set_start_threshold(pcm, sw, period) >= 0 &&
                     a.sw_params_set_avail_min(pcm, sw, period) >= 0 && a.sw_params(pcm, sw) >= 0;
  a.sw_params_free(sw);
  if (!sw_ok) return false;
  // Set only once everything has succeeded, with the rate and period the device chose, which may
  // differ from those requested.
  out = {&a, pcm, static_cast<double>(rate), channels, static_cast<long>(period)};
  return true;
}

// Waits for room in the device or a wake-up, at most stall_ms.
enum class Room { ready, woken, stalled };
Room wait_for_room(AlsaDevice& d, int wake_fd, int stall_ms) {
  const int n = d.alsa->poll_descriptors_count(d.pcm);
  if (n <= 0) return Room::stalled;
  std::vector<pollfd> fds(static_cast<std::size_t>(n) + 1);
  if (d.alsa->poll_descriptors(d.pcm, fds.data(), static_cast<unsigned>(n)) != n)
    return Room::stalled;
  // The wake-up descriptor takes the extra last slot, after the n that belong to the device.
  fds[static_cast<std::size_t>(n)] = {wake_fd, POLLIN, 0};
  const int ready = poll(fds.data(), fds.size(), stall_ms);
  // A signal counts as ready, so the caller simply tries its write again.
  if (ready < 0) return errno == EINTR ? Room::ready : Room::stalled;
  if (ready == 0) return Room::stalled;
  // An error on the device's descriptors shows in the next write.
  return fds[static_cast<std::size_t>(n)].revents ? Room::woken : Room::ready;
}

}  // namespace

std::optional<AlsaDevice> open_alsa_device(const AlsaLibrary& a, long period, long buffer) {
  snd_pcm_t* pcm = nullptr;
  // Non-blocking, so a device busy in another program refuses at once.
  if (a.pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0 || !pcm)
    return std::nullopt;
  AlsaDevice device{};
  if (!configure(a, pcm, period, buffer, device)) {
    a.pcm_close(pcm);
    return std::nullopt;
  }
  // The stream now belongs to the caller, who must end it with close_alsa_device; AlsaDevice has
  // no destructor.
  return device;
}

WriteEnd write_frames(AlsaDevice& d, const std::int16_t* frames, long count, long& done,
                      int wake_fd, int stall_ms) {
  std::vector<std::int16_t> wide;
  const std::int16_t* data = frames;
  if (d.channels > 1) {
    // With two channels, frame i fills wide[2i] and wide[2i + 1].
    wide.resize(static_cast<std::size_t>(count) * d.channels);
    for (long i = 0; i < count; ++i)
      for (unsigned c = 0; c < d.channels; ++c)
        wide[static_cast<std::size_t>(i) * d.channels + c] = frames[i];
    data = wide.data();
  }
  int stalls = 0;
  // The count is not reset here: entering with done at 300 of 480 writes only the last 180 frames.
  while (done < count) {
    const snd_pcm_sframes_t n =
        d.alsa->pcm_writei(d.pcm, data + static_cast<std::size_t>(done) * d.channels,
                           static_cast<snd_pcm_uframes_t>(count - done));
    if (n > 0) {
      done += n;
      // Only ready answers with no frame taken in between add up; the 101st ends the write.
      stalls = 0;
      continue;
    }
    if (n == -EPIPE || n == -ESTRPIPE) {  // ran dry or was suspended: start again
      if (d.alsa->pcm_prepare(d.pcm) < 0) return WriteEnd::failed;
      continue;
    }
    if (n != -EAGAIN && n != 0) return WriteEnd::failed;
    switch (wait_for_room(d, wake_fd, stall_ms)) {
      case Room::woken: return WriteEnd::woken;
      case Room::stalled: return WriteEnd::failed;
      case Room::ready:
        // A device that says it is ready but never takes a frame has stopped.
        if (++stalls > 100) return WriteEnd::failed;
        break;
    }
  }
  return WriteEnd::written;
}

void drop_frames(AlsaDevice& d) { d.alsa->pcm_drop(d.pcm); }

bool prepare_frames(AlsaDevice& d) { return d.alsa->pcm_prepare(d.pcm) >= 0; }

void close_alsa_device(AlsaDevice& d) {
  d.alsa->pcm_drop(d.pcm);
  d.alsa->pcm_close(d.pcm);
  d.pcm = nullptr;
}
