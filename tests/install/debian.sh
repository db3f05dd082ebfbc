#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages from debian/ with Debian's own tools, as a maintainer does, checks
# them with lintian (no error allowed), and has a client built against them unpacked into a
# scratch root (dpkg -x, no root install): the library through find_package and pkg-config, and
# the Qt component when its package was built.
#   debian.sh SOURCE_DIR CXX
set -euo pipefail
source_dir=$1 cxx=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
tree=$scratch/qbl-$version
mkdir "$tree"
# The committed sources only (no build trees, nothing untracked).
git -C "$source_dir" ls-files -z | (cd "$source_dir" && xargs -0 cp --parents -t "$tree")
(cd "$tree" && dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$scratch/build.log" 2>&1 ||
  { tail -n 60 "$scratch/build.log"; exit 1; }
changes=("$scratch"/qbl_"$version"_*.changes)
lintian --fail-on error "${changes[0]}"

root=$scratch/root
for deb in "$scratch"/*.deb; do
  case $deb in *-dbgsym_*) continue ;; esac
  dpkg -x "$deb" "$root"
done
libdir=$(dirname "$(find "$root/usr" -name qbl.pc)")
run() { LD_LIBRARY_PATH="$(dirname "$libdir"):$libdir" "$@"; }
for consumer in consumer consumer_qt; do
  cmake -S "$source_dir/tests/install/$consumer" -B "$scratch/$consumer" \
    -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
  cmake --build "$scratch/$consumer" >/dev/null
  run "$scratch/$consumer/$consumer"
done
PKG_CONFIG_PATH="$libdir" "$cxx" -std=c++20 "$source_dir/tests/install/consumer/main.cpp" \
  -o "$scratch/pc-consumer" $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs qbl)
run "$scratch/pc-consumer"
[ "$(run "$root/usr/bin/qbl" --version)" = "qbl $version" ]
echo "debian packages build, pass lintian and serve a client"
