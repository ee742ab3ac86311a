#!/usr/bin/env bash
# The kill-and-rerun test of ZEMLO36F: a period close is killed (SIGKILL,
# by the preload library) before each of its file operations in turn and
# then run again, every fourth time killed once more while it puts the files
# back; afterwards every file of the shop folder must equal those of a run
# that was never interrupted.
# Usage: crash_kill_test.sh ZEMLO36F KILL_AFTER_LIBRARY PTY_RUN SOURCE_DIR
set -euo pipefail
program=$1 shim=$2 pty_run=$3 source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Title, file check, the rename answer, the two result screens, the finish.
keys_close='  y      '
keys_day='  n      '

# Runs finalize in DIR with KEYS; with AT it is killed before its AT-th file
# operation. Sets rc to the exit code (137 when killed).
run() {
  local dir=$1 keys=$2 at=${3:-0}
  rc=0
  (cd "$dir" && TERM=xterm ZEMLO_PAUSE_PERCENT=0 ZEMLO_SOUND=off ZEMLO_PRINTER=none \
    "$pty_run" "$keys" "LD_PRELOAD=$shim" "ZEMLO_KILL_AFTER=$at" ASAN_OPTIONS=verify_asan_link_order=0 \
      -- "$program") || rc=$?
}
# As run, failing the test unless the run ends normally.
run_whole() {
  run "$@"
  [ "$rc" = 0 ] || { echo "FAIL: a whole run in $1 ended with $rc"; exit 1; }
}

# One journal line: kind, code, quantity, the three prices and the total.
item() { printf '%c%7s %9d %9s %9s %9s %11s%9d:%02d\r\n' "$1" "$2" "$3" "$4" "$5" "$5" "$6" 10 15; }
journal() {
  printf '* START   3 Feb 95          %d:05\r\n' "$1"
  item A "MILK1 " 3 0.60 0.99 2.97
  item B "BREAD " 1 1.10 2.35 2.35
  item @ "MILK1 " -1 -0.60 -0.99 -0.99
  printf '# Total*      4.33      0.00      0.00      0.56       4.33       5.00   0.67 \r\n'
  printf '$%7s %9d %9s %9s %9s %11s%9d:%02d\r\n' "CLEAN " 0 0.00 0.00 0.00 -"$2" 11 0
  printf '# Total*      0.00      0.00      0.00      0.00       0.00      -%s   0.00 \r\n' "$2"
}

# Two shops: the first close of a fresh shop, and a close that finds every
# file in place after a first close and a day since: the balance sheet, the
# day's blocks, the running totals and the archives of the same date.
fresh=$work/fresh
"$source/scripts/make-demo-shop.sh" "$fresh" >/dev/null
grep -q CLEAN "$fresh/PRICELST.EVC" || printf '$CLEAN  Cleaning                         0.00       0.00     0\r\n' >> "$fresh/PRICELST.EVC"
journal 9 12.50 > "$fresh/RESULT.EVC"
later=$work/later
cp -a "$fresh" "$later"
run_whole "$later" "$keys_close"
journal 11 7.50 > "$later/RESULT.EVC"
run_whole "$later" "$keys_day"
journal 13 2.00 > "$later/RESULT.EVC"

# One kill point of the shop START: the run killed before operation AT,
# every fourth time killed again while it recovers, then run whole. Writes
# "done" when the run has fewer operations than AT, "ok" or the difference.
check_point() {
  local start=$1 at=$2 dir=$work/run$2
  cp -a "$start" "$dir"
  run "$dir" "$keys_close" "$at"
  if [ "$rc" = 0 ]; then
    echo done > "$work/result$at"
  else
    [ $((at % 4)) = 0 ] && run "$dir" "$keys_close" $((at % 9 + 1))
    run "$dir" "$keys_close"
    if [ "$rc" = 0 ] && diff -r "$reference" "$dir" >/dev/null; then
      echo ok > "$work/result$at"
    else
      { echo "FAIL: killed before file operation $at (rerun exit $rc):"; diff -r "$reference" "$dir" | head -20; } \
        > "$work/result$at"
    fi
  fi
  rm -rf "$dir"
}

# Every kill point of the shop START, four at a time, until a run outlasts
# its point; the reference is the same close never interrupted.
failures=0
kill_everywhere() {
  local start=$1 points=0 at=0 finished=
  reference=$work/reference
  rm -rf "$reference"
  cp -a "$start" "$reference"
  run_whole "$reference" "$keys_close"
  [ -e "$reference/BALANCE.EVC" ] && [ ! -e "$reference/RESULT.EVC" ]
  while [ -z "$finished" ] && [ "$at" -lt 1000 ]; do
    for _ in 1 2 3 4; do
      at=$((at + 1))
      check_point "$start" "$at" &
    done
    wait
    for point in $(seq $((at - 3)) "$at"); do
      case $(head -1 "$work/result$point") in
        done) finished=yes ;;
        ok) points=$((points + 1)) ;;
        *) cat "$work/result$point"; failures=$((failures + 1)) ;;
      esac
    done
  done
  [ -n "$finished" ] || { echo "FAIL: the run never ended"; failures=$((failures + 1)); }
  echo "$(basename "$start"): killed before each of $points file operations"
}

kill_everywhere "$fresh"
kill_everywhere "$later"
echo "$failures failures"
[ "$failures" = 0 ]
