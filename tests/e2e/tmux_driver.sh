# Helpers for driving a program in a real terminal (tmux, 80x25) and reading
# its screen back. Sourced by the end-to-end test scripts, which start with
# e2e_begin "$@".

E2E_SOCKET="zemlo-e2e-$$"
E2E_FAILURES=0

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

# The start of a test script run as SCRIPT BIN_DIR SOURCE_DIR [...]: bin
# (the built programs) and src (the source tree) from the first two
# arguments, unset names and failures inside pipes taken as errors, a fresh
# work directory in $work, removed with the terminal server when the script
# ends, and the settings every program runs with: no sound, no pauses, and
# for the sanitizer build no link order check (faketime preloads its
# library first) and no leak check (the X libraries, for one, keep caches
# to the end of a program).
e2e_begin() {
  set -uo pipefail
  bin=$(cd "$1" && pwd)
  src=$(cd "$2" && pwd)
  work=$(mktemp -d)
  trap e2e_cleanup EXIT
  export ZEMLO_SOUND=off ZEMLO_PAUSE_PERCENT=0 ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0
}
e2e_cleanup() { e2e_tmux kill-server 2>/dev/null; rm -rf "$work"; }

# Starts a command in a fresh 80x25 terminal in the given directory; the
# command's exit code is written to DIR/exit.code when it ends, and the pane
# stays open so the last screen can still be read.
e2e_start() {
  local dir=$1; shift
  rm -f "$dir/exit.code" "$dir/terminal.log"
  e2e_tmux kill-server 2>/dev/null && sleep 0.5
  # The program starts after a moment, once everything it prints is being
  # recorded to terminal.log, so texts that show only briefly can be checked.
  e2e_tmux -f /dev/null new-session -d -x 80 -y 25 -c "$dir" \
    "sleep 0.5; env TERM=xterm-256color ZEMLO_GRAPHICS=text $*; echo \$? > '$dir/exit.code'; sleep 600"
  e2e_tmux set-option -g remain-on-exit on >/dev/null
  e2e_tmux pipe-pane -o "cat >> '$dir/terminal.log'"
  E2E_DIR=$dir
}

# True when the terminal output so far held the text (fixed string). The
# log is written by a second process after tmux has drawn the output, so it
# can lag behind the screen: a text is given up to 2 seconds to reach it.
e2e_printed() {
  local i
  for i in $(seq 1 20); do
    grep -qaF -- "$1" "$E2E_DIR/terminal.log" && return 0
    sleep 0.1
  done
  return 1
}

e2e_screen() { e2e_tmux capture-pane -p -J; }

# The opening page: the programs start ZEMSTART, which these tests run as
# text (ZEMLO_GRAPHICS=text, set above; a test may set another value). While
# waiting for something else, its text page is passed with Enter, and the
# driver waits (up to 5 seconds) until the caller's screen is back, so no
# second Enter reaches the caller.
E2E_OPENING_TEXT="This program does need a EGA screen or better."
e2e_pass_opening() {
  local screen=$1 awaited=${2:-} i
  [[ "$screen" == *"$E2E_OPENING_TEXT"* ]] || return 0
  [ -n "$awaited" ] && [[ "$screen" == *"$awaited"* ]] && return 0
  e2e_tmux send-keys Enter
  for i in $(seq 1 50); do
    sleep 0.1
    [[ "$(e2e_screen)" == *"$E2E_OPENING_TEXT"* ]] || return 0
  done
}

# True when the screen shows the text now (fixed string). Texts that stay on
# the screen are checked here: the terminal output draws only the cells that
# changed, so a line's text need not come as one run of bytes.
e2e_shown() { e2e_screen | grep -qF -- "$1"; }

# Waits until the screen shows the text (fixed string), up to 20 seconds.
e2e_wait_for() {
  local text=$1 i
  local screen
  for i in $(seq 1 200); do
    screen=$(e2e_screen)
    [[ "$screen" == *"$text"* ]] && return 0
    e2e_pass_opening "$screen" "$text"
    sleep 0.1
  done
  echo "FAIL: screen never showed: $text"; e2e_screen | sed 's/^/    | /'
  E2E_FAILURES=$((E2E_FAILURES + 1))
  return 1
}

# Waits for the program to end and checks its exit code.
e2e_wait_exit() {
  local dir=$1 expected=$2 i
  for i in $(seq 1 200); do
    [ -f "$dir/exit.code" ] && break
    e2e_pass_opening "$(e2e_screen)"
    sleep 0.1
  done
  local code
  code=$(cat "$dir/exit.code" 2>/dev/null || echo none)
  e2e_check "exit code $expected" [ "$code" = "$expected" ]
}

# True when the file holds the text as one run of bytes (lines included).
e2e_file_contains() { local bytes; bytes=$(tr -d '\000' < "$1"; echo x); [[ "$bytes" == *"$2"* ]]; }

e2e_keys() { e2e_tmux send-keys "$@"; sleep 0.3; }

e2e_check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; E2E_FAILURES=$((E2E_FAILURES + 1)); fi
}

e2e_finish() {
  e2e_tmux kill-server 2>/dev/null || true
  echo "e2e: $E2E_FAILURES failure(s)"
  [ "$E2E_FAILURES" -eq 0 ]
}

# A demo shop in the directory (scripts/make-demo-shop.sh).
e2e_make_shop() { "$src/scripts/make-demo-shop.sh" "$1" >/dev/null; }

# Starts the register in the shop directory at 9:07 on E2E_DATE (default
# 5 March 2026), printing to PRINTER.TXT there, and passes its start-up
# screens up to the salesperson prompt. Texts given after the directory are
# awaited on the port test screen as well, before its cash register line.
e2e_start_register() {
  local shop=$1 text; shift
  e2e_start "$shop" "ZEMLO_PRINTER=$shop/PRINTER.TXT faketime -f '@${E2E_DATE:-2026-03-05} 09:07:00' $bin/ZEMLO36"
  e2e_wait_for "Press any key to continue" && e2e_keys Space
  for text in "$@"; do e2e_wait_for "$text"; done
  e2e_wait_for "NO cash register connected"
  e2e_wait_for "Press any key to continue" && e2e_keys Space
  e2e_wait_for "Please enter your sales code."
}

# DAYEND at the register's transaction prompt, Y to finalize at its finish
# screen, then finalize through every screen with RENAME (Y or N) as the
# answer to renaming DAYBYDAY and SPERSON and nothing printed, up to the
# register's exit (code 0) in the shop folder SHOP.
# Usage: e2e_day_end_with_finalize SHOP RENAME
e2e_day_end_with_finalize() {
  local shop=$1 rename=$2
  e2e_wait_for "Type DAYEND or" && e2e_keys DAYEND
  e2e_wait_for "CASH IN TILL" && e2e_keys Space
  e2e_wait_for "F I N I S H" && e2e_keys Y
  e2e_wait_for "F I N A L I Z E" && e2e_keys Space
  e2e_wait_for "THE PROGRAM CHECKED THE FILES" && e2e_keys Space
  e2e_wait_for "D O N E" && e2e_keys Space
  e2e_wait_for "DAYBYDAY and SPERSON renamed" && e2e_keys "$rename"
  e2e_wait_for "results printed" && e2e_keys N
  e2e_wait_for "Daily RESULT of" && e2e_keys Space
  e2e_wait_for "Salesperson      Items sold" && e2e_keys Space
  e2e_wait_for "F I N I S H" && e2e_keys Space
  e2e_wait_exit "$shop" 0
}
