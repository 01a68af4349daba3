#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when missing.
set -euo pipefail
packages=(cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev
  libasound2-dev libasound2-plugins tmux python3 dialog
  dpkg-dev file  # the Debian package: its run-time dependencies
  time  # GNU time: the peak memory figures of bench/
  libespeak-ng-dev espeak-ng-data  # speech: the header, and the voices loaded at run time
  clang libclang-rt-14-dev)  # clang and its libFuzzer: the fuzz targets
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
