#!/usr/bin/env bash
# Runs the register's side screens in a real terminal (tmux) on the demo
# shop: a return, a petty-cash payout, a new article sold with the low
# discount, and an article and an expense recorded and then sold and paid
# out in the same run. Checks the journal, the refund docket and the lines
# RECORD appends to the price list, its working copy and the stock file.
# Usage: side_screens_e2e.sh BIN_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"

# Text typed as it is (tmux would read some words as key names).
type_text() { e2e_tmux send-keys -l "$1"; sleep 0.3; }
# Waits for a prompt, then types the text and Enter.
answer() { e2e_wait_for "$1" && type_text "$2" && e2e_keys Enter; }
# Waits for a prompt, then types one key.
press() { e2e_wait_for "$1" && type_text "$2"; }
# Enter after a transaction; the key that stops the idle clock is the
# salesperson's.
next_transaction() { e2e_wait_for "Type DAYEND or" && e2e_keys Enter; press "Time >" a; }

shop="$work/shop"
e2e_make_shop "$shop"
e2e_start_register "$shop" && type_text a

echo "--- a return of a taxed candle, refunded in cash"
press "Please enter the article code" return
e2e_wait_for "RETURN SCREEN"
answer "Please enter article description." "Candle, white"
press "Please enter article code." CANDLE  # six characters end the field
answer "Please enter wholesale price" 0.55
answer "Please enter sale price" 10.05
press "Please enter \"Y\" or \"N\"." y
answer "Please enter how many items" 1
press "Please enter \"Y\" or \"N\"." n
press "Please enter C or Q or T" c
e2e_check "refund with tax" e2e_wait_for "CASH REFUND incl. TAX       \$  -11.55"

echo "--- a petty-cash payout"
next_transaction
answer "Please enter the article code" petty
answer "Please enter expense code" clean
answer "Please enter the amount of the expense" 12.50
press "Please enter \"Y\" or \"N\"." y
press "Please enter \"Y\" or \"N\"." n
e2e_check "total expense" e2e_wait_for "TOTAL EXPENSE           =      \$  -12.50"

echo "--- a new article with the low discount"
next_transaction
answer "Please enter the article code" new
answer "Please enter the article description." "Honey jar"
answer "Please enter the article code." honey
answer "Please enter wholesale price" 2
answer "Please enter sale price" 4
press "Please enter \"Y\" or \"N\"." l
answer "Please enter how many items" 1
answer "Please enter the article code" f
press "Please enter C or Q or T." c
answer "Please enter the amount received" 5

echo "--- an article and an expense recorded, then sold and paid out"
next_transaction
press "Please enter the article code" record
e2e_wait_for "RECORD TO PRICELIST FUNCTION"
answer "Please type the code for this article or expense." jam
answer "Please enter article description." "jam, strawberry"
answer "Please enter wholesale price" 1.50
answer "Please enter sale price" 3.20
answer "Please enter Min / Max stock number" 12
answer "Please enter the number of stock received" 24
press "For YES type" y
press "Please enter \"Y\" or \"N\"." y
press "Please type the code for this article or expense." flower
answer "Please enter article description." "flowers for the shop"
for field in "wholesale price" "sale price" "Min / Max stock number" "the number of stock received"; do
  answer "Please enter $field" 0
done
press "For YES type" e
press "Please enter \"Y\" or \"N\"." n
press "Please enter your sales code." a
line() { printf '%1s%-6s %-26s %10s %10s %5s' "$@"; }
stock() { printf '%1s%-6s%4s%8s%9s%10s%8s%21s\r\n' "$1" "$2" "$5" 0 "$6" 0 "$3" "$4"; }
jam=$(line ' ' JAM 'Jam, strawberry' 1.50 3.20 12)
flower=$(line '$' FLOWER 'Flowers for the shop' 0.00 0.00 0)
e2e_check "price list lines" [ "$(tail -n 2 "$shop/PRICELST.EVC")" = "$(printf '%s\r\n%s\r' "$jam" "$flower")" ]
e2e_check "working copy lines" \
  [ "$(tail -n 2 "$shop/PRICELST.\$\$\$")" = "$(printf '%s    24\r\n%s     0\r' "$jam" "$flower")" ]
e2e_check "stock file lines" \
  [ "$(tail -n 2 "$shop/SOLD.EVC"; echo x)" = "$(stock ' ' JAM 1.50 3.20 12 24; stock '$' FLOWER 0.00 0.00 0 0; echo x)" ]
answer "Please enter the article code" jam
press "Press Y (or L,M,H discount)" y
answer "Please enter how many items" 1
answer "Please enter the article code" f
press "Please enter C or Q or T." c
answer "Please enter the amount received" 4
next_transaction
answer "Please enter the article code" petty
press "Please enter expense code" flower
e2e_wait_for "Flowers for the shop"
answer "Please enter the amount of the expense" 3
press "Please enter \"Y\" or \"N\"." y
press "Please enter \"Y\" or \"N\"." n

e2e_wait_for "Type DAYEND or" && type_text DAYEND
e2e_wait_for "CASH IN TILL" && e2e_keys Space
e2e_wait_for "F I N I S H" && e2e_keys N
e2e_wait_exit "$shop" 0

# The journal after the start record; the minute may have moved on.
item() { printf '%s %-6s %9s %9s %9s %9s %11s        9:07\r\n' "$@"; }
total() { printf '# Total* %9s %9s %9s %9s %11s %11s %7s \r\n' "$@"; }
journal=$(
  item @ CANDLE -1 -0.55 -10.05 -10.05 -10.05
  total -11.55 0.00 0.00 -1.51 -11.55 0.00 0.00
  item '$' CLEAN 0 0.00 0.00 0.00 -12.50
  total 0.00 0.00 0.00 0.00 0.00 -12.50 0.00
  item A HONEY 1 2.00 4.00 3.80 3.80
  total 4.35 0.00 0.00 0.57 4.35 5.00 0.65
  item A JAM 1 1.50 3.20 3.20 3.20
  total 3.65 0.00 0.00 0.48 3.65 4.00 0.35
  item '$' FLOWER 0 0.00 0.00 0.00 -3.00
  total 0.00 0.00 0.00 0.00 0.00 -3.00 0.00
  echo x)
e2e_check "journal" [ "$(tail -n +2 "$shop/RESULT.EVC" | sed 's/ 9:0[0-9]\r$/ 9:07\r/'; echo x)" = "$journal" ]
e2e_check "takings: petty cash" e2e_printed "PETTYCASH     \$      -15.50"

ff=$'\xff'
refund_docket=$(
  printf '%-26s%4s  x %11s%11s\r\n' 'Candle, white' -1 '$  -10.05' '$  -10.05'
  printf '%s----------------------------------------------\r\n' "$ff"
  printf '%sSUBTOTAL%s     $  -10.05      TAX%s           $  -1.51%s\r\n' "$ff" "$ff$ff$ff" "$ff$ff$ff" "$ff"
  printf '%sROUNDING%s       $  0.01      TOTAL%s        $  -11.55%s\r\n' "$ff" "$ff$ff$ff" "$ff$ff$ff" "$ff"
  printf '%sCASH REFUND%s      %13s%s\r\n' "$ff" "$ff$ff$ff" '$  -11.55' "$ff"
)
e2e_check "refund docket" e2e_file_contains "$shop/PRINTER.TXT" "$refund_docket"
e2e_check "expense docket line" e2e_file_contains "$shop/PRINTER.TXT" \
  "$(printf '%-6s%31s%19s\r\n' CLEAN 'Cleaning materials        ' '$  -12.50')"
e2e_finish
