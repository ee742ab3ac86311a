#!/usr/bin/env bash
# Runs the built register in a real terminal (tmux) and checks what a person
# sees and what lands in the files.
# Usage: register_e2e.sh BIN_DIR SOURCE_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
. "$src/tests/e2e/tmux_driver.sh"
work=$(mktemp -d)
trap 'e2e_tmux kill-server 2>/dev/null; rm -rf "$work"' EXIT
export ZEMLO_SOUND=off ZEMLO_PAUSE_PERCENT=0 ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0

echo "--- register in an empty directory"
mkdir "$work/empty"
e2e_start "$work/empty" "$bin/ZEMLO36"
e2e_wait_exit "$work/empty" 0
e2e_check "loading text shown" e2e_printed " Loading ZEMLO36, please switch printer on and wait."
e2e_wait_for "The file SHOPDATA.EVC is missing. Program stopped."

echo "--- a day with a drawer-only transaction"
shop="$work/shop"
"$src/scripts/make-demo-shop.sh" "$shop" >/dev/null
e2e_start "$shop" "ZEMLO_PRINTER=$shop/PRINTER.TXT faketime -f '@2026-03-05 09:07:00' $bin/ZEMLO36"
e2e_wait_for "Press any key to continue" && e2e_keys Space
e2e_wait_for "printer is ready"
e2e_wait_for "NO cash register connected"
e2e_wait_for "Press any key to continue" && e2e_keys Space
e2e_wait_for "Please enter your sales code." && e2e_keys a
e2e_wait_for "Please enter the article code" && e2e_keys DRAWER
e2e_wait_for "Type DAYEND or" && e2e_keys DAYEND
e2e_wait_for "TODAYS TAKINGS ARE"
e2e_wait_for "CASH IN TILL" && e2e_keys Space
e2e_wait_for "F I N I S H" && e2e_keys N
e2e_wait_exit "$shop" 0

start=$(head -n 1 "$shop/RESULT.EVC" | tr -d '\r')
e2e_check "start record" [ "$start" = "* START   5 Mar 26           9:07" ]
total=$(tail -n 1 "$shop/RESULT.EVC")
expected_total=$(printf '# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 \r')
e2e_check "drawer-only total record" [ "$total" = "$expected_total" ]
e2e_check "working price list removed" [ ! -e "$shop/PRICELST.\$\$\$" ]
e2e_check "printer test line" grep -qF -- "-------------------------------" "$shop/PRINTER.TXT"
e2e_check "takings printed" grep -qF -- " CASH IN TILL \$        0.00" "$shop/PRINTER.TXT"
e2e_finish
