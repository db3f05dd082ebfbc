#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the allocation-failure sweep of tests/alloc in full: every allocation point of every
# operation, once and from that point on, in the sanitizer build (AddressSanitizer, with
# LeakSanitizer at exit) and in the plain one. Prints the rows of the table in
# docs/reliability.md.
#   scripts/failinject-alloc.sh [SCALE]     (default 1000: every point of the small inputs)
set -euo pipefail
cd "$(dirname "$0")/.."
scale=${1:-1000}
for dir in build-alloc build-alloc-asan; do
  sanitize=OFF
  [ "$dir" = build-alloc-asan ] && sanitize=ON
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQBL_SANITIZE="$sanitize" \
    -DQBL_BUILD_TOOLS=OFF -DQBL_BUILD_BENCH=OFF >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target test_alloc >/dev/null
  echo "== $dir"
  QBL_TEST_SCALE=$scale "$dir/bin/test_alloc" | grep -E '^\| |FAILED|PASSED'
done
