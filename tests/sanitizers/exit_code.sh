#!/bin/sh
# Runs the sanitizer probe ($1, with its fault $2) and passes when the sanitizer ended it with a code of its own:
# 0, 1 (a failed check) and 2 (bad input) belong to the game. Run under scripts/test.sh's ASAN_OPTIONS and
# UBSAN_OPTIONS, which set those codes.
"$1" "$2" 2>/dev/null
code=$?
case $code in
  0|1|2) echo "a $2 fault ended the run with $code, a code of the game's own; set exitcode= in ASAN_OPTIONS and UBSAN_OPTIONS (scripts/test.sh)" >&2
         exit 1 ;;
esac
exit 0
