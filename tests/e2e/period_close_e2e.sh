#!/usr/bin/env bash
# Two shop days in a real terminal (tmux), each with the register and then
# finalize started from its day end; the second day closes the period. Checks
# the stock figures, the period file, the balance sheet and that nothing of
# the crash protection is left behind.
# Usage: period_close_e2e.sh BIN_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"

shop="$work/shop"
e2e_make_shop "$shop"

# A day on DATE: Anne sells COUNT candles for cash, the day end answers Y
# and finalize runs through its screens with RENAME as the rename answer.
shop_day() {
  local date=$1 count=$2 rename=$3
  E2E_DATE=$date e2e_start_register "$shop" && e2e_keys a
  e2e_wait_for "Please enter the article code" && e2e_keys CANDLE
  e2e_wait_for "Press Y (or L,M,H discount)" && e2e_keys Y
  e2e_wait_for "Please enter how many items" && e2e_keys "$count" Enter
  e2e_wait_for "Please enter the article code" && e2e_keys F Enter
  e2e_wait_for "Please enter C or Q or T." && e2e_keys C
  e2e_wait_for "Please enter the amount received" && e2e_keys 100 Enter
  e2e_day_end_with_finalize "$shop" "$rename"
}

# The line of a code in SOLD.EVC, without its line end.
stock_line() { grep -a "^.$1" "$shop/SOLD.EVC" | tr -d '\r'; }

echo "--- day 1: two candles, no period close"
shop_day 2026-03-05 2 N
e2e_check "stock figures of the candle" \
  [ "$(stock_line CANDLE)" = " CANDLE   4       2       14         2    0.55      1.10  |   10.05      20.10" ]
e2e_check "expense line in finalize's form" \
  [ "$(stock_line CLEAN)" = "\$CLEAN    0       0        0         0    0.00         0  |       0          0" ]
e2e_check "one line per price list line" [ "$(wc -l < "$shop/SOLD.EVC")" = "$(wc -l < "$shop/PRICELST.EVC")" ]
e2e_check "no balance sheet yet" [ ! -e "$shop/BALANCE.EVC" ]

echo "--- day 2: one candle, the period closed"
shop_day 2026-03-06 1 Y
e2e_check "stock carried on" \
  [ "$(stock_line CANDLE)" = " CANDLE   4       1       13         3    0.55      0.55  |   10.05      10.05" ]
period="$shop/DAY26Mar.06"
e2e_check "day lines without their markers" [ "$(grep -ac "\*\*\*" "$period" || true)" = 0 ]
e2e_check "period from the first day to the second" \
  grep -qaF -- " TOTAL from    5 Mar 26          to    6 Mar 26         " "$period"
e2e_check "two day lines" [ "$(grep -ac 'Mar 26' "$period")" = 3 ]
e2e_check "DAYBYDAY.EVC closed" [ ! -e "$shop/DAYBYDAY.EVC" ]
e2e_check "SPERSON.EVC closed" [ ! -e "$shop/SPERSON.EVC" ]
e2e_check "salesperson archive" [ -e "$shop/SP26Mar.06" ]
e2e_check "balance sheet header" [ "$(head -1 "$shop/BALANCE.EVC" | tr -d '\r')" = "BAL-SHEET  Mar.26" ]
e2e_check "balance sheet cash row" [ "$(sed -n 2p "$shop/BALANCE.EVC" | cut -c1-6)" = CASHTO ]
e2e_check "balance sheet expense rows" \
  [ "$(grep -E '^(CLEAN|STAMPS|REPAIR) ' "$shop/BALANCE.EVC" | tr -d '\r')" = "$(printf 'CLEAN        0.00\nSTAMPS       0.00\nREPAIR       0.00')" ]
e2e_check "no crash marker left" [ ! -e "$shop/FINALIZE.RUN" ]
e2e_check "no copies left" [ ! -e "$shop/FINALIZE.BAK" ]
e2e_check "no SOLD.\$\$\$ left" [ ! -e "$shop/SOLD.\$\$\$" ]
e2e_check "no BALANCE.\$\$\$ left" [ ! -e "$shop/BALANCE.\$\$\$" ]
e2e_finish
