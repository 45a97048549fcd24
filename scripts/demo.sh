#!/usr/bin/env bash
# The headless demo: the bot plays the first and the fifth city level (a level crossing), and the fourth desert
# level in the double decker with shadows on (its pictures in out/demo: chase view, its waits, door view at each
# stop, complete dialog); then a scripted tour of the menus, the level's camera views and the map, and a level
# failed at its first station, rendered offscreen into screenshots beside them. The game's own log of each run goes to a .log file there; the terminal gets the
# bot's summary lines. Last the world tour (scripts/tour.sh): every road piece of both modes in the chase and the door
# view, and the driver's cab, in out/tour.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
out=out/demo
mkdir -p "$out"
if build/busline autoplay --mode 1 --level 1 --memory-prefs --screenshot-dir "$out" >"$out/level1.log"; then
  echo "demo: the bot completed level 1" >&2
else
  echo "demo: the bot did not complete level 1 (see above)" >&2
fi
if build/busline autoplay --mode 1 --level 5 --memory-prefs --screenshot-dir "$out" >"$out/level5.log"; then
  echo "demo: the bot completed level 5, waiting for the train at its level crossing" >&2
else
  echo "demo: the bot did not complete level 5 (see above)" >&2
fi
if build/busline autoplay --mode 2 --level 4 --bus 2 --memory-prefs --set-pref shadows=int:1 --screenshot-dir "$out" \
  >"$out/desert_level4.log"; then
  echo "demo: the bot completed desert level 4 in the double decker" >&2
else
  echo "demo: the bot did not complete desert level 4 (see above)" >&2
fi
build/busline run --index 0 --memory-prefs --script scripts/demo.script --screenshot-dir "$out" >"$out/tour.log"
build/busline run --scene GameScene --memory-prefs --set-pref levelno=int:1 --script scripts/demo_fail.script \
  --screenshot-dir "$out" >"$out/fail.log"
echo "demo: screenshots of the journey are in $(pwd)/$out" >&2
scripts/tour.sh
