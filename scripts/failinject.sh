#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# System-call failure injection over the file-writing, moving and deleting commands of qbl:
# every call on the commands' own files fails once per error (and a full disk from that call
# on), and the result is held against a clean run. Usage:
#   scripts/failinject.sh [--quick] [--tool PATH] [--build DIR] [other options of failinject.py]
# --quick runs the CI subset (EIO, ENOSPC from the call on, EINTR, over the quick scenarios).
# The tool defaults to DIR/bin/qbl, DIR defaulting to build. Known failures are listed in
# tests/failinject/expected-failures.txt; exit status 0 when every other case keeps the promise,
# 1 when one breaks it, 77 when strace cannot run here (the test is skipped).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
tool=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --tool) tool="$2"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
[ -n "$tool" ] || tool="$build/bin/qbl"
if [ ! -x "$tool" ]; then
  echo "failinject: no qbl tool at $tool (build the qbl_tool target first)" >&2
  exit 1
fi
if ! command -v strace >/dev/null 2>&1 || ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "failinject: strace is missing or cannot trace here; skipped" >&2
  exit 77
fi
exec python3 "$here/scripts/failinject.py" --tool "$tool" \
  --expected "$here/tests/failinject/expected-failures.txt" "${args[@]}"
