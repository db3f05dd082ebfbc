// Helpers shared by the test suites: a temporary directory and running the qbl tool.
#ifndef QBL_TESTS_SUPPORT_TESTUTIL_H
#define QBL_TESTS_SUPPORT_TESTUTIL_H

#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace qbl::test {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> Counter{0};
    FPath = std::filesystem::temp_directory_path() /
            ("qbl-test-" + std::to_string(getpid()) + "-" + std::to_string(Counter++));
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TempDir() {
    std::error_code Ec;
    std::filesystem::remove_all(FPath, Ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The path of Name inside the directory.
  std::string File(const std::string& Name) const { return (FPath / Name).string(); }

 private:
  std::filesystem::path FPath;
};

// Writes bytes to a file.
inline void WriteFile(const std::string& Path, const std::string& Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out << Bytes;
}

// Reads a whole file as bytes ("" when missing).
inline std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// What a run of the qbl tool printed and its exit status.
struct ToolResult {
  int Status = -1;
  std::string Out;
};

// Runs "qbl ARGS" through the shell (ARGS is shell text) and captures stdout; stderr is
// merged in when MergeStderr is set.
inline ToolResult RunTool(const std::string& ArgsText, bool MergeStderr = false) {
  ToolResult R;
  const std::string Cmd = std::string("'") + QBL_TOOL_PATH + "' " + ArgsText +
                          (MergeStderr ? " 2>&1" : " 2>/dev/null");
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

#endif  // QBL_TESTS_SUPPORT_TESTUTIL_H
