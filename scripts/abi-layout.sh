#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layout of the shared library's interface: the types, fields, sizes and virtual tables that
# its exported functions reach, as libabigail reads them from the debug information (Debian
# abigail-tools). abi/qbl.abi holds the reviewed form; a field added to an exported class changes
# every client's layout and fails --check even when no symbol changes.
#   scripts/abi-layout.sh LIBRARY --check FILE   fail, showing the report, when LIBRARY differs
#   scripts/abi-layout.sh LIBRARY --update FILE  rewrite FILE (an intended change of the ABI)
# A library built without debug information has no layout to compare: --check then says so and
# passes, since the symbol list (scripts/abi-symbols.sh) still guards the names.
set -euo pipefail
lib=$1 mode=${2:-} file=${3:-}
headers=$(cd "$(dirname "$0")/.." && pwd)/qbl
if ! command -v abidw >/dev/null; then
  echo "abi-layout: abidw not found (Debian package abigail-tools)" >&2
  exit 1
fi
# Not grep -q: it stops reading early, readelf dies of SIGPIPE and pipefail reports no debug info.
has_debug_info() { readelf -S "$lib" | grep '\.debug_info' >/dev/null; }
case "$mode" in
  --update)
    has_debug_info || { echo "abi-layout: $lib has no debug information" >&2; exit 1; }
    abidw --no-corpus-path --no-comp-dir-path --no-show-locs --no-elf-needed \
      --headers-dir "$headers" --drop-private-types --type-id-style hash --out-file "$file" "$lib" ;;
  --check)
    if ! has_debug_info; then
      echo "abi-layout: $lib has no debug information; layout not compared"
      exit 0
    fi
    status=0
    abidiff --no-show-locs "$file" "$lib" ||
      status=$?
    if [ "$status" -ne 0 ]; then
      echo "The layout of the library's interface differs from $file (report above)." >&2
      echo "If the change is intended, run: scripts/abi-layout.sh $lib --update $file" >&2
      exit 1
    fi
    echo "abi-layout: the interface's layout is the reviewed one" ;;
  *) echo "usage: $0 LIBRARY --check|--update FILE" >&2; exit 2 ;;
esac
