#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a built library into a scratch prefix, then builds and runs a client twice: through
# find_package(qbl) and through pkg-config (with --static for a static library).
#   check.sh BUILD_DIR SOURCE_DIR CXX [--static]
set -euo pipefail
build_dir=$1 source_dir=$2 cxx=$3 static=${4:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
cmake -S "$source_dir/tests/install/consumer" -B "$scratch/consumer" \
  -DCMAKE_PREFIX_PATH="$scratch/prefix" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
LD_LIBRARY_PATH="$scratch/prefix/lib:$scratch/prefix/lib64:${LD_LIBRARY_PATH:-}" \
  "$scratch/consumer/consumer"
# The graphical save dialog, when it was built: the component gtk of the package.
if [ -n "$(find "$scratch/prefix" -name qblGtkTargets.cmake)" ]; then
  cmake -S "$source_dir/tests/install/consumer_gtk" -B "$scratch/consumer_gtk" \
    -DCMAKE_PREFIX_PATH="$scratch/prefix" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
  cmake --build "$scratch/consumer_gtk" >/dev/null
  LD_LIBRARY_PATH="$scratch/prefix/lib:$scratch/prefix/lib64:${LD_LIBRARY_PATH:-}" \
    "$scratch/consumer_gtk/consumer_gtk"
fi
# The Qt component, when it was built: the component qt of the package.
if [ -n "$(find "$scratch/prefix" -name qblQtTargets.cmake)" ]; then
  cmake -S "$source_dir/tests/install/consumer_qt" -B "$scratch/consumer_qt" \
    -DCMAKE_PREFIX_PATH="$scratch/prefix" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
  cmake --build "$scratch/consumer_qt" >/dev/null
  LD_LIBRARY_PATH="$scratch/prefix/lib:$scratch/prefix/lib64:${LD_LIBRARY_PATH:-}" \
    "$scratch/consumer_qt/consumer_qt"
fi
libdir=$(dirname "$(find "$scratch/prefix" -name qbl.pc | head -n 1)")
pc_flags=(--cflags --libs)
[ "$static" = --static ] && pc_flags+=(--static)
PKG_CONFIG_PATH="$libdir" "$cxx" -std=c++20 "$source_dir/tests/install/consumer/main.cpp" \
  -o "$scratch/pc-consumer" $(PKG_CONFIG_PATH="$libdir" pkg-config "${pc_flags[@]}" qbl)
LD_LIBRARY_PATH="$scratch/prefix/lib:$scratch/prefix/lib64:${LD_LIBRARY_PATH:-}" \
  "$scratch/pc-consumer"
if [ "$static" = --static ]; then
  # Nothing of qbl may be left to load at run time.
  ! ldd "$scratch/consumer/consumer" "$scratch/pc-consumer" | grep -q libqbl
fi
# Internal headers are not installed.
test -z "$(find "$scratch/prefix/include" -name '*_internal.h')"
