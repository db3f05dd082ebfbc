#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times `qbl ls -r` and `qbl count -r` against `fdfind -j1` (Debian fd-find) on two trees built
# under $TMPDIR: 20 000 small files in 100 folders, and 20 000 files spread over a 5-level tree
# of 4 000 folders. Before timing, the script checks that both list the same files. Each
# command's best wall time of five runs is kept (the page cache warm after the first); the
# ratio printed is fd's time / qbl's time, so above 1 means qbl is faster.
#   bench/tree_bench.sh [QBL]      QBL defaults to build/bin/qbl
# fd is asked for what `qbl ls` lists: files only, hidden files listed, hidden folders and
# links not entered, the mask without regard to case, no ignore files.
# Then `qbl cptree` is timed against `cp -r` on a third tree, 20 000 files of 64 to 4159 bytes in
# 100 folders (the tree of bench_filesys); each run copies into a fresh directory after pending
# writes are written back, and the copies must agree with `diff -r`. That ratio is cp's time /
# qbl's time.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
qbl="${1:-$here/build/bin/qbl}"
runs=5
command -v fdfind >/dev/null || { echo "tree_bench: needs fdfind (Debian fd-find)" >&2; exit 1; }
[ -x "$qbl" ] || { echo "tree_bench: no qbl tool at $qbl" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/qbl-tree-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# make_flat DIR: 100 folders of 200 files, every fourth one a .dat, the rest .txt.
make_flat() {
  local d f
  for d in $(seq 1 100); do
    mkdir -p "$1/folder$d"
    for f in $(seq 1 200); do
      if ((f % 4 == 0)); then : >"$1/folder$d/f$f.dat"; else : >"$1/folder$d/f$f.txt"; fi
    done
  done
}

# make_deep DIR: a tree 5 levels down, 8 folders per level below the first two, 5 files each.
make_deep() {
  local a b c e f p
  for a in $(seq 1 5); do for b in $(seq 1 5); do for c in $(seq 1 8); do for e in $(seq 1 20); do
    p="$1/l$a/m$b/n$c/o$e"
    mkdir -p "$p"
    for f in 1 2 3 4 5; do : >"$p/g$f.txt"; done
  done; done; done; done
}

# best_time CMD...: the best wall time of $runs runs in seconds; output to /dev/null.
best_time() {
  local best="" i s e t
  for ((i = 0; i < runs; i++)); do
    s=$(date +%s%N)
    "$@" >/dev/null
    e=$(date +%s%N)
    t=$(((e - s) / 1000))
    if [ -z "$best" ] || ((t < best)); then best=$t; fi
  done
  echo "$best"
}

fd_list() { fdfind -j1 --no-ignore -H -i -t f -g "$2" -E '.*/' "$1"; }
fd_count() { fd_list "$@" | wc -l; }
qbl_list() { "$qbl" ls -r "$1/$2"; }
qbl_count() { "$qbl" count -r "$1/$2"; }

row() {  # row NAME OURS_US PEER_US
  awk -v n="$1" -v a="$2" -v b="$3" \
    'BEGIN { printf "%-44s qbl %8.1f ms  fd -j1 %8.1f ms  %5.2fx\n", n, a / 1000, b / 1000, b / a }'
}

status=0
for tree in flat deep; do
  mkdir -p "$work/$tree"
  "make_$tree" "$work/$tree"
  for mask in '*.txt' '*'; do
    if ! diff <(qbl_list "$work/$tree" "$mask" | sort) <(fd_list "$work/$tree" "$mask" | sort) \
      >/dev/null; then
      echo "DISAGREEMENT: qbl ls -r and fd list different files ($tree, $mask)"
      status=1
      continue
    fi
    [ "$(qbl_count "$work/$tree" "$mask")" -eq "$(fd_count "$work/$tree" "$mask")" ] || {
      echo "DISAGREEMENT: qbl count -r and fd ($tree, $mask)"
      status=1
      continue
    }
    row "ls -r '$mask' ($tree)" "$(best_time qbl_list "$work/$tree" "$mask")" \
      "$(best_time fd_list "$work/$tree" "$mask")"
    row "count -r '$mask' ($tree)" "$(best_time qbl_count "$work/$tree" "$mask")" \
      "$(best_time fd_count "$work/$tree" "$mask")"
  done
done
# make_data DIR: 100 folders of 200 files of 64 to 4159 bytes.
make_data() {
  local d f pad
  pad=$(printf '%4200s' '')
  for d in $(seq 0 99); do
    mkdir -p "$1/dir$d"
    for f in $(seq 0 199); do
      printf '%s' "${pad:0:$((64 + (d * 200 + f) * 7919 % 4096))}" >"$1/dir$d/file$f.dat"
    done
  done
}

qbl_cptree() { "$qbl" cptree "$1" "$2"; }
cp_r() { cp -r "$1" "$2"; }

# copy_time CMD: the best wall time of $runs fresh copies in microseconds, sync excluded.
copy_time() {
  local best="" i s e t
  for ((i = 0; i < runs; i++)); do
    rm -rf "$work/copy"
    sync
    s=$(date +%s%N)
    "$1" "$work/data" "$work/copy" >/dev/null
    e=$(date +%s%N)
    t=$(((e - s) / 1000))
    if [ -z "$best" ] || ((t < best)); then best=$t; fi
  done
  echo "$best"
}

mkdir -p "$work/data"
make_data "$work/data"
qbl_cptree "$work/data" "$work/copy-qbl" >/dev/null
cp_r "$work/data" "$work/copy-cp"
if ! diff -r "$work/copy-qbl" "$work/copy-cp" >/dev/null; then
  echo "DISAGREEMENT: qbl cptree and cp -r copied different trees"
  status=1
else
  rm -rf "$work/copy-qbl" "$work/copy-cp"
  awk -v a="$(copy_time qbl_cptree)" -v b="$(copy_time cp_r)" \
    'BEGIN { printf "%-44s qbl %8.1f ms  cp -r  %8.1f ms  %5.2fx (goal: >= 2x)\n",
             "cptree (20 000 files of 64 to 4159 bytes)", a / 1000, b / 1000, b / a }'
fi
exit $status
