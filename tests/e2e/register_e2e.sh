#!/usr/bin/env bash
# Runs the built register in a real terminal (tmux) and checks what a person
# sees and what lands in the files.
# Usage: register_e2e.sh BIN_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"

echo "--- register in an empty directory"
mkdir "$work/empty"
e2e_start "$work/empty" "$bin/ZEMLO36"
e2e_wait_exit "$work/empty" 0
e2e_check "loading text shown" e2e_printed " Loading ZEMLO36, please switch printer on and wait."
e2e_wait_for "The file SHOPDATA.EVC is missing. Program stopped."

echo "--- a day with a drawer-only transaction"
shop="$work/shop"
e2e_make_shop "$shop"
e2e_start_register "$shop" "printer is ready"
# The working copy: each price list line filled to 65 columns, then its stock in 4.
working=$(sed 's/\r$//' "$shop/PRICELST.EVC" | paste -d'|' - <(sed 's/\r$//' "$shop/SOLD.EVC") |
          while IFS='|' read -r line stock; do
            set -- $stock; printf '%-65s%4s\r\n' "$line" "${4}"
          done; echo x)
e2e_check "working price list built" [ "$(cat "$shop/PRICELST.\$\$\$"; echo x)" = "$working" ]
# Too small a terminal asks to be enlarged; large enough again, the whole
# screen is back at once: frame, labels and prompt.
e2e_tmux set-option -g window-size manual
e2e_tmux resize-window -x 60 -y 20
e2e_wait_for "Enlarge the terminal to 80 x 25 (now 60 x 20)."
e2e_tmux resize-window -x 80 -y 25
e2e_wait_for "Please enter your sales code."
e2e_check "frame redrawn" e2e_shown "╚════════════════════════════════════════════════════════════════════════════╝"
e2e_check "labels redrawn" e2e_shown "Sales Person Code >                 The Total is >"
# Keys typed at once: the last one picks the salesperson.
e2e_keys ab
e2e_wait_for "Please enter the article code"
e2e_check "quick keys: the last one decides" e2e_shown "Sales Person Code >       B"
e2e_keys DRAWER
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

echo "--- a taxed sale paid by cheque, refused credit and cash"
shop="$work/sale"
e2e_make_shop "$shop"
e2e_start_register "$shop" && e2e_keys a
for _ in 1 2; do
  e2e_wait_for "Please enter the article code" && e2e_keys CANDLE
  e2e_wait_for "Press Y (or L,M,H discount)" && e2e_keys Y
  e2e_wait_for "Please enter how many items" && e2e_keys 1 Enter
done
e2e_wait_for "Please enter the article code" && e2e_keys F Enter
e2e_wait_for "TOTAL and TAX   = "
e2e_wait_for "Please enter C or Q or T." && e2e_keys Q
e2e_wait_for "Please enter the amount received" && e2e_keys 20.00 Enter
e2e_wait_for "S H O R T" && e2e_wait_for "Please enter C or Q or T." && e2e_keys T
e2e_wait_for "Please enter the amount received" && e2e_keys 5.00 Enter
e2e_wait_for "Payment is exceeding total"
e2e_wait_for "Please enter C or Q or T." && e2e_keys C
e2e_wait_for "Please enter the amount received" && e2e_keys 5.00 Enter
e2e_wait_for "Type DAYEND or"
e2e_check "sale paid" e2e_printed "*  O K  *"
e2e_keys DAYEND
e2e_wait_for "CASH IN TILL  \$        3.10"
e2e_check "takings: tax" e2e_printed "3.00"
e2e_keys Space
e2e_wait_for "F I N I S H" && e2e_keys N
e2e_wait_exit "$shop" 0

item=$(printf 'A CANDLE         1      0.55     10.05     10.05       10.05        9:07\r')
e2e_check "two item records" [ "$(grep -cxF -- "$item" "$shop/RESULT.EVC")" = 2 ]
total=$(printf '# Total*      3.10     20.00      0.00      3.00       23.10       25.00    1.90 \r')
e2e_check "sale total record" [ "$(tail -n 1 "$shop/RESULT.EVC")" = "$total" ]
e2e_check "takings printed" grep -qaF -- " CASH IN TILL \$        3.10" "$shop/PRINTER.TXT"
ff=$'\xff'
docket_end=$(
  printf '%s----------------------------------------------\r\n' "$ff"
  printf '%sSUBTOTAL%s      $  20.10      TAX%s            $  3.00%s\r\n' "$ff" "$ff$ff$ff" "$ff$ff$ff" "$ff"
  printf '%sROUNDING%s       $  0.00      TOTAL%s         $  23.10%s\r\n' "$ff" "$ff$ff$ff" "$ff$ff$ff" "$ff"
  printf '%sCREDIT TENDER%s            $  0.00%s\r\n' "$ff" "$ff" "$ff"
  printf '%sCHEQUE TENDER%s           $  20.00%s\r\n' "$ff" "$ff" "$ff"
  printf '%sCASH TENDER%s            $  5.00%s\r\n' "$ff" "$ff$ff$ff" "$ff"
  printf '%sCHANGE%s            $  1.90%s\r\n' "$ff" "$ff$ff$ff$ff$ff$ff$ff$ff" "$ff"
  printf '%sSERVED BY%sAnne      at 9:07  5Mar26%s\r\n' "$ff" "$ff" "$ff"
)
e2e_check "docket end" e2e_file_contains "$shop/PRINTER.TXT" "$docket_end"

echo "--- a small docket without tax, with rounding"
shop="$work/small"
e2e_make_shop "$shop"
sed -i '7s/.*/$  R 36 0 10 0.00 5.00 10.00 15.00\r/' "$shop/SHOPDATA.EVC"
printf ' %-6s %-26s %10s %10s %5s\r\n' TEST12 'Test article' 6.00 12.34 0 >> "$shop/PRICELST.EVC"
e2e_start_register "$shop" && e2e_keys a
e2e_wait_for "Please enter the article code" && e2e_keys TEST12
e2e_wait_for "Press Y (or L,M,H discount)" && e2e_keys Y
e2e_wait_for "Please enter how many items" && e2e_keys 1 Enter
e2e_wait_for "Please enter the article code" && e2e_keys F Enter
e2e_wait_for "Please enter C or Q or T." && e2e_keys C
e2e_wait_for "Please enter the amount received" && e2e_keys 20 Enter
e2e_wait_for "Type DAYEND or" && e2e_keys DAYEND
e2e_wait_for "CASH IN TILL"
e2e_check "takings: total before rounding" e2e_shown "TOTAL         \$       12.34"
e2e_check "takings: rounding" e2e_shown "ROUNDING      \$       -0.04"
e2e_keys Space
e2e_wait_for "F I N I S H" && e2e_keys N
e2e_wait_exit "$shop" 0
total=$(printf '# Total*     12.30      0.00      0.00      0.00       12.30       20.00    7.70 \r')
e2e_check "rounded sale total record" [ "$(tail -n 1 "$shop/RESULT.EVC")" = "$total" ]
small_docket=$(
  printf 'TEST12     1 x      12.34      12.34\r\n'
  printf '%s--------------------------\r\n' "$ff"
  printf '%s               TOTAL%s     $  12.34%s\r\n' "$ff" "$ff$ff$ff" "$ff"
  printf '%sROUNDI$  -0.04  TOTAL%s    $  12.30%s\r\n' "$ff" "$ff$ff$ff" "$ff"
  printf '%sCASH TENDER%s       $  20.00%s\r\n' "$ff" "$ff$ff$ff" "$ff"
  printf '%sCHANGE%s        $  7.70%s\r\n' "$ff" "$ff$ff$ff$ff$ff$ff$ff$ff" "$ff"
  printf '%sSERVED BY%sAnne       9:07  5Mar26%s\r\n' "$ff" "$ff" "$ff"
)
e2e_check "small docket" e2e_file_contains "$shop/PRINTER.TXT" "$small_docket"
e2e_finish
