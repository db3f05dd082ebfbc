#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows how the tree commands scale with depth: for chains of directories 250 to 2000 levels
# deep (a file in each), times `qbl cptree`, `qbl count -r` and `qbl rmtree` against `cp -r`,
# `find` and `rm -rf` on the same tree, and checks that the copies agree. The time per level
# stays flat when the walk costs the same at every depth.
#   scripts/deep-tree-scaling.sh [QBL_BINARY]     (default: build/bin/qbl)
set -euo pipefail
cd "$(dirname "$0")/.."
qbl=$(realpath "${1:-build/bin/qbl}")
work=$(mktemp -d "${TMPDIR:-/tmp}/qbl-deep-XXXXXX")
trap 'rm -rf "$work"' EXIT

# make_chain DIR LEVELS: DIR/d/d/.../d, each level holding a file "f" with its depth.
make_chain() {
  python3 - "$1" "$2" <<'EOF'
import os, sys
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
for depth in range(1, int(sys.argv[2]) + 1):
    os.mkdir("d", dir_fd=fd)
    child = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
    os.close(fd)
    fd = child
    f = os.open("f", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd)
    os.write(f, str(depth).encode())
    os.close(f)
os.close(fd)
EOF
}

# seconds COMMAND...: the wall time of the command, in seconds.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

# shape DIR: depth, kind and size of every entry (find walks any depth).
shape() {
  (cd "$1" && find . -printf '%d %y %s\n' | sort | md5sum)
}

printf '%8s %12s %12s %12s %12s %12s %12s\n' levels qbl-cptree cp-r qbl-count find \
  qbl-rmtree rm-rf
for levels in 250 500 1000 2000; do
  mkdir "$work/src"
  make_chain "$work/src" "$levels"
  t_qcp=$(seconds "$qbl" cptree "$work/src" "$work/q")
  t_cp=$(seconds cp -r "$work/src" "$work/c")
  [ "$(shape "$work/q")" = "$(shape "$work/c")" ] || { echo "copies differ at $levels" >&2; exit 1; }
  t_qcount=$(seconds "$qbl" count -r "$work/src/*")
  t_find=$(seconds find "$work/src" -type f)
  [ "$("$qbl" count -r "$work/src/*")" = "$levels" ] || { echo "wrong count" >&2; exit 1; }
  t_qrm=$(seconds "$qbl" rmtree --yes "$work/q")
  t_rm=$(seconds rm -rf "$work/c")
  [ ! -e "$work/q" ] || { echo "qbl rmtree left $work/q" >&2; exit 1; }
  printf '%8d %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f\n' "$levels" "$t_qcp" "$t_cp" \
    "$t_qcount" "$t_find" "$t_qrm" "$t_rm"
  rm -rf "$work/src"
done
