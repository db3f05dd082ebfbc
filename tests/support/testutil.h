// SPDX-License-Identifier: MIT
// Helpers shared by the test suites: a temporary directory, reading and writing files, UTF-8
// names as strings.
#ifndef QBL_TESTS_SUPPORT_TESTUTIL_H
#define QBL_TESTS_SUPPORT_TESTUTIL_H

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qbl/rtl/text.h"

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

// The String of the UTF-8 text S: a test's file names and paths as the library takes them.
inline String U(const std::string& S) {
  return FromUtf8(S);
}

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

// The number of random cases a differential test runs: Default, times the whole number in the
// environment variable QBL_TEST_SCALE when that is set (QBL_TEST_SCALE=20 for the long runs).
inline int64_t RandomCases(int64_t Default) {
  const char* Scale = std::getenv("QBL_TEST_SCALE");
  const int64_t Factor = Scale != nullptr ? std::atoll(Scale) : 1;
  return Default * (Factor > 0 ? Factor : 1);
}

// Files written by this process are cut at Limit bytes while the object lives (writes past it
// fail with EFBIG, SIGXFSZ ignored): a disk that fills up, for this process only.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Limit) {
    ::getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit New{Limit, FOld.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &New);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FOld{};
  void (*FOldHandler)(int);
};

}  // namespace qbl::test

#endif  // QBL_TESTS_SUPPORT_TESTUTIL_H
