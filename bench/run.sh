#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ (Release) and runs them all under the
# offscreen platform: the drawing, turn and marking benchmarks with their
# ratios, then the start-up of Plomix against a bare Qt program of the same
# shape, 31 runs each, medians of the time and of the peak resident memory.
# Arguments go to the Google Benchmark program (e.g. --benchmark_filter=Draw).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

ensure_packages "${PLOMIX_BUILD_PACKAGES[@]}" libbenchmark-dev time

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLOMIX_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target plomix-bench plomix-startup-floor plomix-startup-game >/dev/null

export LC_ALL=C QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$PWD/$build/xdg"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
echo "Cores (nproc): $(nproc)"
echo

# Repetitions in random order, so that a slow spell of the machine falls on
# all benchmarks alike rather than on one side of a ratio.
"$build/bench/plomix-bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"

# One start of a program: the launch time goes in for its report of the
# first paint; /usr/bin/time gives the peak resident memory, the script's own
# clock the whole run at microsecond resolution (time's is 10 ms).
runs=31
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
start_once() {
  local name=$1 program=$2 start end
  start=$EPOCHREALTIME
  PLOMIX_BENCH_LAUNCH=$start /usr/bin/time -v -o "$tmp/time" "$program" >"$tmp/out" 2>"$tmp/err" ||
    { echo "$program failed:" >&2; cat "$tmp/out" "$tmp/err" "$tmp/time" >&2; exit 1; }
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }' >>"$tmp/$name.total"
  awk '/^first-paint-ms/ { print $2 }' "$tmp/out" >>"$tmp/$name.paint"
  awk -F': ' '/Maximum resident set size/ { printf "%.1f\n", $2 / 1024 }' "$tmp/time" >>"$tmp/$name.rss"
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# A first start of each warms the file cache; then the two take turns, so
# that whatever else the machine does falls on both alike.
"$build/bench/plomix-startup-floor" >/dev/null 2>&1
"$build/bench/plomix-startup-game" >/dev/null 2>&1
for _ in $(seq "$runs"); do
  start_once floor "$build/bench/plomix-startup-floor"
  start_once game "$build/bench/plomix-startup-game"
done

echo
echo "Start-up, medians of $runs runs (floor: bare Qt window with four menus and a 372x372 area):"
printf '%-34s %10s %10s %8s %8s\n' measurement floor plomix ratio target
row() {
  local what=$1 kind=$2 unit=$3 target=$4 f g
  f=$(median "$tmp/floor.$kind")
  g=$(median "$tmp/game.$kind")
  awk -v w="$what" -v f="$f" -v g="$g" -v u="$unit" -v t="$target" 'BEGIN {
    r = g / f
    printf "%-34s %7.1f %s %7.1f %s %8.3f %8.2f   %s\n", w, f, u, g, u, r, t, (r <= t ? "met" : "MISSED")
  }'
}
row "launch to first board paint" paint ms 1.10
row "launch to exit (whole run)" total ms 1.10
row "peak resident memory" rss MB 1.15
