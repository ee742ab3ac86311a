#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour
# sanitizers, libFuzzer) into DIR (default build-fuzz) and runs every target
# for SECONDS (default 30) on a scratch copy of its seed corpus, as many at
# once as there are cores. Fails when any target finds a crash, a leak, a
# time-out or a memory blow-up; the reproducer and the log stay in the
# scratch folder, whose name is printed. New inputs never go into fuzz/corpus.
# Usage: fuzz.sh [DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
seconds=${2:-30}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMLO_FUZZ=ON -DZEMLO_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$dir" --target fuzz_targets
bin=$(cd "$dir/bin" && pwd)
targets=()
for path in "$bin"/fuzz_*; do targets+=("$(basename "$path")"); done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets in $bin" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zemlo-fuzz-XXXXXX")
# The targets that work on files write and sync a few small files per
# input: in memory (/dev/shm) a sync costs nothing.
files=$scratch/files
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  files=$(mktemp -d /dev/shm/zemlo-fuzz-XXXXXX)
  trap 'rm -rf "$files"' EXIT
fi
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, scratch $scratch"

# One target: its corpus copied into the scratch folder, its own temporary
# folder (the targets that work on files make theirs there), its log and
# its exit status.
run_target() {
  local target=$1 work=$scratch/$1
  mkdir -p "$work/corpus" "$files/$target"
  cp fuzz/corpus/"${target#fuzz_}"/* "$work/corpus"/ 2>/dev/null || true
  local status=0
  (cd "$work" && TMPDIR=$files/$target \
     ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 corpus >log 2>&1) || status=$?
  echo "$status" >"$work/status"
}

# ZEMLO_FUZZ_JOBS limits the targets run at once on a shared machine.
jobs=${ZEMLO_FUZZ_JOBS:-$(nproc)}
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_target "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  status=FAILED
  [ "$(cat "$scratch/$target/status" 2>/dev/null)" = 0 ] && status=ok
  [ "$status" = ok ] || failed=1
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target/log" | tail -1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$scratch/$target/log" | tail -1)
  printf 'fuzz: %-34s %-6s %10s runs in %s s\n' "$target" "$status" "${runs:-?}" "${time:-?}"
  if [ "$status" = FAILED ]; then
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$scratch/$target/log" | head -20 || true
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: FAILED; logs and reproducers in $scratch" >&2
  exit 1
fi
rm -rf "$scratch"
echo "fuzz: all targets ran clean"
