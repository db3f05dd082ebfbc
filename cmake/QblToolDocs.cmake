# SPDX-License-Identifier: MIT
# Writes the man page and the bash completion of the qbl tool from the tool's own help texts, so
# that neither can drift from the subcommands:
#   cmake -DQBL_TOOL=path/to/qbl -DMAN_PAGE=qbl.1 -DCOMPLETION=qbl.bash -P QblToolDocs.cmake
# The subcommands are the lines under "commands:" in `qbl --help`; each one's section of the man
# page is its `qbl NAME --help` text; its completion words are the options that text names
# ("-x", "--name") and the actions of its usage lines ("qbl url encode|decode").
cmake_policy(VERSION 3.25)

function(qbl_run_tool out)
  execute_process(COMMAND ${QBL_TOOL} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "qbl ${ARGN} failed: ${status}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as troff lines for a no-fill block: backslashes, hyphens and control characters at the
# start of a line are taken literally.
function(qbl_troff_literal text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

qbl_run_tool(usage --help)
qbl_run_tool(version_line --version)
string(STRIP "${version_line}" version_line)
string(REGEX MATCHALL "\n  [a-z0-9][a-z0-9-]*" names "${usage}")
list(TRANSFORM names STRIP)

set(sections "")
set(cases "")
foreach(name ${names})
  string(REGEX MATCH "\n  ${name} +([^\n]*)" unused "${usage}")
  set(summary "${CMAKE_MATCH_1}")
  qbl_run_tool(help ${name} --help)
  qbl_troff_literal("${summary}" summary_troff)
  qbl_troff_literal("${help}" help_troff)
  string(APPEND sections ".SS \"qbl ${name}\"\n${summary_troff}\n.PP\n.nf\n${help_troff}.fi\n")

  # Brackets, bars and commas around the options would confuse the lists: blanks instead.
  string(REGEX REPLACE "[][()|,=]" " " words " ${help}")
  string(REGEX MATCHALL "[ \n]--?[a-zA-Z][a-zA-Z0-9-]*" options "${words}")
  list(TRANSFORM options STRIP)
  list(APPEND options --help)
  list(REMOVE_DUPLICATES options)
  list(JOIN options " " options)
  # Actions are the lower-case words right after "qbl NAME" in the usage block (the first line
  # and the lines indented under it), not in the examples further down.
  string(REGEX MATCH "^usage: [^\n]*(\n +[^\n]*)*" usage_lines "${help}")
  string(REGEX MATCHALL "qbl ${name} [a-z][a-z0-9|-]*( |\n|$)" actions "${usage_lines}")
  list(TRANSFORM actions REPLACE "^qbl ${name} ([a-z0-9|-]+).*" "\\1")
  list(TRANSFORM actions REPLACE "\\|" ";")
  list(REMOVE_DUPLICATES actions)
  list(JOIN actions " " actions)
  string(APPEND cases "    ${name}) options='${options}' actions='${actions}' ;;\n")
endforeach()
list(JOIN names " " command_words)

qbl_troff_literal("${version_line}" version_troff)
file(WRITE ${MAN_PAGE} ".\\\" The qbl tool's manual, generated from its help texts.
.TH QBL 1 \"\" \"${version_troff}\" \"User Commands\"
.SH NAME
qbl \\- command\\-line tool of the qbl library
.SH SYNOPSIS
.B qbl
.I COMMAND
.RI [ ARGS ...]
.br
.B qbl
.I COMMAND
.B \\-\\-help
.br
.B qbl \\-\\-help
|
.B \\-\\-version
.SH DESCRIPTION
.B qbl
reaches the capabilities of the qbl library from a shell: number formatting and scanning,
regular expressions, checksums and coders, colors and palettes, XML\\-like tags, HTML templates,
drawing, text labels, file\\-system operations and CPU identification.
Each subcommand explains itself with
.BR \"qbl COMMAND \\-\\-help\" ;
the sections below hold the same texts.
.SH COMMANDS
${sections}.SH EXIT STATUS
0 on success, 1 when the work failed (the reason is printed on standard error), 2 for a usage
error. Some subcommands give 1 a meaning of their own (nothing found, a malformed file); their
sections say so.
.SH ENVIRONMENT
Long work shows a progress bar on standard error when it is a terminal.
")

file(WRITE ${COMPLETION} "# bash completion of the qbl tool, generated from its help texts.
_qbl() {
  local cur=\${COMP_WORDS[COMP_CWORD]}
  if [[ \$COMP_CWORD -eq 1 ]]; then
    COMPREPLY=(\$(compgen -W '${command_words} --help --version' -- \"\$cur\"))
    return
  fi
  local options='' actions=''
  case \${COMP_WORDS[1]} in
${cases}  esac
  if [[ \$cur == -* ]]; then
    COMPREPLY=(\$(compgen -W \"\$options\" -- \"\$cur\"))
  elif [[ \$COMP_CWORD -eq 2 && -n \$actions ]]; then
    COMPREPLY=(\$(compgen -W \"\$actions\" -- \"\$cur\"))
  fi
}
complete -o bashdefault -o default -F _qbl qbl
")
