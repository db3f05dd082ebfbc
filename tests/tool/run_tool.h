// Running the qbl tool from the tool's tests: the command line goes through the shell.
#ifndef QBL_TESTS_TOOL_RUN_TOOL_H
#define QBL_TESTS_TOOL_RUN_TOOL_H

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qbl::test {

// What a run of the qbl tool printed and its exit status.
struct ToolResult {
  int Status = -1;
  std::string Out;
};

// Runs "qbl ARGS" through the shell (ARGS is shell text) and captures stdout; stderr is
// merged in when MergeStderr is set.
inline ToolResult RunTool(const std::string& ArgsText, bool MergeStderr = false) {
  ToolResult R;
  const std::string Cmd =
      std::string("'") + QBL_TOOL_PATH + "' " + ArgsText + (MergeStderr ? " 2>&1" : " 2>/dev/null");
  FILE* P = popen(Cmd.c_str(), "r");
  if (P == nullptr) return R;
  char Buf[4096];
  std::size_t N;
  while ((N = fread(Buf, 1, sizeof Buf, P)) > 0) R.Out.append(Buf, N);
  const int Raw = pclose(P);
  R.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
  return R;
}

}  // namespace qbl::test

#endif  // QBL_TESTS_TOOL_RUN_TOOL_H
