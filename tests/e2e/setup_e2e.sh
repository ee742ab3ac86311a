#!/usr/bin/env bash
# Runs the built setup program in a real terminal (tmux): Enter through every
# form of a new shop, the first serial port for the drawer, no sample docket,
# and a save; the saved file must be the defaults with that port.
# Usage: setup_e2e.sh BIN_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"

ff=$'\xff'
enters() { local i; for i in $(seq 1 "$1"); do e2e_keys Enter; done; }
# Enter through every form from the salespeople on, with the given digit on
# the cash drawer form, up to the sample docket question.
through_forms() {
  e2e_wait_for "S A L E S   P E R S O N   S E T U P"
  enters 10; e2e_keys N
  e2e_keys "$1" Space; enters 4; e2e_keys N
  enters 5; e2e_keys N
  e2e_keys Space; e2e_keys Space
  for n in 6 6 6 7 6; do enters "$n"; e2e_keys N; done
}

echo "--- setup of a new shop"
e2e_start "$work" "ZEMLO_PRINTER=$work/PRINTER.TXT $bin/ZEMSETUP"
e2e_wait_for "Press any key to continue" && e2e_keys Space
through_forms 1
e2e_keys N N N Y
sleep 1; e2e_keys Space
e2e_wait_exit "$work" 0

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

echo "--- an existing shop: the backup, a wide sample docket, no save"
shop="$work/shop"
e2e_make_shop "$shop"
cp "$shop/SHOPDATA.EVC" "$work/settings.before"
e2e_start "$shop" "ZEMLO_PRINTER=$shop/PRINTER.TXT $bin/ZEMSETUP"
e2e_wait_for "Press any key to continue"
e2e_check "backup written before the first key" [ -f "$shop/SHOPDATA.OLD" ]
e2e_keys Space
through_forms 0
e2e_keys Y; sleep 1; e2e_keys N N N
sleep 1; e2e_keys Space
e2e_wait_exit "$shop" 0
e2e_check "no save leaves the settings as they were" cmp -s "$work/settings.before" "$shop/SHOPDATA.EVC"
sample=$(
  printf '\r\n'
  printf '      THE DEMO CORNER SHOP%s\r\n' "$ff"
  printf '      12 High Street, Springfield%s\r\n' "$ff"
  printf '      Tel./Fax 555 0123%s\r\n' "$ff"
  printf '%s\r\n' "$ff"
  printf '%sArticle description             0 x      0.00       0.00\r\n' "$ff"
  printf '%s--------------------------------------------------------\r\n' "$ff"
  printf '%sSubtotal%s      $   0.00      +%sTax%s            $  0.00\r\n' "$ff" "$ff$ff$ff" "$ff" "$ff"
  printf -- '-Rounding%s       $  0.00      Total%s         $   0.00\r\n' "$ff$ff" "$ff$ff$ff"
  printf '%sCASH TENDER%s        $ 0.00\r\n' "$ff" "$ff$ff$ff"
  printf '%sCHEQUE TENDER%s        $ 0.00\r\n' "$ff" "$ff"
  printf '%sCREDIT TENDER%s        $ 0.00\r\n' "$ff" "$ff"
  printf '%sCHANGE%s        $ 0.00%s\r\n' "$ff" "$ff$ff$ff$ff$ff$ff$ff$ff" "$ff"
  printf '%sSERVED BY%s Anne      at Time Datetoday%s\r\n' "$ff" "$ff" "$ff"
  printf '      Thank you for your visit%s\r\n' "$ff"
  printf '      THE DEMO CORNER SHOP%s\r\n' "$ff"
  printf '      Please call again%s\r\n' "$ff"
  printf '\r\n\r\n\r\nx'
)
e2e_check "printer test line and wide sample docket" [ "$(cat "$shop/PRINTER.TXT"; printf x)" = "$sample" ]
e2e_finish
