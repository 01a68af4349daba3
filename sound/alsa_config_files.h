#pragma once
// The configuration files alsa-lib reads for the user, looked at before it is loaded:
// alsa-lib reads them whole with no bound and blocks on a FIFO, so a device, a FIFO,
// a directory or an endless file in their place would hang the drill or grow its heap.
#include <cstddef>
#include <string>

// Where alsa-lib looks: what the environment says, as it reads it.
struct AlsaConfigPlaces {
  std::string config_path;      // ALSA_CONFIG_PATH: files apart by ':' or ' '
  std::string config_dir;       // ALSA_CONFIG_DIR: the system's files, if absolute
  std::string home;             // what "~" stands for
  std::string xdg_config_home;  // XDG_CONFIG_HOME
};

AlsaConfigPlaces alsa_config_places_from_environment();

// No configuration a machine really has comes near this.
constexpr std::size_t most_alsa_config_bytes = 1024 * 1024;

// The first file alsa-lib would read that is there but is not a regular file of at most
// most_alsa_config_bytes (or cannot be read whole), or empty when there is none: the
// files of config_path (or the system's alsa.conf), the user's .asoundrc and
// alsa/asoundrc, and what each of them includes (<NAME>) or has a load hook read
// (files [ ... ], a directory's ".conf" entries), as far as plain names go.
std::string unsafe_alsa_config_file(const AlsaConfigPlaces& places);

// The same for the environment of the program: false means alsa-lib must not be loaded
// and the timeline runs in silence.
bool alsa_config_is_safe();
