#!/bin/sh
# A scripted level in a real window under a virtual X display records its replay in the player's data folder;
# the replay then plays headless with --check and must match. Skipped (77) without xvfb-run.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing: skipped"; exit 77; }
exe=$1
home=$2
script=$3
rm -rf "$home" && mkdir -p "$home" || exit 1
XDG_DATA_HOME="$home" SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --script "$script" --size 960x540 >"$home/stdout" 2>"$home/stderr"
code=$?
cat "$home/stderr"
[ "$code" -eq 0 ] || { echo "busline exited with $code"; exit 1; }
set -- "$home"/busline/replays/*.blreplay
[ -f "$1" ] || { echo "the window kept no replay"; ls -R "$home"; exit 1; }
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$exe" replay "$1" --check >/dev/null || exit 1
