#!/usr/bin/env bash
# The world tour: for both modes, the level scenes' road pieces in the chase and the door view and the driver's
# cab, one run a level (scripts/tour/levelN.script), pictures in out/tour/city and out/tour/desert; then the
# other three buses from behind and from their cabs (scripts/tour/buses.script) in out/tour/city/busN.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
busline=${BUSLINE:-build/busline}
extra=("$@")  # more options for every run (--content DIR, ...)
# tour OUT LOG SCRIPT RUN-OPTIONS...: one run of the game, its pictures in OUT and its log in OUT/LOG.
tour() {
  local out=$1 log=$2 script=$3
  shift 3
  mkdir -p "$out"
  "$busline" run "$@" --memory-prefs --script "$script" --screenshot-dir "$out" >"$out/$log" 2>&1 ||
    echo "tour: $script stopped early (see $out/$log)" >&2
}
for mode in city:GameScene desert:DesertScene; do
  for script in scripts/tour/level*.script; do
    level=$(basename "$script" .script)
    tour "out/tour/${mode%%:*}" "$level.log" "$script" "${extra[@]}" --scene "${mode#*:}" \
      --set-pref levelno=int:"${level#level}"
  done
done
for bus in 1 2 3; do
  tour "out/tour/city/bus$bus" run.log scripts/tour/buses.script "${extra[@]}" --scene GameScene \
    --set-pref levelno=int:1 --set-pref vehicle=int:"$bus"
done
echo "tour: pictures in $(pwd)/out/tour" >&2
