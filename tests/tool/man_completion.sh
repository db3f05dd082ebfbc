#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The generated man page renders with a section per subcommand, and the generated bash
# completion completes subcommands, their actions and their options.
#   man_completion.sh MAN_PAGE COMPLETION QBL_TOOL
set -euo pipefail
man_page=$1 completion=$2 tool=$3
page=$(MANWIDTH=100 man -l "$man_page" 2>&1)
for name in $("$tool" --help | sed -n 's/^  \([a-z0-9-]*\) .*/\1/p'); do
  grep -q "^   qbl $name$" <<<"$page" || { echo "no section for $name"; exit 1; }
done
grep -q -- "--dump FILE  write the compiled token table" <<<"$page"
# groff finds nothing to warn about.
test -z "$(groff -man -Tutf8 -ww -z "$man_page" 2>&1)"

source "$completion"
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _qbl
  echo "${COMPREPLY[*]}"
}
expect() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@")
  [ "$got" = "$want" ] || { echo "completing '$*': got '$got', expected '$want'"; exit 1; }
}
expect "grep" qbl gr
expect "--dump" qbl grep --d
expect "-i" qbl grep -i
expect "encode decode" qbl url ""
expect "--help --version" qbl --
echo "man page and completion agree with the tool"
