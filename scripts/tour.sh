#!/usr/bin/env bash
# The world tour: for both modes, the level scenes' road pieces in the chase and the door view and the driver's
# cab, one run a level (scripts/tour/levelN.script), pictures in out/tour/city and out/tour/desert.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
busline=${BUSLINE:-build/busline}
for mode in city:GameScene desert:DesertScene; do
  out=out/tour/${mode%%:*}
  mkdir -p "$out"
  for script in scripts/tour/level*.script; do
    level=$(basename "$script" .script)
    level=${level#level}
    "$busline" run "$@" --scene "${mode#*:}" --memory-prefs --set-pref levelno=int:"$level" --script "$script" \
      --screenshot-dir "$out" >"$out/level$level.log" 2>&1 || echo "tour: level $level of ${mode%%:*} stopped early (see $out/level$level.log)" >&2
  done
done
echo "tour: pictures in $(pwd)/out/tour" >&2
