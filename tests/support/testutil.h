// SPDX-License-Identifier: MIT
// Helpers shared by the test suites: a temporary directory, reading and writing files, UTF-8
// names as strings.
#ifndef QBL_TESTS_SUPPORT_TESTUTIL_H
#define QBL_TESTS_SUPPORT_TESTUTIL_H

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// At most Limit descriptors may be open in this process while the object lives.
class TDescriptorLimit {
 public:
  explicit TDescriptorLimit(rlim_t Limit) {
    ::getrlimit(RLIMIT_NOFILE, &FOld);
    const rlimit New{Limit, FOld.rlim_max};
    ::setrlimit(RLIMIT_NOFILE, &New);
  }
  ~TDescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &FOld); }
  TDescriptorLimit(const TDescriptorLimit&) = delete;
  TDescriptorLimit& operator=(const TDescriptorLimit&) = delete;

 private:
  rlimit FOld{};
};

// A chain of directories all named Name, Levels deep below Root, made and read by descriptors
// so that it may be deeper than any path can name. The directory at depth D (Root is 0) holds
// a file "f" reading "level D" when D is a positive multiple of Every or the deepest. The chain
// removes itself when the object goes, whatever a test left of it.
class TDeepChain {
 public:
  TDeepChain(std::string Root, int Levels, std::string Name, int Every)
      : FRoot(std::move(Root)), FName(std::move(Name)) {
    int Fd = ::open(FRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int D = 0; Fd >= 0; ++D) {
      if ((D > 0 && D % Every == 0) || D == Levels) {
        const int F = ::openat(Fd, "f", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::string Text = "level " + std::to_string(D);
        if (F >= 0 && ::write(F, Text.data(), Text.size()) == static_cast<ssize_t>(Text.size())) {
          ++FFiles;
        }
        if (F >= 0) ::close(F);
      }
      if (D == Levels) break;
      ::mkdirat(Fd, FName.c_str(), 0755);
      const int Child = ::openat(Fd, FName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(Fd);
      Fd = Child;
    }
    if (Fd >= 0) ::close(Fd);
  }
  ~TDeepChain() { Remove(FRoot, FName); }
  TDeepChain(const TDeepChain&) = delete;
  TDeepChain& operator=(const TDeepChain&) = delete;

  // The files made.
  int Files() const { return FFiles; }

  // What a chain of Name directories below Dir holds: its depth, its files "f", and whether
  // every file reads "level D" at its depth D.
  struct TShape {
    int Levels = 0;
    int Files = 0;
    bool ContentRight = true;
  };
  static TShape Read(const std::string& Dir, const std::string& Name) {
    TShape S;
    int Fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int D = 0; Fd >= 0; ++D) {
      const int F = ::openat(Fd, "f", O_RDONLY | O_CLOEXEC);
      if (F >= 0) {
        char Buf[64];
        const ssize_t N = ::read(F, Buf, sizeof Buf);
        ::close(F);
        ++S.Files;
        if (std::string(Buf, N > 0 ? static_cast<std::size_t>(N) : 0) !=
            "level " + std::to_string(D)) {
          S.ContentRight = false;
        }
      }
      const int Child = ::openat(Fd, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      ::close(Fd);
      Fd = Child;
      if (Fd >= 0) S.Levels = D + 1;
    }
    return S;
  }

  // Removes a chain of Name directories (with their files "f") below Dir, Dir itself kept.
  static void Remove(const std::string& Dir, const std::string& Name) {
    int Fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int Depth = 0;
    for (int Child;
         Fd >= 0 &&
         (Child = ::openat(Fd, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) >= 0;
         ++Depth) {
      ::close(Fd);
      Fd = Child;
    }
    for (; Fd >= 0 && Depth > 0; --Depth) {
      ::unlinkat(Fd, "f", 0);
      const int Parent = ::openat(Fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(Fd);
      Fd = Parent;
      if (Fd >= 0) ::unlinkat(Fd, Name.c_str(), AT_REMOVEDIR);
    }
    if (Fd >= 0) ::close(Fd);
  }

 private:
  std::string FRoot;
  std::string FName;
  int FFiles = 0;
};

}  // namespace qbl::test

#endif  // QBL_TESTS_SUPPORT_TESTUTIL_H
