#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the static library (-DBUILD_SHARED_LIBS=OFF) in a scratch directory and checks that its
# installed form serves a client as the shared one does.
#   static.sh SOURCE_DIR CXX
set -euo pipefail
source_dir=$1 cxx=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$source_dir" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
  -DBUILD_SHARED_LIBS=OFF -DQBL_BUILD_TESTS=OFF -DQBL_BUILD_TOOLS=OFF -DQBL_BUILD_BENCH=OFF \
  >/dev/null
cmake --build "$scratch/build" -j "$(nproc)" >/dev/null
"$source_dir/tests/install/check.sh" "$scratch/build" "$source_dir" "$cxx" --static
