#!/usr/bin/env bash
# Sets up and passes the tests: installs the packages, builds twice (plain and with ASan+UBSan), runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBUSLINE_SANITIZE=ON -DBUSLINE_BENCH=OFF
cmake --build build-asan -j "$jobs"
# The scripted minute in a window plays in real time on software GL: under the sanitizers it measures the machine,
# not the code, and the plain build has already played it.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" \
  -E 'Window.PlaysAScriptedMinuteUnderXvfb'
