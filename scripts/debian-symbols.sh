#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the Debian symbols file of the runtime package from a built shared library: every
# exported symbol with the version that introduced it (VERSION for all of them on a first run).
# C++ symbols are written demangled and tagged (c++); instantiations of the standard library's
# templates that the compiler happened to emit are tagged optional, since another compiler
# version may inline them instead.
#   debian-symbols.sh build/lib/libqbl.so.0 VERSION > debian/libqbl0.symbols
set -euo pipefail
lib=$1 version=$2
soname=$(objdump -p "$lib" | awk '/SONAME/ {print $2}')
package=$(sed -E 's/^(.*)\.so\.([0-9]+)$/\1\2/' <<<"$soname")
echo "$soname $package #MINVER#"
echo "* Build-Depends-Package: libqbl-dev"
nm -D --defined-only "$lib" | awk '{print $3}' | LC_ALL=C sort -u | while IFS= read -r name; do
  if [[ $name != _Z* ]]; then
    printf ' %s@Base %s\n' "$name" "$version"
    continue
  fi
  plain=$(c++filt <<<"$name")
  if [[ $plain =~ ^((typeinfo|typeinfo\ name|vtable|VTT)\ for\ )?qbl:: ]]; then
    printf ' (c++)"%s@Base" %s\n' "$plain" "$version"
  else
    printf ' (c++|optional)"%s@Base" %s\n' "$plain" "$version"
  fi
done
