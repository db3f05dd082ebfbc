// SPDX-License-Identifier: MIT
// Running the qbl tool from the tool's tests: the command line goes through the shell.
#ifndef QBL_TESTS_TOOL_RUN_TOOL_H
#define QBL_TESTS_TOOL_RUN_TOOL_H

#include <string>

#include "support/command.h"

namespace qbl::test {

// What a run of the qbl tool printed and its exit status.
using ToolResult = CommandResult;

// Runs "qbl ARGS" through the shell (ARGS is shell text) and captures stdout; stderr is
// merged in when MergeStderr is set.
inline ToolResult RunTool(const std::string& ArgsText, bool MergeStderr = false) {
  return RunCommand(std::string("'") + QBL_TOOL_PATH + "' " + ArgsText +
                    (MergeStderr ? " 2>&1" : " 2>/dev/null"));
}

// What "qbl ARGS" printed on stderr with the dynamic loader's report of each library it opened
// (LD_DEBUG=files), without a display; stdout is dropped.
inline std::string LoadedFiles(const std::string& ArgsText) {
  return RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files '") +
                    QBL_TOOL_PATH + "' " + ArgsText + " 2>&1 >/dev/null")
      .Out;
}

}  // namespace qbl::test

#endif  // QBL_TESTS_TOOL_RUN_TOOL_H
