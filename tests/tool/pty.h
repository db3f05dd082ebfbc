// SPDX-License-Identifier: MIT
// Running the qbl tool on a pseudo-terminal from the tool's tests: the test plays the user.
#ifndef QBL_TESTS_TOOL_PTY_H
#define QBL_TESTS_TOOL_PTY_H

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/terminal.h"

namespace qbl::test {

// The tool run by the shell in a child whose controlling terminal is a pseudo-terminal; the
// test plays the user on the other side.
class ToolOnPty {
 public:
  explicit ToolOnPty(const std::string& ArgsText) {
    const std::string Command = std::string("exec '") + QBL_TOOL_PATH + "' " + ArgsText;
    FChild = ::forkpty(&FMaster, nullptr, nullptr, nullptr);
    if (FChild == 0) {
      ::execl("/bin/sh", "sh", "-c", Command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    FUser.SetMaster(FMaster);
  }
  ~ToolOnPty() {
    if (FChild > 0) Finish();
    if (FMaster >= 0) ::close(FMaster);
  }
  ToolOnPty(const ToolOnPty&) = delete;
  ToolOnPty& operator=(const ToolOnPty&) = delete;

  bool Started() const { return FChild > 0; }

  bool WaitFor(const std::string& Text) { return FUser.WaitFor(Text); }
  void Type(const std::string& Keys) const { FUser.Type(Keys); }
  // Reads what is left and waits for the tool: its exit status (-1 when it did not exit).
  int Finish() {
    while (FUser.ReadSome(20000)) {
    }
    int Raw = 0;
    ::waitpid(FChild, &Raw, 0);
    FChild = -1;
    return WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
  }
  const std::string& Output() const { return FUser.Output(); }

 private:
  int FMaster = -1;
  pid_t FChild = -1;
  TerminalUser FUser;
};

}  // namespace qbl::test

#endif  // QBL_TESTS_TOOL_PTY_H
