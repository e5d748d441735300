#!/usr/bin/env bash
# Installs what is needed, checks the include directions between the folders,
# builds everything and runs every test:
#   1. the full build (Qt included) and its tests, windows offscreen, and the
#      Debian package made from it;
#   2. the plain C++ core again under AddressSanitizer + UndefinedBehaviorSanitizer;
#   3. each fuzz target for a short, bounded run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
echo "== include directions between the folders"
./scripts/check-includes

export QT_QPA_PLATFORM=offscreen
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
jobs=$(nproc)
# CI builds from a clean clone with an empty compiler cache: leave out the
# debug information there and keep the fuzz runs shorter, so a full run stays
# well inside its time.
build_type=RelWithDebInfo
fuzz_default=20
if [ "${CI:-}" = true ]; then
  build_type=Release
  fuzz_default=10
fi
phase() { echo "== $1 (at ${SECONDS}s)"; }

phase "build ($build_type)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build -j"$jobs"
phase "tests"
ctest --test-dir build --output-on-failure -j"$jobs"

phase "Debian package"
./scripts/check-package.sh build

phase "core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVT_WITH_QT=OFF -DVT_SANITIZE=ON -DVT_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

phase "fuzz targets (bounded runs)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DVT_WITH_QT=OFF -DVT_FUZZ=ON -DVT_TESTS=OFF -DVT_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
fuzz_seconds="${VT_FUZZ_SECONDS:-$fuzz_default}"
for f in build-fuzz/tests/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  echo "-- $name for ${fuzz_seconds}s"
  "$f" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 "$corpus" tests/fuzz/seeds/"${name#fuzz_}" 2>&1 | tail -n 2
done
echo "== all tests passed (in ${SECONDS}s)"
