#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library and the concurrency test with ThreadSanitizer in build-tsan (or $1) and runs
# the test: the functions documented as safe from several threads, called from several threads
# at once, must show no data race.
#   scripts/tsan.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-tsan}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQBL_WERROR=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" -DQBL_BUILD_TOOLS=OFF -DQBL_BUILD_BENCH=OFF \
  -DQBL_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$build_dir" --target test_threads -j "$(nproc)"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$build_dir/bin/test_threads"
