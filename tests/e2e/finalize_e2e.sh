#!/usr/bin/env bash
# A whole shop day in a real terminal (tmux): the register's day end with Y
# starts the finalize program, which runs to its finish screen; the journal
# is archived and deleted. A second day on the same date keeps the first
# archive whole.
# Usage: finalize_e2e.sh BIN_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"

shop="$work/shop"
e2e_make_shop "$shop"

# Keeps the finished day's journal in FILE, then the day end with Y and
# finalize through all its screens.
end_day_and_finalize() {
  e2e_wait_for "Type DAYEND or" && cp "$shop/RESULT.EVC" "$1" && e2e_keys DAYEND
  e2e_wait_for "CASH IN TILL" && e2e_keys Space
  e2e_wait_for "F I N I S H" && e2e_keys Y
  e2e_wait_for "F I N A L I Z E" && e2e_keys Space
  e2e_wait_for "THE PROGRAM CHECKED THE FILES"
  e2e_check "file check passed" e2e_printed "The file RESULT.EVC  is  >>   OK   <<"
  e2e_keys Space
  e2e_wait_for "D O N E" && e2e_keys Space
  e2e_wait_for "DAYBYDAY and SPERSON renamed" && e2e_keys N
  e2e_wait_for "results printed" && e2e_keys Y
  e2e_wait_for "align the paper" && e2e_keys Enter
  e2e_wait_for "Daily RESULT of" && e2e_keys Space
  e2e_wait_for "Salesperson      Items sold" && e2e_keys Space
  e2e_wait_for "F I N I S H" && e2e_keys Space
  e2e_wait_exit "$shop" 0
}

echo "--- a day with one sale, finalized from the register"
e2e_start_register "$shop" && e2e_keys a
e2e_wait_for "Please enter the article code" && e2e_keys CANDLE
e2e_wait_for "Press Y (or L,M,H discount)" && e2e_keys Y
e2e_wait_for "Please enter how many items" && e2e_keys 1 Enter
e2e_wait_for "Please enter the article code" && e2e_keys F Enter
e2e_wait_for "Please enter C or Q or T." && e2e_keys C
e2e_wait_for "Please enter the amount received" && e2e_keys 20 Enter
end_day_and_finalize "$work/first.journal"

archive="$shop/RES26Mar.05"
e2e_check "journal deleted" [ ! -e "$shop/RESULT.EVC" ]
e2e_check "journal archived whole" cmp -s "$archive" "$work/first.journal"
e2e_check "day's block in DAYBYDAY.EVC" grep -qaF -- "*   5 Mar 26           9:07    ***   5 Mar.26" "$shop/DAYBYDAY.EVC"
e2e_check "salesperson figures" grep -qaF -- "A   Anne                1       10.05" "$shop/SPERSON.EVC"
e2e_check "report printed" grep -qaF -- "   5 Mar.26   RESULTS FROM   5 Mar 26           9:07" "$shop/PRINTER.TXT"

echo "--- a second day on the same date"
e2e_start_register "$shop" && e2e_keys a
e2e_wait_for "Please enter the article code" && e2e_keys DRAWER
end_day_and_finalize "$work/second.journal"
e2e_check "first archive kept, second added" cmp -s "$archive" <(cat "$work/first.journal" "$work/second.journal")
e2e_check "two days in DAYBYDAY.EVC" [ "$(grep -ac '^#' "$shop/DAYBYDAY.EVC")" = 2 ]
e2e_check "totals carried on" grep -qaF -- "A   Anne                1       10.05" "$shop/SPERSON.EVC"
e2e_finish
