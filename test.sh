#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
# Every build fails on a warning of the project's code.
#   1. the normal build and all its tests (unit, scenario, end-to-end);
#   2. the unit and scenario tests again under AddressSanitizer, LeakSanitizer and
#      UndefinedBehaviorSanitizer, stopping at the first report;
#   3. the sound thread's tests under ThreadSanitizer;
#   4. each fuzz target for a short while (ZAV_FUZZ_SECONDS, 15 by default), when clang
#      and its libFuzzer are installed.
set -euo pipefail
cd "$(dirname "$0")"
jobs="$(nproc)"
section() { echo "== $1 (at ${SECONDS} s)"; }
./tools/install-deps.sh test

section "build and all tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAV_WERROR=ON > /dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

section "unit and scenario tests under the sanitizers"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZAV_SANITIZE=ON -DZAV_WERROR=ON > /dev/null
cmake --build build-sanitize -j"$jobs" --target unit_tests sound_tests zav-units
(cd build-sanitize && ctest --output-on-failure -j"$jobs" -LE "e2e|fuzz")

section "the sound thread's tests under ThreadSanitizer"
export TSAN_OPTIONS=halt_on_error=1
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAV_TSAN=ON -DZAV_WERROR=ON > /dev/null
cmake --build build-tsan -j"$jobs" --target sound_tests
(cd build-tsan && ctest --output-on-failure -j"$jobs" -L sound)

section "fuzz targets"
probe="$(mktemp -d)"
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' > "$probe/probe.cpp"
if command -v clang++ > /dev/null &&
   clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2> /dev/null; then
  rm -rf "$probe"
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DZAV_FUZZ=ON -DZAV_WERROR=ON \
    -DZAV_FUZZ_SECONDS="${ZAV_FUZZ_SECONDS:-15}" > /dev/null
  cmake --build build-fuzz -j"$jobs" --target fuzz_targets
  # All at once: each runs for its time whatever the number of cores.
  (cd build-fuzz && ctest --output-on-failure -j16 -L fuzz)
else
  rm -rf "$probe"
  echo "clang++ with libFuzzer not found (Debian: clang and its libclang-rt-N-dev): fuzz targets skipped"
fi
section "all tests passed"
