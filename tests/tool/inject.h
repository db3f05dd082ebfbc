// SPDX-License-Identifier: MIT
// Running the qbl tool with failing system calls, injected by strace: the failure paths of the
// tool's tests.
#ifndef QBL_TESTS_TOOL_INJECT_H
#define QBL_TESTS_TOOL_INJECT_H

#include <cstdlib>
#include <string>

#include "tool/run_tool.h"

namespace qbl::test {

// True when strace can trace a child here (installed, and ptrace allowed).
inline bool CanInject() {
  static const bool Usable =
      std::system("strace -qq -o /dev/null -e trace=none true >/dev/null 2>&1") == 0;
  return Usable;
}

// Runs "qbl ARGS" under strace with the options Inject (for example
// "-e trace=unlink -e inject=unlink:error=EIO"); what the tool printed and its exit status.
inline ToolResult RunToolInjected(const std::string& Inject, const std::string& ArgsText,
                                  bool MergeStderr = false) {
  // LeakSanitizer cannot work in a traced process (the sanitizer build): its check is left out
  // of these runs, the rest of the sanitizers' options kept.
  return RunCommand(
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq -o "
      "/dev/null " +
      Inject + " '" + QBL_TOOL_PATH + "' " + ArgsText + (MergeStderr ? " 2>&1" : " 2>/dev/null"));
}

}  // namespace qbl::test

#endif  // QBL_TESTS_TOOL_INJECT_H
