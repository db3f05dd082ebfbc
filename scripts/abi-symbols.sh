#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shared library's exported interface: its dynamic symbols of namespace qbl (and the C
# anchor), demangled and sorted, one per line. abi/qbl.symbols holds the reviewed list.
#   scripts/abi-symbols.sh LIBRARY               print the list
#   scripts/abi-symbols.sh LIBRARY --check FILE  fail, showing the difference, when it is not FILE
#   scripts/abi-symbols.sh LIBRARY --update FILE rewrite FILE (an intended change of the API)
# Instantiations of standard-library templates that the toolchain exports on its own are left
# out: they are not ours and vary between compilers.
set -euo pipefail
lib=$1 mode=${2:-} file=${3:-}
list() {
  nm -D --defined-only "$lib" | awk '{print $3}' | c++filt |
    grep -E '^qbl(::|_)| for qbl::' | LC_ALL=C sort -u
}
case "$mode" in
  "") list ;;
  --update) list >"$file" ;;
  --check)
    if ! diff -u "$file" <(list); then
      echo "The exported symbols differ from $file (lines with + are new exports, - are gone)." >&2
      echo "If the change is intended, run: scripts/abi-symbols.sh $lib --update $file" >&2
      exit 1
    fi ;;
  *) echo "usage: $0 LIBRARY [--check|--update FILE]" >&2; exit 2 ;;
esac
