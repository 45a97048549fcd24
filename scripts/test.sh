#!/usr/bin/env bash
# Sets up and passes the tests: installs the packages, builds twice (plain and with ASan+UBSan), runs every test,
# then builds the fuzz targets with clang and runs each for a short while (docs/testing.md).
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
# Sanitizers exit with a code of their own: a test that expects 1 (a failed check) must not pass on a sanitizer error.
# The scripted minute in a window plays in real time on software GL, and the shuffled repeats run every suite again
# in one process, one test after another: under the sanitizers both measure the machine, not the code, and the
# plain build has already run them. Mesa's shader cache is off: on a machine whose cache is still empty its writer
# thread is busy as the game exits, and the leak check, which stops every thread to scan it, crashes on that thread.
ASAN_OPTIONS=detect_leaks=1:exitcode=86 UBSAN_OPTIONS=print_stacktrace=1:exitcode=87 MESA_SHADER_CACHE_DISABLE=true \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E 'Window.PlaysAScriptedMinuteUnderXvfb|ShuffledTwice'
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUSLINE_FUZZ=ON -DBUSLINE_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target busline_fuzzers
bash scripts/fuzz.sh 20
