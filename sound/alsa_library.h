#pragma once
// alsa-lib, loaded when the first sound is to play: the program starts without it, and
// runs on silently where it is not installed.
#include <alsa/asoundlib.h>

struct AlsaLibrary {
  decltype(&snd_pcm_open) pcm_open;
  decltype(&snd_pcm_close) pcm_close;
  decltype(&snd_pcm_nonblock) pcm_nonblock;
  decltype(&snd_pcm_hw_params_malloc) hw_params_malloc;
  decltype(&snd_pcm_hw_params_free) hw_params_free;
  decltype(&snd_pcm_hw_params_any) hw_params_any;
  decltype(&snd_pcm_hw_params_set_access) hw_params_set_access;
  decltype(&snd_pcm_hw_params_set_format) hw_params_set_format;
  decltype(&snd_pcm_hw_params_set_channels_near) hw_params_set_channels_near;
  decltype(&snd_pcm_hw_params_set_rate_resample) hw_params_set_rate_resample;
  decltype(&snd_pcm_hw_params_set_rate_near) hw_params_set_rate_near;
  decltype(&snd_pcm_hw_params_set_period_size_near) hw_params_set_period_size_near;
  decltype(&snd_pcm_hw_params_set_buffer_size_near) hw_params_set_buffer_size_near;
  decltype(&snd_pcm_hw_params) hw_params;
  decltype(&snd_pcm_sw_params_malloc) sw_params_malloc;
  decltype(&snd_pcm_sw_params_free) sw_params_free;
  decltype(&snd_pcm_sw_params_current) sw_params_current;
  decltype(&snd_pcm_sw_params_set_start_threshold) sw_params_set_start_threshold;
  decltype(&snd_pcm_sw_params_set_avail_min) sw_params_set_avail_min;
  decltype(&snd_pcm_sw_params) sw_params;
  decltype(&snd_pcm_prepare) pcm_prepare;
  decltype(&snd_pcm_drop) pcm_drop;
  decltype(&snd_pcm_writei) pcm_writei;
  decltype(&snd_pcm_poll_descriptors_count) poll_descriptors_count;
  decltype(&snd_pcm_poll_descriptors) poll_descriptors;
};

// The library with its error handler silenced, or nullptr when it cannot be loaded.
// Loads once; later calls return the same.
const AlsaLibrary* alsa_library();
