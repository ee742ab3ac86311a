#!/usr/bin/env bash
# The books in a database after a real day (tmux): with ZEMLO_DATABASE set,
# the register's day end runs zemlo-ledger after finalize, whose one-line
# outcome stays on the terminal and whose report shows the day. A database
# out of reach changes nothing: the day end finishes, the archive stays,
# and the next load brings it.
# Usage: ledger_e2e.sh BIN_DIR SOURCE_DIR [REPORT_FILE [CHART_PNG]]
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"
report_file=${3:-}
chart_png=${4:-}

shop="$work/shop"
books="sqlite:$work/books.db"
e2e_make_shop "$shop"

# Awaits each text and answers it with its keys ("text|key key ...").
answer_screens() {
  local step
  for step in "$@"; do
    # shellcheck disable=SC2086
    e2e_wait_for "${step%%|*}" && e2e_keys ${step#*|}
  done
}

# One sale: the salesperson key (at the prompt, or at the moving clock of
# the time between sales), then per article code and count; paid in cash.
sell() {
  local who=$1 cash=$2; shift 2
  answer_screens "${prompt:-Please enter your sales code.}|$who"
  while [ $# -gt 0 ]; do
    answer_screens "Please enter the article code|$1 Enter" "Press Y (or L,M,H discount)|Y" \
                   "Please enter how many items|$2 Enter"
    shift 2
  done
  answer_screens "Please enter the article code|F Enter" "Please enter C or Q or T.|C" \
                 "Please enter the amount received|$cash Enter"
}

day_end_with_finalize() {
  answer_screens "Type DAYEND or|DAYEND" "CASH IN TILL|Space" "F I N I S H|Y" "F I N A L I Z E|Space" \
                 "THE PROGRAM CHECKED THE FILES|Space" "D O N E|Space" "DAYBYDAY and SPERSON renamed|N" \
                 "results printed|N" "Daily RESULT of|Space" "Salesperson      Items sold|Space" "F I N I S H|Space"
}

echo "--- a day whose day end loads it into the books"
export ZEMLO_DATABASE=$books
e2e_start_register "$shop"
sell a 40 CANDLE 2 COFFEE 1
answer_screens "for next sale or type DAYEND|Enter"
prompt="Time >" sell b 5 MILK1 3
day_end_with_finalize
e2e_wait_exit "$shop" 0
e2e_check "outcome shown in one line" e2e_shown "1 archive loaded (6 records), 15 stock lines, into $books"
"$bin/zemlo-ledger" report > "$work/report.txt"
e2e_check "report shows the day" grep -qE "^2026-03-05  $(hostname) +2 +6 +0 +37.95 +0.00 +0.00 +4.94 +0.00 +37.95$" "$work/report.txt"
e2e_check "low coffee stock" grep -qF "COFFEE  Coffee beans 500 g      2        5" "$work/report.txt"
[ -n "$report_file" ] && cp "$work/report.txt" "$report_file"
[ -n "$chart_png" ] && "$bin/zemlo-ledger" chart --png "$chart_png"

echo "--- a day whose database is out of reach"
export ZEMLO_DATABASE="postgresql://clerk:s3cret@/books?host=$work/no-server"
E2E_DATE=2026-03-06 e2e_start_register "$shop"
sell a 20 CANDLE 1
day_end_with_finalize
e2e_wait_exit "$shop" 0
e2e_check "failure shown without the password" e2e_shown "cannot reach postgresql://clerk:***@/books"
e2e_check "archive kept" [ -f "$shop/RES26Mar.06" ]
ZEMLO_DATABASE=$books "$bin/zemlo-ledger" load "$shop" > "$work/load.txt"
e2e_check "the next load brings it" grep -qF "1 archive loaded (3 records)" "$work/load.txt"
e2e_finish
