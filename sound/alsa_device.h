#pragma once
// ALSA's default PCM, opened directly (no device is probed or listed) and driven
// without blocking: every wait is a bounded poll that a wake-up descriptor can end.
#include <cstdint>
#include <optional>

#include "sound/alsa_library.h"

struct AlsaDevice {
  const AlsaLibrary* alsa;
  snd_pcm_t* pcm;
  double rate;
  unsigned channels;
  long period;  // frames
};

// The default PCM as 16-bit samples near 48 kHz with periods and buffer near the sizes
// given (frames), or nothing when there is no device, or it is busy or refuses the format.
// May block inside the library for as long as a sound server keeps it waiting.
std::optional<AlsaDevice> open_alsa_device(const AlsaLibrary& alsa, long period, long buffer);

enum class WriteEnd { written, woken, failed };

// Writes mono frames (copied to every channel), waiting for room at most stall_ms at
// a time; ends early when wake_fd becomes readable. `done` counts the frames written.
WriteEnd write_frames(AlsaDevice& device, const std::int16_t* frames, long count, long& done,
                      int wake_fd, int stall_ms);

// Drops what the device still holds, so nothing sounds on.
void drop_frames(AlsaDevice& device);
// Makes a dropped device ready to be written again.
bool prepare_frames(AlsaDevice& device);
void close_alsa_device(AlsaDevice& device);
