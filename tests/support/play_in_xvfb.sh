#!/bin/sh
# The windowed game under a virtual X display: it opens a real window, plays from build index 0 for a few
# seconds (or the input script given third), quits cleanly with its saved keys on disk, its screenshot folder
# made in the pictures folder, and reports no error.
# Skipped (77) without xvfb-run.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing: skipped"; exit 77; }
exe=$1
home=$2
if [ -n "${3:-}" ]; then how="--script $3"; what="the script $(basename "$3")"; else how="--seconds 4"; what="4 s"; fi
rm -rf "$home" && mkdir -p "$home" || exit 1
# The X display, not the offscreen driver that headless runs force. Leak checks stay off here: the system's X,
# D-Bus and GL libraries keep allocations for the life of the process (our code's leaks are the in-process tests').
XDG_DATA_HOME="$home" XDG_PICTURES_DIR="$home/pictures" SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$exe" $how --size 960x540 >"$home/stdout" 2>"$home/stderr"
code=$?
cat "$home/stderr"
[ "$code" -eq 0 ] || { echo "busline exited with $code"; exit 1; }
grep -q "x11 window" "$home/stderr" || { echo "no X11 window was opened"; exit 1; }
! grep -q "^error:" "$home/stderr" || { echo "the game reported errors"; exit 1; }
[ -f "$home/busline/prefs.sqlite" ] || { echo "no saved-key store was written"; ls -R "$home"; exit 1; }
[ -d "$home/pictures/busline" ] || { echo "the first start made no screenshot folder in the pictures folder"; exit 1; }
echo "played $what in a window"
