#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every subcommand of the qbl tool against hostile input and output: no input, an empty
# file, random bytes, a directory, a missing file, /dev/null, absurd option values, a full
# device and a closed pipe as standard output. Every run must end within its time limit with
# status 0, 1 or 2 (a closed pipe may also end it by SIGPIPE), a failure must say why in one
# line on stderr, output that did not reach a full device must not pass as success, and no run
# may change its input files or leave a file behind.
#   hostile.sh QBL [COMMAND...]
set -u
qbl=$(realpath "$1")
shift
limit=${QBL_HOSTILE_LIMIT:-30}

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share TMPDIR=$work/tmp
# No display: a command that would open a window (the save dialog) must fail cleanly instead.
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$TMPDIR"
cd "$work" || exit 1

# 3000 bytes of all values, the same on every run.
make_random() {
  LC_ALL=C awk 'BEGIN { x = 1; for (i = 0; i < 3000; i++) { x = (x * 75 + 74) % 65537;
                        printf "%c", x % 256 } }' >random.bin
}

fixtures() {
  rm -rf files && mkdir -p files/dir && cd files || exit 1
  : >empty
  cp ../random.bin random.bin
  printf 'x\n' >dir/inner.txt
  cd ..
}

make_random
fixtures
fixture_sums=$(cd files && find . -type f -exec cksum {} + | sort)

commands=("$@")
if [ ${#commands[@]} -eq 0 ]; then
  mapfile -t commands < <("$qbl" --help | sed -n 's/^  \([a-z0-9-]\{1,\}\)  .*/\1/p')
fi
[ ${#commands[@]} -gt 0 ] || { echo "no commands listed by qbl --help"; exit 1; }

failures=0
fail() {
  echo "FAIL: qbl $*"
  failures=$((failures + 1))
}

# Commands that change or remove the files they are given (the caller names them).
destructive() { [ "$1" = rmtree ] || [ "$1" = trash ] || [ "$1" = append ]; }

# run CMD ARGS...: runs in files/ with no terminal and stdin from /dev/null; sets status, out,
# err_lines and err_first.
run() {
  (cd files && setsid timeout -k 5 "$limit" "$qbl" "$@" </dev/null >../out 2>../err)
  status=$?
  err_lines=$(wc -l <err)
  err_first=$(head -n 1 err)
}

# Commands whose exit status 1 is an answer (nothing found, not valid, not set), given without
# a message as grep gives it.
answers_with_status() {
  case "$1" in
    grep | asc | detect | findtext | table | env | writable | assoc | save-dialog) return 0 ;;
    *) return 1 ;;
  esac
}

# A failure says why in one line; a usage error may add the line that points to --help.
one_message() {
  [ "$err_lines" -eq 1 ] ||
    { answers_with_status "$cmd" && [ "$status" -eq 1 ] && [ "$err_lines" -eq 0 ]; } ||
    { [ "$status" -eq 2 ] && [ "$err_lines" -eq 2 ] && tail -n 1 err | grep -q -- '--help'; }
}

check_run() {
  local what="$*"
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    fail "$what: did not end within $limit s"
  elif [ "$status" -gt 2 ]; then
    fail "$what: exit status $status ($err_first)"
  elif [ "$status" -ne 0 ] && ! one_message; then
    fail "$what: exit status $status with $err_lines lines on stderr: $err_first"
  fi
  local now
  now=$(cd files && find . -type f -exec cksum {} + | sort)
  if ! destructive "$1" && [ "$now" != "$fixture_sums" ]; then
    fail "$what: changed or left files: $(diff <(echo "$fixture_sums") <(echo "$now") | tr '\n' ' ')"
  fi
  if [ -n "$(ls -A "$TMPDIR")" ]; then
    fail "$what: left temporary files: $(ls -A "$TMPDIR" | tr '\n' ' ')"
    rm -rf "${TMPDIR:?}"/*
  fi
  fixtures
}

# The options of CMD that take a value other than a file, as its help lists them
# ("  --size N  ...").
value_options() {
  "$qbl" "$1" --help | sed -n 's/^ \{1,\}\(-\{1,2\}[a-z][a-z0-9-]*\) \([A-Z#][^ ]*\) .*/\1 \2/p' |
    grep -v -e 'FILE' -e 'DIR' | cut -d ' ' -f 1 | sort -u
}

for cmd in "${commands[@]}"; do
  cases=("" "empty" "random.bin" "dir" "missing" "/dev/null" "--no-such-option" "-o"
         "-99999999999999999999" "99999999999999999999" "random.bin random.bin")
  for opt in $(value_options "$cmd"); do
    cases+=("$opt 99999999999999999999 random.bin" "$opt -2147483649 random.bin"
            "$opt nan random.bin" "$opt")
  done
  for args in "${cases[@]}"; do
    # shellcheck disable=SC2086
    run "$cmd" $args
    check_run "$cmd" $args

    # Output that was produced must not be lost silently on a full device or a closed pipe.
    if [ "$status" -eq 0 ] && [ -s out ]; then
      # shellcheck disable=SC2086
      (cd files && setsid timeout -k 5 "$limit" "$qbl" "$cmd" $args </dev/null >/dev/full 2>../err)
      full=$?
      # Commands whose 1 is an answer ("no match", "absent", "none") report lost output with 2.
      lost=1
      case "$cmd" in grep|findtext|detect) lost=2 ;; esac
      if [ "$full" -ne "$lost" ] || ! grep -q "cannot write" err; then
        fail "$cmd $args >/dev/full: exit status $full ($(head -n 1 err))"
      fi
      fixtures
      # shellcheck disable=SC2086
      piped=$(cd files && setsid timeout -k 5 "$limit" "$qbl" "$cmd" $args </dev/null 2>../err | true
              echo "${PIPESTATUS[0]}")
      if [ "$piped" -ne 0 ] && [ "$piped" -ne "$lost" ] && [ "$piped" -ne 141 ]; then
        fail "$cmd $args | (closed): exit status $piped ($(head -n 1 err))"
      fi
      fixtures
    fi
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures hostile runs failed"
  exit 1
fi
echo "all hostile runs of ${#commands[@]} commands passed"
