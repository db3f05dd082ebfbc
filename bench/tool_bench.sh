#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times `qbl grep` and `qbl wc` against the installed command-line peers (ripgrep with one
# thread, GNU grep -E, wc -l) on the same files in the same run, after checking that every tool
# gives the same output. Ratio = peer time / qbl time (above 1: qbl is faster), best of N runs,
# in processor time (user + system) and in wall time.
#
#   bench/tool_bench.sh [-r RUNS] [-q QBL] [FILE...]
#
# Without FILE it writes two inputs of about 200 MB each to a temporary directory: measurement
# lines with CR LF line ends, and log lines with LF line ends and longer lines. The peers come from
# the Debian packages ripgrep, grep and coreutils (scripts/deps.sh). Exit status 1 when an output
# differs.
set -euo pipefail

runs=5
qbl=build/bin/qbl
while getopts "r:q:" opt; do
  case $opt in
    r) runs=$OPTARG ;;
    q) qbl=$OPTARG ;;
    *) echo "usage: $0 [-r RUNS] [-q QBL] [FILE...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
for tool in "$qbl" rg grep wc python3; do
  command -v "$tool" >/dev/null || { echo "tool_bench: $tool not found" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qbl-tool-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Writes SIZE bytes of made-up text to FILE: KIND "measure" (short CR LF lines of words and
# numbers) or "log" (longer LF lines).
make_input() {
  python3 - "$1" "$2" "$3" <<'PY'
import random, sys
path, size, kind = sys.argv[1], int(sys.argv[2]), sys.argv[3]
rnd = random.Random(7 if kind == "measure" else 11)
words = ("alpha beta gamma delta sample run scan detector signal baseline offset gain channel "
         "value mean sigma peak noise calibration temperature pressure spectrum window "
         "filter").split()
def measure():
    r = rnd.random()
    if r < 0.0005:
        return "marker needle%d found" % rnd.randrange(100)
    if r < 0.05:
        return "calibration %s %d" % (rnd.choice(words), rnd.randrange(1000))
    if r < 0.25:
        return "%s %.3f %s %d" % (rnd.choice(words), rnd.uniform(0, 1000), rnd.choice(words),
                                  rnd.randrange(100))
    if r < 0.35:
        return "peak %d %s noise %d" % (rnd.randrange(1000), rnd.choice(words),
                                        rnd.randrange(99))
    return " ".join(rnd.choice(words) for _ in range(rnd.randrange(2, 6))) + \
        " %d" % rnd.randrange(100000)
def log():
    r = rnd.random()
    head = "2026-12-%02d %02d:%02d:%02d.%03d [%s] " % (
        rnd.randrange(1, 29), rnd.randrange(24), rnd.randrange(60), rnd.randrange(60),
        rnd.randrange(1000), rnd.choice(["INFO", "WARN", "DEBUG", "ERROR"]))
    if r < 0.0002:
        return head + "Calibration needle42 reached after %d steps" % rnd.randrange(1000)
    if r < 0.02:
        return head + "calibration " + " ".join(rnd.choice(words) for _ in range(8))
    body = " ".join(rnd.choice(words) for _ in range(rnd.randrange(6, 20)))
    if r < 0.3:
        body += " value=%.4f" % rnd.uniform(-100, 100)
    return head + body
make = measure if kind == "measure" else log
end = "\r\n" if kind == "measure" else "\n"
written = 0
with open(path, "w", newline="") as out:
    while written < size:
        chunk = "".join(make() + end for _ in range(20000))
        out.write(chunk)
        written += len(chunk)
PY
}

if [ $# -eq 0 ]; then
  echo "writing the inputs to $work" >&2
  make_input "$work/measure.txt" 200000000 measure
  make_input "$work/log.txt" 200000000 log
  set -- "$work/measure.txt" "$work/log.txt"
fi

# Runs a command RUNS times with its output in OUT and prints the best processor time and the
# best wall time, in seconds.
best_times() {
  local out=$1
  shift
  python3 - "$runs" "$out" "$@" <<'PY'
import os, sys, time
runs, out, cmd = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
best_cpu = best_wall = float("inf")
for _ in range(runs):
    with open(out, "wb") as f:
        start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            os.dup2(f.fileno(), 1)
            try:
                os.execvp(cmd[0], cmd)
            finally:
                os._exit(127)
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit("%s: exit status %d" % (" ".join(cmd), code))
    best_cpu = min(best_cpu, usage.ru_utime + usage.ru_stime)
    best_wall = min(best_wall, wall)
print("%.4f %.4f" % (best_cpu, best_wall))
PY
}

# The output with the CR of CR LF line ends removed: qbl grep prints a line without it.
digest() { tr -d '\r' <"$1" | md5sum | cut -d' ' -f1; }

status=0
# One row: LABEL, the qbl arguments, then "--" and each peer's command line, peers separated by
# "--".
row() {
  local label=$1
  shift
  local qargs=()
  while [ "$1" != "--" ]; do qargs+=("$1"); shift; done
  shift
  read -r qcpu qwall < <(best_times "$work/qbl.out" "$qbl" "${qargs[@]}")
  local want
  want=$(digest "$work/qbl.out")
  local line
  line=$(printf "| %-44s | %7.3f s |" "$label" "$qcpu")
  while [ $# -gt 0 ]; do
    local pargs=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do pargs+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    read -r pcpu pwall < <(best_times "$work/peer.out" "${pargs[@]}")
    local same=""
    if [ "$(digest "$work/peer.out")" != "$want" ]; then
      same=" DIFFERENT OUTPUT"
      status=1
    fi
    line+=$(printf " %s %.3f s: %.2fx (wall %.2fx)%s |" "${pargs[0]}" "$pcpu" \
      "$(echo "$pcpu / $qcpu" | bc -l)" "$(echo "$pwall / $qwall" | bc -l)" "$same")
  done
  echo "$line"
}

grep_rows() {
  local f=$1 name
  name=$(basename "$f")
  local p
  for p in needle42 '[0-9]+\.[0-9]+' 'peak.*noise' '^calibration [a-z]+'; do
    row "grep '$p' $name" grep "$p" "$f" -- rg -j1 "$p" "$f" -- grep -E "$p" "$f"
  done
  local o
  for o in -i -c -v -n -o; do
    row "grep $o 'calibration [a-z]+' $name" grep "$o" 'calibration [a-z]+' "$f" \
      -- rg -j1 "$o" 'calibration [a-z]+' "$f" -- grep -E "$o" 'calibration [a-z]+' "$f"
  done
  row "grep -n '[0-9]+\.[0-9]+' $name" grep -n '[0-9]+\.[0-9]+' "$f" \
    -- rg -j1 -n '[0-9]+\.[0-9]+' "$f" -- grep -E -n '[0-9]+\.[0-9]+' "$f"
}

echo "| Command | qbl (processor) | peers: processor time, ratio (wall-time ratio) |"
echo "|---|---|---|"
for f in "$@"; do
  grep_rows "$f"
done
if [ $# -gt 1 ]; then
  row "grep -c needle42 (all files)" grep -c needle42 "$@" -- rg -j1 -c needle42 "$@" \
    -- grep -E -c needle42 "$@"
fi
for f in "$@"; do
  # qbl wc prints "COUNT NAME"; wc -l prints the same for files whose lines all end in LF.
  row "wc $(basename "$f")" wc "$f" -- wc -l "$f"
done
exit $status
