#!/usr/bin/env bash
# Ctrl+Z in a child program of the register, in a real terminal (tmux): an
# interactive shell starts the register on the demo shop, LISTER opens the
# pager and Ctrl+Z is typed in it. The register must not stop and hand the
# terminal to the shell: the till is back on screen when the pager ends,
# and the shell has no stopped job. Once with the secure less the register
# starts by itself (which also shows the data files as text, not "<FF>"),
# once with a pager of the shop's own that does stop on Ctrl+Z (plain less),
# which the register continues.
# Usage: child_stop_e2e.sh BIN_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"

# The register started by an interactive shell in the shop, with the
# settings given; its process id goes to register.pid, so that the case can
# end it.
start_from_shell() {
  local shop=$1 settings=$2
  e2e_start "$shop" "bash --norc --noprofile -i"
  e2e_tmux send-keys -l "PS1='shell> '" && e2e_keys Enter
  e2e_wait_for "shell> " >/dev/null
  e2e_tmux send-keys -l "env $settings sh -c 'echo \$\$ > register.pid; exec $bin/ZEMLO36'"
  e2e_keys Enter
  e2e_wait_for "Press any key to continue" && e2e_keys Space
  e2e_wait_for "NO cash register connected"
  e2e_wait_for "Press any key to continue" && e2e_keys Space
  e2e_wait_for "Please enter your sales code." && e2e_tmux send-keys -l a
  e2e_wait_for "Please enter the article code"
}

# LISTER, Ctrl+Z in the pager, then q: the pager is still (or again) on
# screen, the till comes back, and once the register has been ended from
# outside the shell lists no stopped job.
stop_in_pager() {
  local what=$1
  e2e_tmux send-keys -l lister
  e2e_wait_for "THE DEMO CORNER SHOP"
  e2e_keys C-z
  sleep 1
  e2e_check "$what: the shell did not get the terminal" eval '! e2e_shown "Stopped"'
  e2e_check "$what: the pager is on screen" e2e_wait_for "THE DEMO CORNER SHOP"
  e2e_keys q
  e2e_check "$what: the till is back" e2e_wait_for "Please enter the article code"
  e2e_check "$what: the sale screen redrawn" e2e_shown "Sales Person Code >"
  kill "$(cat "$E2E_DIR/register.pid")"
  e2e_wait_for "shell> " >/dev/null
  e2e_tmux send-keys -l "jobs; echo jobs-listed" && e2e_keys Enter
  e2e_wait_for "jobs-listed" >/dev/null
  e2e_check "$what: no stopped job in the shell" eval '! e2e_shown "Stopped"'
}

shop="$work/shop"
e2e_make_shop "$shop"

echo "--- the register's own pager"
start_from_shell "$shop" "-u ZEMLO_PAGER"
e2e_tmux send-keys -l lister
e2e_wait_for "THE DEMO CORNER SHOP"
e2e_check "the data files shown as text" eval '! e2e_shown "<FF>"'
e2e_keys q
e2e_wait_for "Please enter the article code"
stop_in_pager "secure less"

echo "--- a shop's pager that stops on Ctrl+Z"
start_from_shell "$shop" "ZEMLO_PAGER='less -f'"
stop_in_pager "plain less"

e2e_finish
