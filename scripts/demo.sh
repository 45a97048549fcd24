#!/usr/bin/env bash
# The headless demo: the bot plays the first city level (its log on stdout), then a scripted tour of the menus
# and the level is rendered offscreen into screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
out=out/demo
mkdir -p "$out"
if build/busline autoplay --mode 1 --level 1 --memory-prefs; then
  echo "demo: the bot completed level 1" >&2
else
  echo "demo: the bot did not complete level 1 (see above)" >&2
fi
build/busline run --index 0 --memory-prefs --script scripts/demo.script --screenshot-dir "$out" >/dev/null
echo "demo: screenshots of the journey are in $(pwd)/$out" >&2
