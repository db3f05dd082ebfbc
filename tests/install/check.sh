#!/usr/bin/env bash
# Installs the built library into a scratch prefix, then builds and runs a client twice: through
# find_package(qbl) and through pkg-config.
set -euo pipefail
build_dir=$1 source_dir=$2 cxx=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
cmake -S "$source_dir/tests/install/consumer" -B "$scratch/consumer" \
  -DCMAKE_PREFIX_PATH="$scratch/prefix" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
LD_LIBRARY_PATH="$scratch/prefix/lib:$scratch/prefix/lib64:${LD_LIBRARY_PATH:-}" \
  "$scratch/consumer/consumer"
libdir=$(dirname "$(find "$scratch/prefix" -name qbl.pc | head -n 1)")
PKG_CONFIG_PATH="$libdir" "$cxx" -std=c++20 "$source_dir/tests/install/consumer/main.cpp" \
  -o "$scratch/pc-consumer" $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs qbl)
LD_LIBRARY_PATH="$scratch/prefix/lib:$scratch/prefix/lib64:${LD_LIBRARY_PATH:-}" \
  "$scratch/pc-consumer"
test ! -e "$scratch/prefix/include/qbl/qblbase/scan_internal.h"
