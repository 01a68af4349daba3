#!/usr/bin/env bash
# Builds and prints the performance figures: the terminal table, the sound table, memory,
# progress, the size of the lesson directory, editions.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$here/build" -j"$(nproc)" --target PALIMO NOTAS2 ZAV play_tune zav-units bare_curses answer_recording > /dev/null
python3 "$here/bench/terminal_bench.py" "$here/build" "$here/lessons"
echo
python3 "$here/bench/start_and_wait.py" "$here/build" "$here/lessons"
echo
python3 "$here/bench/sound.py" "$here/build"
echo && python3 "$here/bench/memory_bench.py" "$here/build"
echo && python3 "$here/bench/progress_bench.py" "$here/build" "$here/lessons"
echo && python3 "$here/bench/lesson_dir_bench.py" "$here/build" "$here/lessons"
echo && python3 "$here/bench/review_bench.py" "$here/build" "$here/lessons"
echo && python3 "$here/bench/editions_bench.py" "$here/build"
echo && python3 "$here/bench/stop_bench.py" "$here/build"
echo && python3 "$here/bench/speech.py" "$here/build"
