// SPDX-License-Identifier: MIT
// Running a shell command from a test and capturing what it prints.
#ifndef QBL_TESTS_SUPPORT_COMMAND_H
#define QBL_TESTS_SUPPORT_COMMAND_H

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qbl::test {

// What a command printed on standard output and its exit status (-1 when it did not exit).
struct CommandResult {
  int Status = -1;
  std::string Out;
};

// Runs Command through the shell and captures its standard output.
inline CommandResult RunCommand(const std::string& Command) {
  CommandResult R;
  FILE* P = popen(Command.c_str(), "r");
  if (P == nullptr) return R;
  char Buf[4096];
  std::size_t N;
  while ((N = fread(Buf, 1, sizeof Buf, P)) > 0) R.Out.append(Buf, N);
  const int Raw = pclose(P);
  R.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
  return R;
}

}  // namespace qbl::test

#endif  // QBL_TESTS_SUPPORT_COMMAND_H
