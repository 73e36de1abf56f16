#!/usr/bin/env bash
# The move benchmark's instructions and first-level cache misses per move, whole and by kind (a drop that
# clears nothing, one that clears lines, the last piece of a tray, which also deals the next), counted by
# callgrind's cache model: unlike wall time they repeat to about 0.1 % however loaded the machine is.
# Usage: scripts/move-counts.sh [hud=1] [moves=300]   (needs valgrind and the release build of game_bench)
set -eu  # no pipefail: a reader that stops at its first match closes the pipe early
cd "$(dirname "$0")/.."
hud=${1:-1}
moves=${2:-300}
bench=build/release/bench/game_bench
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
[ -x "$bench" ] || { echo "no $bench: build the release preset first" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {  # collect point, label
  BP_WARM_MOVES=300 BP_MOVES=$moves valgrind --tool=callgrind --cache-sim=yes --D1=32768,8,64 \
    --LL=1048576,16,64 --toggle-collect="*$1*" --callgrind-out-file="$out/$1" "$bench" \
    --benchmark_filter="BM_Move/hud:$hud" >/dev/null 2>&1
  # The collect point's calls (on the line of its caller, just above its own) are the moves of that kind.
  local calls
  calls=$(callgrind_annotate --tree=caller "$out/$1" 2>/dev/null |
    awk -v f="$1(" 'index($0, "*  ") && index($0, f) { if (match(prev, /\([0-9]+x\)/)) print substr(prev, RSTART + 1, RLENGTH - 3); exit } { prev = $0 }')
  callgrind_annotate "$out/$1" 2>/dev/null | grep -m1 "PROGRAM TOTALS" | tr -d , |
    awk -v label="$2" -v n="${calls:-0}" '{ if (n == 0) { print label ": no moves"; exit }
      printf "%-9s %4d moves  %6d instructions  %4d I1 misses  %4d D1 misses per move\n",
             label, n, $1 / n, $7 / n, ($9 + $11) / n }'
}
count MeasuredRelease all >"$out/all.txt" &
count PlainRelease plain >"$out/plain.txt" &
count ClearingRelease clearing >"$out/clearing.txt" &
count DealingRelease dealing >"$out/dealing.txt" &
wait
cat "$out/all.txt" "$out/plain.txt" "$out/clearing.txt" "$out/dealing.txt"
