// SPDX-License-Identifier: MIT
// The user's side of a pseudo-terminal in a test: what the program under test wrote, waited for
// piece by piece, and keys typed back.
#ifndef QBL_TESTS_SUPPORT_TERMINAL_H
#define QBL_TESTS_SUPPORT_TERMINAL_H

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace qbl::test {

// Reads and writes the master side Master of a pseudo-terminal (not owned).
class TerminalUser {
 public:
  explicit TerminalUser(int Master = -1) : FMaster(Master) {}
  void SetMaster(int Master) { FMaster = Master; }

  // Reads until Text appears after what was already waited for; false when nothing comes for
  // 20 seconds (the program is stuck) or the terminal closes.
  bool WaitFor(const std::string& Text) {
    for (;;) {
      const std::size_t At = FOutput.find(Text, FSeen);
      if (At != std::string::npos) {
        FSeen = At + Text.size();
        return true;
      }
      if (!ReadSome(20000)) return false;
    }
  }
  void Type(const std::string& Keys) const {
    ASSERT_EQ(::write(FMaster, Keys.data(), Keys.size()), static_cast<ssize_t>(Keys.size()));
  }
  // Appends what arrives within TimeoutMs milliseconds to the output; false when nothing came.
  bool ReadSome(int TimeoutMs) {
    pollfd P{FMaster, POLLIN, 0};
    if (::poll(&P, 1, TimeoutMs) <= 0) return false;
    char Buf[512];
    const ssize_t N = ::read(FMaster, Buf, sizeof Buf);
    if (N <= 0) return false;
    FOutput.append(Buf, static_cast<std::size_t>(N));
    return true;
  }
  // Everything read so far.
  const std::string& Output() const { return FOutput; }

 private:
  int FMaster;
  std::string FOutput;
  std::size_t FSeen = 0;
};

}  // namespace qbl::test

#endif  // QBL_TESTS_SUPPORT_TERMINAL_H
