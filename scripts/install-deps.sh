#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test,
# skipping those already present. Runs apt-get as root or through sudo.
# The end-to-end tests drive the programs in tmux at a date set by
# faketime, watch their processes with ps (procps) and open the opening
# page's window under Xvfb (libx11-dev, xvfb); a CI configure fails where
# one is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config googletest libgtest-dev libbenchmark-dev
          libncurses-dev libsdl2-dev zlib1g-dev libhersheyfont-dev hershey-fonts-data
          libchafa-dev libx11-dev xvfb dpkg-dev tmux faketime procps clang libclang-rt-14-dev nano less
          libsqlite3-dev sqlite3 libpq-dev postgresql-15 libcsv-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
