#!/usr/bin/env bash
# Runs ZEMSTART with an X display (Xvfb): the page opens in a 640 x 480
# window that shows exactly the drawn page; Enter in the terminal ends it,
# and so does Enter in the window. Exit code 77 (skipped) without Xvfb.
# Usage: opening_window_e2e.sh BIN_DIR SOURCE_DIR TOOLS_DIR
command -v Xvfb > /dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"
tools=$(cd "$3" && pwd)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; e2e_cleanup' EXIT
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"
[ "$display" != ":" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

echo "--- the window shows the page; Enter in the terminal ends it"
e2e_start "$work" "ZEMLO_GRAPHICS=auto DISPLAY=$display $bin/ZEMSTART END"
e2e_check "a 640x480 window appeared" "$tools/x_window_shot" "$display" 640 480 "$work/window.png"
"$tools/opening_picture" END 479 "$work/expected.png"
e2e_check "the window holds the drawn page pixel for pixel" cmp -s "$work/window.png" "$work/expected.png"
e2e_keys Enter
e2e_wait_exit "$work" 0

echo "--- Enter in the window ends it too"
e2e_start "$work" "ZEMLO_GRAPHICS=auto DISPLAY=$display $bin/ZEMSTART SETUP"
e2e_check "the window takes Return" "$tools/x_window_shot" "$display" 640 480 "$work/setup.png" --press-return
"$tools/opening_picture" SETUP 479 "$work/expected.png"
e2e_check "with the setup subtitle" cmp -s "$work/setup.png" "$work/expected.png"
e2e_wait_exit "$work" 0

e2e_finish
