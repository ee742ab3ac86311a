#!/usr/bin/env bash
# Runs INSTALL in a real terminal (tmux) from a distribution folder made by
# `cmake --install`, started through its zemlo-install link: Enter makes
# ~/POS and copies every file; a second run finds the folder there, says so
# and asks again; Escape leaves without making anything.
# Usage: installer_e2e.sh BIN_DIR SOURCE_DIR BUILD_DIR
. "$(dirname "$0")/tmux_driver.sh"
e2e_begin "$@"
build=$(cd "$3" && pwd)

cmake --install "$build" --prefix "$work/prefix" > /dev/null || { echo "FAIL: cmake --install"; exit 1; }
dist="$work/prefix/lib/zemlo"
mkdir "$work/home"
listing() { (cd "$1" && find . | sort); }

echo "--- Enter at once: the default folder with every file"
e2e_start "$work" "HOME=$work/home $work/prefix/bin/zemlo-install"
e2e_wait_for "INSTALL  will create a new directory on your hard disk"
e2e_wait_for "lib/zemlo/"
e2e_wait_for "to the new directory     $work/home/POS"
e2e_check "ZEMSTART was shown with INSTALL" e2e_printed "GRAFICS ERROR : graphics switched off"
e2e_keys Enter
e2e_wait_for "Z E M L O 3.6  is now installed in the directory"
e2e_wait_for "$work/home/POS"
e2e_check "the make-directory message was shown" e2e_printed "was successful"
e2e_check "the same files" [ "$(listing "$dist")" = "$(listing "$work/home/POS")" ]
for file in "$dist"/*; do
  name=$(basename "$file")
  e2e_check "$name copied byte for byte" cmp -s "$file" "$work/home/POS/$name"
done
e2e_check "programs stay executable" [ -x "$work/home/POS/ZEMLO36" ] && [ -x "$work/home/POS/INSTALL" ]
e2e_check "data files are no programs" [ ! -x "$work/home/POS/SHOPDATA.EVC" ]
e2e_wait_for "Please press ENTER to finish" && e2e_keys Enter
e2e_wait_exit "$work" 0

echo "--- the folder exists: the failure message, the prompt again, then Escape"
before=$(listing "$work")
e2e_start "$work" "HOME=$work/home $dist/INSTALL"
e2e_wait_for "INSTALL  will create a new directory on your hard disk" && e2e_keys Enter
e2e_wait_for "was not successful"
e2e_wait_for "Choose a different directory name and try again"
e2e_wait_for "Press ENTER to proceed" && e2e_keys Enter
e2e_wait_for "Press  > ENTER < to accept  or  press  > ESC < to quit"
e2e_keys "$work/typed" Escape
e2e_wait_exit "$work" 0
e2e_check "nothing made" [ "$(listing "$work" | grep -v -e exit.code -e terminal.log)" = \
                            "$(echo "$before" | grep -v -e exit.code -e terminal.log)" ]

echo "--- a typed folder, as typed, with a Backspace"
e2e_start "$work" "HOME=$work/home $dist/INSTALL"
e2e_wait_for "INSTALL  will create a new directory on your hard disk"
e2e_keys "$work/Shop2x" BSpace Enter
e2e_wait_for "is now installed in the directory" && e2e_keys Enter
e2e_wait_exit "$work" 0
e2e_check "the typed folder holds the suite" [ -x "$work/Shop2/ZEMSTART" ]
e2e_check "no upper-cased or backspaced twin" [ ! -e "$work/SHOP2" ] && [ ! -e "$work/Shop2x" ]

e2e_finish
