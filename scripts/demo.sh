#!/usr/bin/env bash
# The headless demo: runs the first scene with a short script and prints the game's log.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
exec build/busline run --memory-prefs --seconds 5
