#!/usr/bin/env bash
# A sale cut short in a real terminal (tmux): the register is killed (kill
# -9) after two items of a sale, started again, and the sale is rung again;
# the day end runs finalize. The sale is counted once: the two items of the
# first try are set aside in RESULT.TRN at the start, with one line saying so.
# Usage: cut_short_sale_e2e.sh BIN_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"

shop="$work/shop"
e2e_make_shop "$shop"
# Two articles of the shop's own, with their stock lines as RECORD writes them.
printf ' %-6s %-26s %10s %10s %5s\r\n' PEN 'Pen, blue' 0.40 0.80 4 RULER 'Ruler 30 cm' 0.70 1.50 4 \
  >> "$shop/PRICELST.EVC"
printf ' %-6s%4s%8s%9s%10s%8s%21s\r\n' PEN 4 0 20 0 0.40 0.80 RULER 4 0 10 0 0.70 1.50 >> "$shop/SOLD.EVC"

# PEN x 2 and RULER x 1 at the article-code prompt.
ring_items() {
  e2e_wait_for "Please enter the article code" && e2e_keys PEN Enter
  e2e_wait_for "Press Y (or L,M,H discount)" && e2e_keys Y
  e2e_wait_for "Please enter how many items" && e2e_keys 2 Enter
  e2e_wait_for "Please enter the article code" && e2e_keys RULER Enter
  e2e_wait_for "Press Y (or L,M,H discount)" && e2e_keys Y
  e2e_wait_for "Please enter how many items" && e2e_keys 1 Enter
  e2e_wait_for "Please enter the article code"
}

# The process ids below the terminal's shell, the shell's own first.
pane_processes() {
  local pid=$1 child
  echo "$pid"
  for child in $(ps -o pid= --ppid "$pid"); do pane_processes "$child"; done
}

echo "--- the register killed after two items of a sale"
e2e_start_register "$shop" && e2e_keys a
ring_items
for _ in $(seq 1 50); do
  [ "$(grep -ac '^A ' "$shop/RESULT.EVC")" = 2 ] && break
  sleep 0.1
done
e2e_check "two item records written" [ "$(grep -ac '^A ' "$shop/RESULT.EVC")" = 2 ]
register=""
for pid in $(pane_processes "$(e2e_tmux display-message -p '#{pane_pid}')"); do
  [ "$(ps -o comm= -p "$pid")" = ZEMLO36 ] && register=$pid
done
e2e_check "register process found" [ -n "$register" ]
[ -n "$register" ] && kill -9 "$register"
# faketime, between the terminal and the register, ends with 1 when its child is killed.
e2e_wait_exit "$shop" 1
e2e_check "register gone" [ ! -e "/proc/$register" ]
cp "$shop/RESULT.EVC" "$work/cut.journal"

echo "--- started again: the unfinished sale is set aside, the sale rung again"
e2e_start "$shop" "ZEMLO_PRINTER=$shop/PRINTER.TXT faketime -f '@2026-03-05 09:12:00' $bin/ZEMLO36"
e2e_wait_for "Press any key to continue" && e2e_keys Space
e2e_wait_for "An unfinished sale of 2 items was set aside in RESULT.TRN" && e2e_keys Space
e2e_wait_for "NO cash register connected"
e2e_wait_for "Press any key to continue" && e2e_keys Space
e2e_wait_for "Please enter your sales code." && e2e_keys a
ring_items
e2e_keys F Enter
e2e_wait_for "Please enter C or Q or T." && e2e_keys C
e2e_wait_for "Please enter the amount received" && e2e_keys 10 Enter
e2e_day_end_with_finalize "$shop" N

e2e_check "the cut-short items in RESULT.TRN" cmp -s "$shop/RESULT.TRN" <(grep -a '^A ' "$work/cut.journal")
e2e_check "items sold 3" grep -qa '^#    3 ' "$shop/DAYBYDAY.EVC"
e2e_check "salesperson A 3 / 3.10" grep -qaF -- "A   Anne                3        3.10" "$shop/SPERSON.EVC"
stock() { awk -v code="$1" '$1 == code { print $3 "/" $4 }' "$shop/SOLD.EVC"; }
e2e_check "PEN: 2 sold, 18 in stock" [ "$(stock PEN)" = 2/18 ]
e2e_check "RULER: 1 sold, 9 in stock" [ "$(stock RULER)" = 1/9 ]
archive="$shop/RES26Mar.05"
e2e_check "archive holds one sale" [ "$(grep -ac '^A ' "$archive")" = 2 ]
e2e_finish
