#!/usr/bin/env bash
# Runs the built setup program in a real terminal (tmux): Enter through every
# form of a new shop, the first serial port for the drawer, no sample docket,
# and a save; the saved file must be the defaults with that port.
# Usage: setup_e2e.sh BIN_DIR SOURCE_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
. "$src/tests/e2e/tmux_driver.sh"
work=$(mktemp -d)
trap 'e2e_tmux kill-server 2>/dev/null; rm -rf "$work"' EXIT
export ZEMLO_SOUND=off ZEMLO_PAUSE_PERCENT=0 ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0

enters() { local i; for i in $(seq 1 "$1"); do e2e_keys Enter; done; }

echo "--- setup of a new shop"
e2e_start "$work" "ZEMLO_PRINTER=$work/PRINTER.TXT $bin/ZEMSETUP"
e2e_wait_for "Press any key to continue" && e2e_keys Space
e2e_wait_for "S A L E S   P E R S O N   S E T U P"
enters 10; e2e_keys N
e2e_keys 1 Space; enters 4; e2e_keys N
enters 5; e2e_keys N
e2e_keys Space; e2e_keys Space
for n in 6 6 6 7 6; do enters "$n"; e2e_keys N; done
e2e_keys N N N Y
sleep 1; e2e_keys Space
e2e_wait_exit "$work" 0

ff=$'\xff'
expected=$(
  for _ in 1 2 3 4 5; do printf '%s%s        \r\n' "$ff" "$ff"; done
  printf 'SERIAL1\r\n$  N 40 0 0 0.00 0.00 0.00 0.00\r\n'
  for _ in $(seq 1 18); do printf '%s\r\n' "$ff"; done
  for w in 8 11 6 11; do printf "%${w}s%s\r\n" '' "$ff"; done
  for _ in $(seq 1 8); do printf '            %s%s%s\r\n' "$ff" "$ff" "$ff"; done
  printf '          %s\r\n' "$ff"
  echo x
)
actual=$(cat "$work/SHOPDATA.EVC"; echo x)
e2e_check "the defaults with the chosen port are saved" [ "$actual" = "$expected" ]
e2e_check "no backup without an earlier file" [ ! -e "$work/SHOPDATA.OLD" ]
e2e_finish
