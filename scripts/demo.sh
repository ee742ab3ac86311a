#!/usr/bin/env bash
# Sets up everything and runs the register on a demo shop in ./demo.
# The docket and reports go to demo/PRINTER.TXT.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only the programs the demo runs: the register, the opening page it shows
# and the finalize program it offers at the day end.
ZEMLO_TARGETS="ZEMLO36 ZEMSTART ZEMLO36F" scripts/build.sh build
[ -f demo/SHOPDATA.EVC ] || scripts/make-demo-shop.sh demo
cd demo
export ZEMLO_PRINTER="$PWD/PRINTER.TXT"
exec ../build/bin/ZEMLO36
