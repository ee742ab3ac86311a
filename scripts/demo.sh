#!/usr/bin/env bash
# Sets up everything and runs the register on a demo shop in ./demo.
# The docket and reports go to demo/PRINTER.TXT.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
[ -f demo/SHOPDATA.EVC ] || scripts/make-demo-shop.sh demo
cd demo
export ZEMLO_PRINTER="$PWD/PRINTER.TXT"
exec ../build/bin/ZEMLO36
