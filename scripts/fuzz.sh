#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz side by side, each for SECONDS (default 20) on one core, from the seeds
# taken from content/ and tests/; fails when any of them finds a crash, a hang, a leak or undefined behaviour.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      targets: json wav animation scene script (default: all)
# Expects the fuzz build in build-fuzz (see docs/testing.md); new inputs it finds are kept in build-fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(json wav animation scene script)

seeds() {
  case "$1" in
    json) echo content/scenes content/prefabs content/anims tests/fuzz/seeds/scene ;;
    wav) echo content/sounds tests/fuzz/seeds/wav ;;
    animation) echo content/anims ;;
    scene) echo content/scenes tests/fuzz/seeds/scene ;;
    script) echo tests/scenarios tests/fuzz/seeds/script ;;
  esac
}
options() {
  case "$1" in
    wav) echo -max_len=4096 ;;  # a header and a few samples reach every branch; whole songs only slow it down
  esac
}

mkdir -p build-fuzz/logs
pids=()
for t in "${targets[@]}"; do
  exe=build-fuzz/tests/fuzz/fuzz_$t
  [ -x "$exe" ] || { echo "fuzz: $exe is missing; build it first (docs/testing.md)" >&2; exit 2; }
  mkdir -p "build-fuzz/corpus/$t"
  # shellcheck disable=SC2046
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/logs/$t-" $(options "$t") "build-fuzz/corpus/$t" $(seeds "$t") \
    >"build-fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: $t: $runs inputs in $seconds s, no fault"
  else
    failed=1
    echo "fuzz: $t found a fault (build-fuzz/logs/$t.log):" >&2
    tail -40 "build-fuzz/logs/$t.log" >&2
  fi
done
exit $failed
