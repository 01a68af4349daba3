/*
 * Finds alsa-lib's functions at run time and keeps their addresses in one table for the whole
 * process. The first call of alsa_library runs load, which checks the configuration files before
 * it opens the library, then fills the table through bind. If one of these steps fails, the caller
 * gets nullptr.
 */
#include "sound/alsa_library.h"

#include <dlfcn.h>

#include "sound/alsa_config_files.h"

namespace {

void quiet(const char*, int, const char*, int, const char*, ...) {}

// F is deduced from the pointer being filled, so the address takes the signature declared in
// ALSA's own header.
template <typename F>
bool bind(void* lib, F& f, const char* name) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

const AlsaLibrary* load() {
  if (!alsa_config_is_safe()) return nullptr;
  // RTLD_NOW resolves the library's undefined functions here, so one that is lacking fails the
  // load and not a later call.
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return nullptr;
  static AlsaLibrary a;
  decltype(&snd_lib_error_set_handler) set_handler;
  // Stops at the first name not found; the half-filled table is then never handed out.
  const bool all =
      bind(lib, set_handler, "snd_lib_error_set_handler") &&
      bind(lib, a.pcm_open, "snd_pcm_open") && bind(lib, a.pcm_close, "snd_pcm_close") &&
      bind(lib, a.pcm_nonblock, "snd_pcm_nonblock") &&
      bind(lib, a.hw_params_malloc, "snd_pcm_hw_params_malloc") &&
      bind(lib, a.hw_params_free, "snd_pcm_hw_params_free") &&
      bind(lib, a.hw_params_any, "snd_pcm_hw_params_any") &&
      bind(lib, a.hw_params_set_access, "snd_pcm_hw_params_set_access") &&
      bind(lib, a.hw_params_set_format, "snd_pcm_hw_params_set_format") &&
      bind(lib, a.hw_params_set_channels_near, "snd_pcm_hw_params_set_channels_near") &&
      bind(lib, a.hw_params_set_rate_resample, "snd_pcm_hw_params_set_rate_resample") &&
      bind(lib, a.hw_params_set_rate_near, "snd_pcm_hw_params_set_rate_near") &&
      bind(lib, a.hw_params_set_period_size_near, "snd_pcm_hw_params_set_period_size_near") &&
      bind(lib, a.hw_params_set_buffer_size_near, "snd_pcm_hw_params_set_buffer_size_near") &&
      bind(lib, a.hw_params, "snd_pcm_hw_params") &&
      bind(lib, a.sw_params_malloc, "snd_pcm_sw_params_malloc") &&
      bind(lib, a.sw_params_free, "snd_pcm_sw_params_free") &&
      bind(lib, a.sw_params_current, "snd_pcm_sw_params_current") &&
      bind(lib, a.sw_params_set_start_threshold, "snd_pcm_sw_params_set_start_threshold") &&
      bind(lib, a.sw_params_set_avail_min, "snd_pcm_sw_params_set_avail_min") &&
      bind(lib, a.sw_params, "snd_pcm_sw_params") && bind(lib, a.pcm_prepare, "snd_pcm_prepare") &&
      bind(lib, a.pcm_drop, "snd_pcm_drop") && bind(lib, a.pcm_writei, "snd_pcm_writei") &&
      bind(lib, a.poll_descriptors_count, "snd_pcm_poll_descriptors_count") &&
      bind(lib, a.poll_descriptors, "snd_pcm_poll_descriptors");
  if (!all) {
    dlclose(lib);
    return nullptr;
  }
  // Its messages would land on the screen's log or nowhere; either way, none.
  set_handler(quiet);
  // The library stays open from here on, since the table points into it.
  return &a;
}

}  // namespace

const AlsaLibrary* alsa_library() {
  // Initialised once even if threads arrive together; a nullptr is kept too, so a failed load is
  // not tried again.
  static const AlsaLibrary* lib = load();
  return lib;
}
