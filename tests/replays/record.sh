#!/bin/sh
# Records the checked bot replays again (`cmake --build build --target replays`): run it when play changes on
# purpose, look at what the bot did (its summary lines), and commit the new files with the change.
# Usage: record.sh BUSLINE [DIR]  (DIR: where the replays live, default this script's folder)
set -e
exe=$1
dir=${2:-$(dirname "$0")}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# name mode level: one level of each mode, and the city's grand tour with traffic cars and a train.
while read -r name mode level; do
    "$exe" autoplay --mode "$mode" --level "$level" --memory-prefs --record "$dir/$name.blreplay" >/dev/null
done <<LEVELS
city_level1 1 1
desert_level1 2 1
city_level10_traffic_train 1 10
LEVELS
