#!/usr/bin/env bash
# The X tests on a busy machine: e2e_startup and tst_closing, in build/ and
# in build-asan/, run again and again (30 times unless told otherwise) while
# the whole sanitizer suite runs beside them in a loop at -j$(nproc). Prints
# each run's result and how many passed; exits non-zero if any run failed,
# or any round of the suite beside them.
#
# Usage: tests/soak.sh [RUNS], once ./test.sh has built both builds.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=${1:-30}
jobs=$(nproc)
for dir in build build-asan; do
  [ -f "$dir/CTestTestfile.cmake" ] || { echo "$dir/ is not built: run ./test.sh first" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/plomix-soak.XXXXXX")

# The load, in a session of its own so that it ends whole, with every test
# and X server it started. Each finished round leaves a line in rounds.
setsid bash -c '
  while :; do
    if ctest --test-dir build-asan -j"$1" >"$2/load-last.log" 2>&1; then echo passed >>"$2/rounds"
    else cp "$2/load-last.log" "$2/load-failed-$(date +%s).log"; echo failed >>"$2/rounds"; fi
  done' load "$jobs" "$work" &
load=$!
stop_load() {
  kill -TERM -- "-$load" 2>/dev/null
  wait "$load" 2>/dev/null
}
trap stop_load EXIT

started=$(date +%s)
passed=0
for (( run = 1; run <= runs; run++ )); do
  line="run $run of $runs:"
  ok=yes
  for dir in build build-asan; do
    log=$work/run-$run-$dir.log
    if ctest --test-dir "$dir" -R '^(e2e_startup|tst_closing)$' -j2 --output-on-failure >"$log" 2>&1; then
      line+=" $dir passed,"
      rm -f "$log"
    else
      line+=" $dir FAILED (see $log),"
      ok=no
    fi
  done
  [ "$ok" = yes ] && passed=$(( passed + 1 ))
  echo "${line%,} ($(( $(date +%s) - started )) s)"
done
elapsed=$(( $(date +%s) - started ))
stop_load
trap - EXIT

rounds=$(grep -c . "$work/rounds" 2>/dev/null)
load_failed=$(grep -c failed "$work/rounds" 2>/dev/null)
echo "the sanitizer suite ran ${rounds:-0} times beside them; ${load_failed:-0} of those failed"
echo "$passed of $runs passed in $(( elapsed / 60 )) min $(( elapsed % 60 )) s"
if [ "$passed" = "$runs" ] && [ "${load_failed:-0}" = 0 ]; then
  rm -rf "$work"
  exit 0
fi
echo "The logs of the failures are in $work" >&2
exit 1
