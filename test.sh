#!/usr/bin/env bash
# Installs what is needed, checks the include directions between the folders,
# builds everything and runs every test:
#   1. the full build (Qt included) and its tests, windows offscreen, and the
#      Debian package made from it;
#   2. one clang build of the plain C++ core under AddressSanitizer +
#      UndefinedBehaviorSanitizer with the fuzzer's coverage: its tests run
#      there, and each fuzz target, linked from the same objects, gets a
#      short, bounded run.
# Each phase says when it starts; the last line gives every phase's wall time
# and the CPU time of the commands it ran.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
echo "== include directions between the folders"
./scripts/check-includes
echo "== formatting (.clang-format)"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

export QT_QPA_PLATFORM=offscreen
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
# Lets the compiler cache keep the objects made with the tests' precompiled header.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
jobs=$(nproc)
# The main build leaves out the debug information (most of a cold build's
# time otherwise) at the optimisation the benchmarks are read at;
# VT_BUILD_TYPE=RelWithDebInfo brings it back. CI keeps the fuzz runs shorter.
build_type="${VT_BUILD_TYPE:-Release}"
fuzz_default=20
if [ "${CI:-}" = true ]; then
  fuzz_default=10
fi

phases=()
phase_wall=()
phase_cpu=()
# CPU seconds (user + system) of every command this script has waited for,
# into cpu_now. `times` must run in this shell, not in a command
# substitution's subshell, so it goes through a file.
cpu_file=$(mktemp)
trap 'rm -f "$cpu_file"' EXIT
cpu_now=0
read_cpu() {
  times >"$cpu_file"
  cpu_now=$(awk 'NR == 2 {
    n = 0
    for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); n += p[1] * 60 + p[2] }
    printf "%d", n }' "$cpu_file")
}
phase() {
  read_cpu
  phases+=("$1")
  phase_wall+=("$SECONDS")
  phase_cpu+=("$cpu_now")
  echo "== $1 (at ${SECONDS}s)"
}
summary() {
  local i end cpu line=""
  read_cpu
  for i in "${!phases[@]}"; do
    end=${phase_wall[i + 1]:-$SECONDS}
    cpu=${phase_cpu[i + 1]:-$cpu_now}
    line+="${phases[i]%% (*} $((end - phase_wall[i]))s (CPU $((cpu - phase_cpu[i]))s); "
  done
  echo "== phase durations: ${line}total ${SECONDS}s"
}

phase "build ($build_type)"
# The unity build and the tests' shared precompiled header parse the common
# headers once rather than once a file; the benchmarks are not run here, so
# they are built on request only (cmake --build build --target bench_print).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DVT_UNITY=ON -DVT_TEST_PCH=ON -DVT_BENCH_ALL=OFF >/dev/null
cmake --build build -j"$jobs"
phase "tests"
ctest --test-dir build --output-on-failure -j"$jobs"

phase "Debian package"
./scripts/check-package.sh build

phase "sanitizer and fuzz build (clang)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DVT_WITH_QT=OFF -DVT_SANITIZE=ON -DVT_FUZZ=ON -DVT_BENCH=OFF -DVT_UNITY=ON >/dev/null
cmake --build build-asan -j"$jobs"

phase "core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

phase "fuzz targets (bounded runs)"
fuzz_seconds="${VT_FUZZ_SECONDS:-$fuzz_default}"
# Each fuzzer uses one core, so they run side by side, one per core; each
# one's closing lines are printed when it ends (its whole report if it found
# something).
fuzz_one() {
  local f=$1 name log
  name=$(basename "$f")
  log="build-asan/corpus/$name.log"
  mkdir -p "build-asan/corpus/$name"
  if "$f" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 "build-asan/corpus/$name" \
    tests/fuzz/seeds/"${name#fuzz_}" >"$log" 2>&1; then
    echo "-- $name for ${fuzz_seconds}s"
    tail -n 2 "$log"
  else
    echo "-- $name for ${fuzz_seconds}s FAILED"
    tail -n 60 "$log"
    return 1
  fi
}
fuzz_failed=0
running=0
for f in build-asan/tests/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  if [ "$running" -ge "$jobs" ]; then
    wait -n || fuzz_failed=1
    running=$((running - 1))
  fi
  fuzz_one "$f" &
  running=$((running + 1))
done
for ((; running > 0; running--)); do
  wait -n || fuzz_failed=1
done
[ "$fuzz_failed" = 0 ] || { echo "a fuzz target failed"; exit 1; }
summary
echo "== all tests passed (in ${SECONDS}s)"
