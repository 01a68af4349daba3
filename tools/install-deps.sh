#!/usr/bin/env bash
# Installs the Debian packages that are missing, by need:
#   install-deps.sh [run]   what building and running the programs needs (./zav.sh)
#   install-deps.sh test    that and what the tests, the benchmark and the package check
#                           need (./test.sh)
#   install-deps.sh --list run|test   prints the list, one name a line, installs nothing
# Names without a release in them, so the lists hold on each Debian release; the clang
# runtime follows the clang that is there.
set -euo pipefail

run_packages=(cmake g++ make pkg-config
  python3  # the build's check that every library calls only those below it
  libncurses-dev
  libasound2-dev  # the header of the sound library, loaded when a tone sounds
  libasound2-plugins  # sound through PulseAudio and PipeWire
  libespeak-ng-dev espeak-ng-data)  # speech: the header and the engine, and its voices

# The runtime of libFuzzer belongs to one clang: the one installed, or the release's own.
clang_runtime() {
  local major
  major="$(clang++ --version 2> /dev/null | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)"
  if [ -n "$major" ]; then echo "libclang-rt-$major-dev"; else echo "libclang-rt-dev"; fi
}

test_packages=(libgtest-dev libgmock-dev
  tmux dialog  # the end-to-end tests' terminal, and the start-up peer of the benchmark
  dpkg-dev file lintian man-db  # the Debian package: its dependencies, its check, its pages
  time  # GNU time: the peak memory figures of bench/
  clang-format  # the check that the code follows .clang-format
  clang "$(clang_runtime)")  # the fuzz targets

case "${1:-run}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  --list)
    case "${2:-}" in
      run) printf '%s\n' "${run_packages[@]}" ;;
      test) printf '%s\n' "${run_packages[@]}" "${test_packages[@]}" ;;
      *) echo "usage: $0 --list run|test" >&2; exit 2 ;;
    esac
    exit 0 ;;
  *) echo "usage: $0 [run|test] | --list run|test" >&2; exit 2 ;;
esac

# One query for all: a later run passes here in a few milliseconds.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '/ install ok installed$/ { print $1 }')" || true
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<< "$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" > /dev/null
fi
