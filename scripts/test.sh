#!/usr/bin/env bash
# Sets up everything, builds, and runs every test: once in a normal build and
# once with AddressSanitizer and UndefinedBehaviorSanitizer; then every fuzz
# target of the data-file readers for a bounded time (ZEMLO_FUZZ_SECONDS,
# default 30; 0 leaves the fuzzing out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/build.sh build-sanitize -DZEMLO_SANITIZE=ON -DZEMLO_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fuzz_seconds=${ZEMLO_FUZZ_SECONDS:-30}
[ "$fuzz_seconds" -eq 0 ] || scripts/fuzz.sh build-fuzz "$fuzz_seconds"
