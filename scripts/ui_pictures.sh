#!/usr/bin/env bash
# Pictures of every screen and dialog, rendered offscreen into out/ui: the tour from the splash to the level's
# dialogs at 1280x720 and 2560x1080, the driving screen at five sizes (laptop, 4:3, full HD, 21:9, portrait
# phone), the focus ring in the menus, the full map in the city and the desert, the stop aid, the result
# screen, a fail dialog's cause and the signal heads' lamps.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
out=out/ui
here=scripts/ui_pictures
mkdir -p "$out"
for size in 1280x720 2560x1080; do
  build/busline run --index 0 --memory-prefs --size "$size" --script "$here/tour.script" \
    --screenshot-dir "$out/tour_$size" >"$out/tour_$size.log"
done
for size in 1280x720 1024x768 1920x1080 2560x1080 800x1280; do
  build/busline run --scene GameScene --memory-prefs --set-pref levelno=int:1 --size "$size" \
    --script "$here/hud.script" --screenshot-dir "$out/hud_$size" >"$out/hud_$size.log"
done
build/busline run --index 0 --memory-prefs --script "$here/focus.script" --screenshot-dir "$out/focus" >"$out/focus.log"
build/busline run --scene GameScene --memory-prefs --set-pref levelno=int:4 --script "$here/map.script" \
  --screenshot-dir "$out/map_city" >"$out/map_city.log"
build/busline run --scene DesertScene --memory-prefs --set-pref levelno=int:5 --set-pref ModeNo=int:2 \
  --script "$here/map.script" --screenshot-dir "$out/map_desert" >"$out/map_desert.log"
# The stop aid on level 1 (setting off, near the pick-up, braking in its bay, standing in it), the result screen
# after the bot's win, and a fail dialog with its cause line.
build/busline run --scene GameScene --memory-prefs --set-pref levelno=int:1 --script "$here/stop_aid.script" \
  --screenshot-dir "$out/stop_aid" >"$out/stop_aid.log"
build/busline autoplay --mode 1 --level 1 --memory-prefs --script "$here/result.script" \
  --screenshot-dir "$out/result" >"$out/result.log"
build/busline run --scene GameScene --memory-prefs --set-pref levelno=int:1 --script "$here/fail_cause.script" \
  --screenshot-dir "$out/fail_cause" >"$out/fail_cause.log"
# The signal heads close up, each lamp lit once (the rig's scene, tests/scenarios/fixtures/signal_heads.json).
echo "after 0.2 screenshot signal_heads" | build/busline run --content build/tests/scenarios/rig --scene signal_heads \
  --memory-prefs --script - --screenshot-dir "$out/signals" >"$out/signals.log"
echo "ui pictures: $(pwd)/$out" >&2
