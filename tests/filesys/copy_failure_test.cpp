// SPDX-License-Identifier: MIT
// Tests of copies, tree copies and trash moves under injected failures: system calls that fail,
// a full disk, an allocation that fails, links and pipes where files were expected.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qbl/filesys/copy.h"
#include "qbl/filesys/fileops.h"
#include "qbl/filesys/textfiles.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/stream.h"
#include "support/testutil.h"

// ---------------------------------------------------------------------------------------------
// Failure injection: the calls below replace the C library's for the whole test program and
// fail only while a test arms them.
// ---------------------------------------------------------------------------------------------
namespace {

// open(2) and openat(2) fail with gOpenError for paths that end with gOpenFailSuffix.
std::string gOpenFailSuffix;
int gOpenError = 0;
// Opening a path that ends with gAbortOnOpenSuffix stops the copies (the open itself succeeds).
std::string gAbortOnOpenSuffix;
// futimens(2) fails with gFutimensError; fchmod(2) fails with gFchmodError from its
// gFchmodFailAt-th call on (counted while armed).
int gFutimensError = 0;
int gFchmodError = 0;
int gFchmodFailAt = 0;
int gFchmodCalls = 0;
// The gNewFailAt-th allocation from now throws std::bad_alloc (0: none); the replaced operator
// delete below frees what malloc gave.
long gNewFailAt = 0;

template <typename F>
F Real(const char* Name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, Name));
}

bool EndsWith(const char* Path, const std::string& Suffix) {
  const std::string P(Path);
  return !Suffix.empty() && P.size() >= Suffix.size() &&
         P.compare(P.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

}  // namespace

extern "C" int open(const char* Path, int Flags, ...) {
  mode_t Mode = 0;
  if (Flags & (O_CREAT | O_TMPFILE)) {
    va_list Args;
    va_start(Args, Flags);
    Mode = static_cast<mode_t>(va_arg(Args, int));
    va_end(Args);
  }
  if (gOpenError != 0 && EndsWith(Path, gOpenFailSuffix)) {
    errno = gOpenError;
    return -1;
  }
  if (!gAbortOnOpenSuffix.empty() && EndsWith(Path, gAbortOnOpenSuffix)) qbl::AbortAnyFileCopying();
  static const auto RealOpen = Real<int (*)(const char*, int, ...)>("open");
  return RealOpen(Path, Flags, Mode);
}

// openat(2) fails the same way, the path being that of the directory DirFd holds joined with
// Name, and ending in "/" when a directory is asked for.
extern "C" int openat(int DirFd, const char* Name, int Flags, ...) {
  mode_t Mode = 0;
  if (Flags & (O_CREAT | O_TMPFILE)) {
    va_list Args;
    va_start(Args, Flags);
    Mode = static_cast<mode_t>(va_arg(Args, int));
    va_end(Args);
  }
  if (gOpenError != 0 && Name[0] != '/') {
    char Dir[4096];
    const std::string Link = "/proc/self/fd/" + std::to_string(DirFd);
    const ssize_t N = ::readlink(Link.c_str(), Dir, sizeof Dir);
    const std::string Path = std::string(Dir, N > 0 ? static_cast<std::size_t>(N) : 0) + "/" +
                             Name + ((Flags & O_DIRECTORY) != 0 ? "/" : "");
    if (EndsWith(Path.c_str(), gOpenFailSuffix)) {
      errno = gOpenError;
      return -1;
    }
  }
  static const auto RealOpenat = Real<int (*)(int, const char*, int, ...)>("openat");
  return RealOpenat(DirFd, Name, Flags, Mode);
}

extern "C" int futimens(int Fd, const struct timespec Times[2]) noexcept {
  if (gFutimensError != 0) {
    errno = gFutimensError;
    return -1;
  }
  static const auto RealFutimens = Real<int (*)(int, const struct timespec*)>("futimens");
  return RealFutimens(Fd, Times);
}

extern "C" int fchmod(int Fd, mode_t Mode) noexcept {
  if (gFchmodError != 0 && ++gFchmodCalls >= gFchmodFailAt) {
    errno = gFchmodError;
    return -1;
  }
  static const auto RealFchmod = Real<int (*)(int, mode_t)>("fchmod");
  return RealFchmod(Fd, Mode);
}

void* operator new(std::size_t Size) {
  if (gNewFailAt > 0 && --gNewFailAt == 0) throw std::bad_alloc();
  if (void* P = std::malloc(Size == 0 ? 1 : Size)) return P;
  throw std::bad_alloc();
}

// What the replaced operator new gave goes back to free (the sanitizers tell malloc's blocks
// from their own operator new's). GCC sees the pairing of new with free as a mismatch once it
// inlines both; here it is the point.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* P) noexcept {
  std::free(P);
}

void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace qbl {
namespace {

namespace fs = std::filesystem;

using test::U;

std::string Pattern(std::size_t N) {
  std::string S(N, 0);
  for (std::size_t I = 0; I < N; ++I) S[I] = static_cast<char>(I * 7 + 3);
  return S;
}

std::set<std::string> Names(const std::string& Dir) {
  std::set<std::string> Out;
  for (const auto& E : fs::directory_iterator(Dir)) Out.insert(E.path().filename().string());
  return Out;
}

using test::TFileSizeLimit;

// Arms the open failure for paths ending in Suffix while it lives.
class TOpenFailure {
 public:
  TOpenFailure(std::string Suffix, int Error) {
    gOpenFailSuffix = std::move(Suffix);
    gOpenError = Error;
  }
  ~TOpenFailure() { gOpenError = 0; }
};

TEST(FileCopyFailures, TimeOrPermissionsNotSetGiveMinus3AndKeepTheOldFile) {
  test::TempDir T;
  test::WriteFile(T.File("src"), Pattern(20000));
  test::WriteFile(T.File("dst"), "old");
  gFutimensError = EIO;
  const int32_t NoTime = FileCopyFeedBk(U(T.File("src")), U(T.File("dst")), false, nullptr);
  const int NoTimeErrno = errno;
  gFutimensError = 0;
  EXPECT_EQ(NoTime, -3);
  EXPECT_EQ(NoTimeErrno, EIO);
  EXPECT_EQ(test::ReadFile(T.File("dst")), "old");

  // The second fchmod is the one that gives the copy the source's permissions.
  gFchmodError = EPERM;
  gFchmodFailAt = 2;
  gFchmodCalls = 0;
  const int32_t NoMode = FileCopyFeedBk(U(T.File("src")), U(T.File("new")), true, nullptr);
  const int NoModeErrno = errno;
  gFchmodError = 0;
  EXPECT_EQ(NoMode, -3);
  EXPECT_EQ(NoModeErrno, EPERM);
  EXPECT_EQ(Names(T.Path()), (std::set<std::string>{"dst", "src"}));
}

TEST(FileCopyFailures, ADestinationThatCannotBeCreatedOutranksAHeldSource) {
  test::TempDir T;
  test::WriteFile(T.File("src"), "data");
  test::WriteFile(T.File("ro"), "keep");
  ASSERT_TRUE(FileSetReadOnly(T.File("ro"), true));
  TFileStream Held(U(T.File("src")), fmOpenRead | fmShareExclusive);
  EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), U(T.File("ro")), false, nullptr), -2);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), U(T.File("no/dir/x")), false, nullptr), -2);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), U(T.File("fresh")), false, nullptr), -1);
  EXPECT_FALSE(fs::exists(T.File("fresh")));
}

TEST(FileCopyFailures, APipeAsTheSourceIsRefusedNotCopiedAsEmpty) {
  test::TempDir T;
  ASSERT_EQ(::mkfifo(T.File("fifo").c_str(), 0644), 0);
  test::WriteFile(T.File("old"), "old");
  for (const bool Reported : {false, true}) {
    const TFileCopyFeedBack FeedBack = Reported ? [](int64_t, int64_t) {} : TFileCopyFeedBack();
    EXPECT_EQ(FileCopyFeedBk(U(T.File("fifo")), U(T.File("copy")), false, FeedBack), -1);
    EXPECT_EQ(FileCopyFeedBk(U(T.File("fifo")), U(T.File("old")), false, FeedBack), -1);
  }
  EXPECT_FALSE(fs::exists(T.File("copy")));
  EXPECT_EQ(test::ReadFile(T.File("old")), "old");
}

using TFailures = std::vector<std::pair<std::string, int>>;

// Copies the tree Src to Dst on a disk that takes 100 000 bytes a file, where every file whose
// name holds "unreadable" fails to open with EIO; with Reported through a tree callback (one file
// at a time), otherwise without (through the workers). The failures arrive in Failures.
int32_t CopyWithFailures(const std::string& Src, const std::string& Dst, bool Reported,
                         TFailures& Failures) {
  TFileSizeLimit Full(100000);
  TOpenFailure Unreadable("unreadable", EIO);
  const TTreeCopyFeedBack FeedBack =
      Reported ? [](int64_t, int64_t, const String&, int32_t) {} : TTreeCopyFeedBack();
  return CopyFileTree(U(Src), U(Dst), false, FeedBack, [&](const String& Name, int Code) {
    Failures.emplace_back(ToUtf8(Name), Code);
  });
}

TEST(TreeCopyFailures, EveryEntryThatDidNotArriveIsReportedAndTheWalkGoesOn) {
  test::TempDir T;
  fs::create_directories(T.File("src/sub"));
  fs::create_directories(T.File("src/unlisted"));
  fs::create_directories(T.File("src/blocked/inner"));
  test::WriteFile(T.File("src/a"), "a");
  test::WriteFile(T.File("src/unreadable"), "u");
  test::WriteFile(T.File("src/big"), Pattern(300000));
  test::WriteFile(T.File("src/sub/b"), "b");
  test::WriteFile(T.File("src/unlisted/c"), "c");
  test::WriteFile(T.File("src/blocked/inner/d"), "d");
  // A file where the destination needs a directory.
  fs::create_directories(T.File("dst"));
  test::WriteFile(T.File("dst/blocked"), "a file");

  for (const bool Reported : {false, true}) {
    fs::remove_all(T.File("dst/sub"));
    TFailures Failures;
    const int32_t Failed = CopyWithFailures(T.File("src"), T.File("dst"), Reported, Failures);
    EXPECT_EQ(Failed, 3);
    std::set<std::pair<std::string, int>> Got(Failures.begin(), Failures.end());
    EXPECT_EQ(Got, (std::set<std::pair<std::string, int>>{{T.File("dst/big"), EFBIG},
                                                          {T.File("dst/unreadable"), EIO},
                                                          {T.File("dst/blocked/"), EEXIST}}));
    EXPECT_EQ(test::ReadFile(T.File("dst/a")), "a");
    EXPECT_EQ(test::ReadFile(T.File("dst/sub/b")), "b");
    EXPECT_EQ(test::ReadFile(T.File("dst/unlisted/c")), "c");
    EXPECT_EQ(test::ReadFile(T.File("dst/blocked")), "a file");
    EXPECT_EQ(Names(T.File("dst")), (std::set<std::string>{"a", "blocked", "sub", "unlisted"}));
  }

  // A directory that cannot be listed, and a destination that cannot be created.
  TFailures Failures;
  const auto Record = [&](const String& Name, int Code) {
    Failures.emplace_back(ToUtf8(Name), Code);
  };
  {
    TOpenFailure Unlisted("src/unlisted/", EIO);
    EXPECT_EQ(CopyFileTree(U(T.File("src")), U(T.File("dst2")), false, nullptr, Record), 1);
  }
  EXPECT_EQ(Failures, (TFailures{{T.File("src/unlisted/"), EIO}}));
  Failures.clear();
  EXPECT_EQ(CopyFileTree(U(T.File("src")), U(T.File("dst/a/x")), false, nullptr, Record), 1);
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_EQ(Failures[0].first, T.File("dst/a/x/"));
}

// The failures of a tree copy in the order they arrived, the destination's name cut off.
TFailures Relative(const TFailures& Failures, const std::string& Dst) {
  TFailures Out;
  for (const auto& [Name, Code] : Failures) Out.emplace_back(Name.substr(Dst.size()), Code);
  return Out;
}

TEST(TreeCopyFailures, WithoutReportsFailuresArriveInTheOrderOfASequentialCopy) {
  test::TempDir T;
  // 8 directories of 40 files; every ninth file cannot be read, one file is too large for the
  // disk, and where one directory goes the destinations hold a file.
  std::set<std::pair<std::string, int>> Expected;
  for (int D = 0; D < 8; ++D) {
    const std::string Dir = "d" + std::to_string(D);
    fs::create_directories(T.File("src/" + Dir));
    for (int F = 0; F < 40; ++F) {
      const std::string Name = Dir + "/f" + std::to_string(F) + (F % 9 == 4 ? "-unreadable" : "");
      test::WriteFile(T.File("src/" + Name), Pattern(static_cast<std::size_t>(100 + F * 50)));
      if (D != 5 && F % 9 == 4) Expected.insert({Name, EIO});
    }
  }
  test::WriteFile(T.File("src/d2/big"), Pattern(300000));
  Expected.insert({"d2/big", EFBIG});
  Expected.insert({"d5/", EEXIST});

  std::vector<TFailures> Orders;
  for (const bool Reported : {true, false}) {
    SCOPED_TRACE(Reported ? "with reports" : "without");
    const std::string Dst = T.File(Reported ? "seq" : "pool");
    fs::create_directories(Dst);
    test::WriteFile(Dst + "/d5", "a file");
    TFailures Failures;
    const int32_t Failed = CopyWithFailures(T.File("src"), Dst, Reported, Failures);
    Orders.push_back(Relative(Failures, Dst + "/"));
    EXPECT_EQ(Failed, static_cast<int32_t>(Expected.size()));
    const std::set<std::pair<std::string, int>> Got(Orders.back().begin(), Orders.back().end());
    EXPECT_EQ(Got, Expected);
    EXPECT_EQ(Names(Dst + "/d0").size(), 36u);
    EXPECT_EQ(Names(Dst + "/d2"), Names(Dst + "/d0"));
  }
  EXPECT_EQ(Orders[0], Orders[1]);
}

TEST(TreeCopyFailures, AnAbortLeavesTheFilesNotBegunUncopied) {
  test::TempDir T;
  fs::create_directories(T.File("src"));
  for (int F = 0; F < 300; ++F) {
    test::WriteFile(T.File("src/f" + std::to_string(F)), Pattern(5000 + F));
  }
  // The copy stops when the tenth file in the walk's order is opened.
  std::vector<std::string> Order;
  for (const auto& E : fs::directory_iterator(T.File("src"))) {
    Order.push_back(E.path().filename().string());
  }
  const std::string Trigger = Order[9];
  for (const bool Reported : {true, false}) {
    SCOPED_TRACE(Reported ? "with reports" : "without");
    const std::string Dst = T.File(Reported ? "seq" : "pool");
    int Failures = 0;
    gAbortOnOpenSuffix = "/" + Trigger;
    const TTreeCopyFeedBack FeedBack =
        Reported ? [](int64_t, int64_t, const String&, int32_t) {} : TTreeCopyFeedBack();
    EXPECT_EQ(CopyFileTree(U(T.File("src")), U(Dst), false, FeedBack,
                           [&](const String&, int) { ++Failures; }),
              0);
    gAbortOnOpenSuffix.clear();
    EXPECT_EQ(Failures, 0);
    EXPECT_TRUE(FileCopyAborted());
    // The files begun before are there, those under way cut after a block (only the last one
    // when they are copied one at a time), and nothing else.
    const std::set<std::string> Copied = Names(Dst);
    EXPECT_LT(Copied.size(), Order.size() / 2);
    for (std::size_t I = 0; I < 10; ++I) EXPECT_EQ(Copied.count(Order[I]), 1u) << Order[I];
    for (const std::string& Name : Copied) {
      const std::string Source = test::ReadFile(T.File("src/" + Name));
      const std::string Copy = test::ReadFile(Dst + "/" + Name);
      if (Reported && Name != Trigger) {
        EXPECT_EQ(Copy, Source) << Name;
      } else {
        EXPECT_EQ(Source.compare(0, Copy.size(), Copy), 0) << Name;
      }
    }
  }
  ClearFileCopyAbort();
}

TEST(TreeCopyFailures, NeverWritesThroughALinkInTheDestination) {
  test::TempDir T;
  fs::create_directories(T.File("outside"));
  test::WriteFile(T.File("outside/secret"), "secret");
  fs::create_directories(T.File("src/d"));
  test::WriteFile(T.File("src/d/f"), "f");
  test::WriteFile(T.File("src/file"), "new");
  fs::create_directories(T.File("dst"));
  fs::create_directory_symlink(T.File("outside"), T.File("dst/d"));
  fs::create_symlink(T.File("outside/secret"), T.File("dst/file"));
  TFailures Failures;
  EXPECT_EQ(CopyFileTree(
                U(T.File("src")), U(T.File("dst")), false,
                [](int64_t, int64_t, const String&, int32_t) {},
                [&](const String& Name, int Code) { Failures.emplace_back(ToUtf8(Name), Code); }),
            1);
  EXPECT_EQ(Failures, (TFailures{{T.File("dst/d/"), EEXIST}}));
  EXPECT_EQ(Names(T.File("outside")), (std::set<std::string>{"secret"}));
  EXPECT_EQ(test::ReadFile(T.File("outside/secret")), "secret");
  // The link where a file goes is replaced by the file, not followed.
  EXPECT_FALSE(fs::is_symlink(T.File("dst/file")));
  EXPECT_EQ(test::ReadFile(T.File("dst/file")), "new");
}

TEST(TreeCopyFailures, AnAllocationFailureNeverLeavesAPartialFile) {
  test::TempDir T;
  fs::create_directories(T.File("src"));
  test::WriteFile(T.File("src/a.bin"), Pattern(30000));
  test::WriteFile(T.File("old"), "old");
  bool Completed = false;
  for (long N = 1; N < 2000 && !Completed; ++N) {
    fs::remove_all(T.File("dst"));
    fs::create_directories(T.File("dst"));
    test::WriteFile(T.File("dst/a.bin"), "old");
    gNewFailAt = N;
    try {
      CopyFileTree(U(T.File("src")), U(T.File("dst")), false,
                   [](int64_t, int64_t, const String&, int32_t) {});
      Completed = true;
    } catch (const std::bad_alloc&) {
    }
    gNewFailAt = 0;
    const std::string Got = test::ReadFile(T.File("dst/a.bin"));
    EXPECT_TRUE(Got == "old" || Got == Pattern(30000)) << "allocation " << N;
    EXPECT_EQ(Names(T.File("dst")), (std::set<std::string>{"a.bin"})) << "allocation " << N;
  }
  EXPECT_TRUE(Completed);
}

// A trash on another file system than the files moved: /dev/shm against the temporary
// directory, where the machine has both.
class CrossDeviceTrash : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat Shm {
    }, Tmp{};
    if (::stat("/dev/shm", &Shm) != 0 || ::stat(T.Path().c_str(), &Tmp) != 0 ||
        Shm.st_dev == Tmp.st_dev || ::access("/dev/shm", W_OK) != 0) {
      GTEST_SKIP() << "no second file system to move to";
    }
    FData = "/dev/shm/qbl-trash-test-" + std::to_string(::getpid());
    fs::remove_all(FData);
    const char* Old = ::getenv("XDG_DATA_HOME");
    if (Old != nullptr) FOld = Old, FHadOld = true;
    ::setenv("XDG_DATA_HOME", FData.c_str(), 1);
    fs::create_directories(T.File("work"));
  }
  void TearDown() override {
    if (FData.empty()) return;
    fs::remove_all(FData);
    if (FHadOld) {
      ::setenv("XDG_DATA_HOME", FOld.c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  std::string Files() const { return FData + "/Trash/files"; }
  std::string Info() const { return FData + "/Trash/info"; }

  test::TempDir T;
  std::string FData;
  std::string FOld;
  bool FHadOld = false;
};

TEST_F(CrossDeviceTrash, AStoppedCopyBeforeDoesNotEmptyTheMove) {
  test::WriteFile(T.File("work/src"), Pattern(70000));
  test::WriteFile(T.File("work/moved"), Pattern(70000));
  EXPECT_EQ(FileCopyFeedBk(U(T.File("work/src")), U(T.File("copy")), false,
                           [](int64_t, int64_t) { AbortAnyFileCopying(); }),
            0);
  EXPECT_TRUE(FileCopyAborted());
  EXPECT_EQ(MoveToRecycleBin(U(T.File("work/moved"))), 1);
  EXPECT_FALSE(fs::exists(T.File("work/moved")));
  EXPECT_TRUE(test::ReadFile(Files() + "/moved") == Pattern(70000));
  // The move neither reads nor clears the flag; the interface does.
  EXPECT_TRUE(FileCopyAborted());
  ClearFileCopyAbort();
  EXPECT_FALSE(FileCopyAborted());
}

TEST_F(CrossDeviceTrash, AFailedMoveKeepsTheOriginalLeavesNoInfoAndGoesOn) {
  test::WriteFile(T.File("work/a-unreadable"), "u");
  test::WriteFile(T.File("work/b-big"), Pattern(300000));
  test::WriteFile(T.File("work/c-small"), "small");
  int32_t Moved = 0;
  int Error = 0;
  {
    TFileSizeLimit Full(100000);
    TOpenFailure Unreadable("a-unreadable", EIO);
    EXPECT_NO_THROW(Moved = MoveToRecycleBin(U(T.File("work/*"))));
    Error = errno;
  }
  EXPECT_EQ(Moved, 1);
  EXPECT_TRUE(Error == EIO || Error == EFBIG) << Error;
  EXPECT_EQ(Names(T.File("work")), (std::set<std::string>{"a-unreadable", "b-big"}));
  EXPECT_TRUE(test::ReadFile(T.File("work/b-big")) == Pattern(300000));
  EXPECT_EQ(Names(Files()), (std::set<std::string>{"c-small"}));
  EXPECT_EQ(Names(Info()), (std::set<std::string>{"c-small.trashinfo"}));
}

TEST(AppendFailure, ANewFileThatCouldNotBeWrittenIsRemovedAndAnOldOneKeepsItsLines) {
  test::TempDir T;
  const std::string New = T.File("new.txt");
  const std::string Old = T.File("old.txt");
  test::WriteFile(Old, "kept\r\n");
  {
    TFileSizeLimit Full(4);
    EXPECT_THROW(AppendToTextFile(FromUtf8(New), u"a line longer than the disk"), EInOutError);
    EXPECT_THROW(AppendToTextFile(FromUtf8(Old), u"more"), EInOutError);
  }
  EXPECT_FALSE(fs::exists(New));
  EXPECT_EQ(test::ReadFile(Old), "kept\r\n");
  EXPECT_EQ(Names(T.Path().string()), (std::set<std::string>{"old.txt"}));
}

}  // namespace
}  // namespace qbl
