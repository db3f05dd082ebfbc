#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang (ASan and UBSan, optimized, assertions kept) and runs each for SECONDS (default 20),
# one after the other, starting from its seeds in fuzz/corpus/<target>/ when there are any.
# New inputs go to a scratch corpus, so the seeds in the tree stay as they are. Stops at the
# first finding (the crashing input is left in build-fuzz/findings/).
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQBL_BUILD_FUZZ=ON -DQBL_BUILD_TESTS=OFF \
  -DQBL_BUILD_TOOLS=OFF -DQBL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g' >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in build-fuzz/bin/fuzz_*; do targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  scratch=$(mktemp -d)
  seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds=("fuzz/corpus/$t")
  printf '%-12s ' "$t"
  if ! "build-fuzz/bin/fuzz_$t" -max_total_time="$seconds" -artifact_prefix=build-fuzz/findings/ \
      "$scratch" "${seeds[@]}" >"build-fuzz/findings/$t.log" 2>&1; then
    echo "FINDING (see build-fuzz/findings/$t.log)"
    tail -n 40 "build-fuzz/findings/$t.log"
    rm -rf "$scratch"
    exit 1
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' "build-fuzz/findings/$t.log" | tail -1 || echo done
  rm -rf "$scratch"
done
