#!/usr/bin/env bash
# Runs ZEMSTART in a real terminal (tmux): the page as a picture of block
# symbols drawn by chafa with the page's texts written over it, the text
# page when graphics are switched off, and the text page with both reasons
# where neither a window nor a terminal is.
# Usage: opening_e2e.sh BIN_DIR SOURCE_DIR
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"

echo "--- the picture inside the terminal"
e2e_start "$work" "ZEMLO_GRAPHICS=terminal $bin/ZEMSTART INSTALL"
e2e_wait_for "▐"
sleep 0.5
e2e_screen > "$work/picture.txt"
e2e_tmux capture-pane -p -e > "$work/picture.ans"
rows=$(LC_ALL=C.UTF-8 grep -cP '[\x{2580}-\x{259F}]' "$work/picture.txt")
e2e_check "the picture fills the terminal ($rows rows of symbols)" [ "$rows" -ge 20 ]
e2e_check "the picture is in colour" grep -q $'\e\\[[0-9;]*3[0-9;]*m' "$work/picture.ans"
# Block symbols carry no readable lettering: the page's texts are written
# over the picture as terminal text.
for text in "T h e" "Install program for" " Z E M L O 3.6 " "B y" "QUINTARO" " Press ENTER to continue: "; do
  e2e_check "the text \"$text\" reads on the page" grep -qF -- "$text" "$work/picture.txt"
done
e2e_keys Enter
e2e_wait_exit "$work" 0
no_picture() { ! e2e_screen | LC_ALL=C.UTF-8 grep -qP '[\x{2580}-\x{259F}]'; }
e2e_check "the terminal's own screen is back" no_picture

echo "--- graphics switched off: the text page"
e2e_start "$work" "$bin/ZEMSTART SETUP"
e2e_wait_for "GRAFICS ERROR : graphics switched off by ZEMLO_GRAPHICS=text"
e2e_wait_for "This program does need a EGA screen or better."
e2e_wait_for "Press  >ENTER<  to EXIT" && e2e_keys Enter
e2e_wait_exit "$work" 0

echo "--- neither a display nor a terminal"
env -u DISPLAY -u WAYLAND_DISPLAY -u ZEMLO_GRAPHICS "$bin/ZEMSTART" END < /dev/null > "$work/out.txt" 2>&1
e2e_check "ends with exit code 0" [ $? -eq 0 ]
e2e_check "says why there is no window" grep -q "^GRAFICS ERROR : no window: .*; no picture in the terminal: not a terminal$" "$work/out.txt"
e2e_check "the text page and nothing else" [ "$(sed -n '2,$p' "$work/out.txt")" = \
  "$(printf 'This program does need a EGA screen or better.\nPress  >ENTER<  to EXIT')" ]

e2e_finish
