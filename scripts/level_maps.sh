#!/usr/bin/env bash
# Pictures of the full map of every level of a mode, rendered offscreen into out/levels/<mode>/levelN.png.
# Usage: scripts/level_maps.sh [desert|city] (default desert).
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
mode=${1:-desert}
case "$mode" in
  city) scene=GameScene no=1 ;;
  desert) scene=DesertScene no=2 ;;
  *) echo "usage: $0 [desert|city]" >&2; exit 2 ;;
esac
out=out/levels/$mode
mkdir -p "$out"
for level in 1 2 3 4 5 6 7 8 9 10; do
  build/busline run --scene "$scene" --memory-prefs --set-pref "levelno=int:$level" --set-pref "ModeNo=int:$no" \
    --script scripts/level_maps/map.script --screenshot-dir "$out/tmp" >"$out/level$level.log"
  mv "$out/tmp/map.png" "$out/level$level.png"
done
rmdir "$out/tmp"
echo "level maps: $(pwd)/$out" >&2
