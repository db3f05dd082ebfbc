#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages from a built tree, unpacks them into a scratch root (dpkg -x, no
# root install) and checks that they serve a client: through find_package (shared and static),
# through pkg-config, and the tool with its man page and bash completion.
#   packages.sh BUILD_DIR SOURCE_DIR CXX
set -euo pipefail
build_dir=$1 source_dir=$2 cxx=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch/debs" >"$scratch/cpack.log" ||
  { cat "$scratch/cpack.log"; exit 1; }
shopt -s nullglob
debs=("$scratch"/debs/*.deb)
for deb in "${debs[@]}"; do
  printf '%s %s: %s\n' "$(dpkg-deb -f "$deb" Package)" "$(du -k "$deb" | cut -f1)K" \
    "$(dpkg-deb -f "$deb" Depends)"
  dpkg -x "$deb" "$root"
done

# The package names, the soname and the dependencies. (Outputs are read into variables first:
# grep -q on a pipe would stop the writer early, and pipefail would count that.)
deb() { echo "$scratch"/debs/"$1"_*.deb; }
version=$(dpkg-deb -f "$(deb libqbl-dev)" Version)
runtime=$(dpkg-deb -f "$scratch"/debs/libqbl[0-9]*_*.deb Package)
soname=$(objdump -p "$root"/usr/lib*/libqbl.so | awk '/SONAME/ {print $2}')
[ "$soname" = "libqbl.so.${runtime#libqbl}" ]
runtime_depends=$(dpkg-deb -f "$(deb "$runtime")" Depends)
grep -q libicu <<<"$runtime_depends"
grep -q libcairo2 <<<"$runtime_depends"
grep -qF "$runtime (= $version)" <<<"$(dpkg-deb -f "$(deb libqbl-dev)" Depends)"
runtime_files=$(dpkg-deb -c "$(deb "$runtime")")
grep -q "/$soname -> " <<<"$runtime_files"
! grep -qE "\.h$|\.a$|libqbl\.so$|/cmake/|\.pc$" <<<"$runtime_files"
dev_files=$(dpkg-deb -c "$(deb libqbl-dev)")
for f in include/qbl/qbl.h libqbl.a "libqbl.so -> " qblConfig.cmake qblStaticTargets.cmake qbl.pc; do
  grep -qF "$f" <<<"$dev_files"
done
tool_files=$(dpkg-deb -c "$(deb qbl)")
for f in usr/bin/qbl usr/share/man/man1/qbl.1 usr/share/bash-completion/completions/qbl; do
  grep -qF "$f" <<<"$tool_files"
done
test -z "$(find "$root" -name '*_internal.h')"

libdir=$(dirname "$(find "$root/usr" -name qbl.pc)")
run() { LD_LIBRARY_PATH="$(dirname "$libdir"):$libdir" "$@"; }

# find_package, shared and static.
for static in OFF ON; do
  cmake -S "$source_dir/tests/install/consumer" -B "$scratch/consumer-$static" \
    -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_CXX_COMPILER="$cxx" -DQBL_STATIC=$static >/dev/null
  cmake --build "$scratch/consumer-$static" >/dev/null
  run "$scratch/consumer-$static/consumer"
done
! grep -q libqbl <<<"$(ldd "$scratch/consumer-ON/consumer")"
grep -q "$root" <<<"$(run ldd "$scratch/consumer-OFF/consumer")"

# pkg-config, its prefix found relative to the file.
PKG_CONFIG_PATH="$libdir" "$cxx" -std=c++20 "$source_dir/tests/install/consumer/main.cpp" \
  -o "$scratch/pc-consumer" $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs qbl)
run "$scratch/pc-consumer"

# The tool, its man page and its completion; the GTK module of save-dialog --gui, when built,
# found by the unpacked tool (without a display the file chooser fails as documented); the
# libraries the tool loads at first use named as dependencies.
[ "$("$root/usr/bin/qbl" --version)" = "qbl $version" ]
built_module=$(find "$build_dir" -name save-dialog-gtk.so)
if [ -n "$built_module" ]; then
  grep -q "/qbl/save-dialog-gtk.so" <<<"$tool_files"
  gui=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/qbl" save-dialog --gui 2>&1 || true)
  grep -qF 'Error in standard dialog (errnum = $FFFF)' <<<"$gui" || { echo "$gui"; exit 1; }
fi
tool_depends=$(dpkg-deb -f "$(deb qbl)" Depends)
tool_needed=$(objdump -p "$root/usr/bin/qbl")
if ! grep -q "NEEDED *libfreetype" <<<"$tool_needed"; then
  grep -q libfreetype6 <<<"$tool_depends"
  grep -q libglib2.0 <<<"$tool_depends"
fi
grep -q "qbl grep" <<<"$(MANWIDTH=100 man -l "$root/usr/share/man/man1/qbl.1" 2>/dev/null)"
bash -c "source '$root/usr/share/bash-completion/completions/qbl'
         COMP_WORDS=(qbl gr); COMP_CWORD=1; _qbl; [ \"\${COMPREPLY[*]}\" = grep ]"
echo "packages serve a client"
