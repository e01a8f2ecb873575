#!/bin/sh
# Configures and builds build-asan: clang, Debug, AddressSanitizer + UndefinedBehaviorSanitizer, the tests and the
# libFuzzer harnesses of fuzz/. Used by scripts/test and scripts/checks/fuzz.sh; the second call finds it built.
set -eu
cd "$(dirname "$0")/.."
JOBS="${1:-$(nproc)}"
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLEAPLING_SANITIZE=ON -DLEAPLING_FUZZ=ON \
  -DLEAPLING_BENCH=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
