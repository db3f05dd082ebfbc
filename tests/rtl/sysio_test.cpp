// SPDX-License-Identifier: MIT
// Tests of the system-call layer: retries, complete transfers and files replaced when complete.
#include "qbl/rtl/sysio_internal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/testutil.h"

namespace qbl::detail {
namespace {

namespace fs = std::filesystem;

// Lists the names in Dir, sorted so the result does not depend on directory order; the tests use
// it to show that no temporary file is left behind.
std::vector<std::string> Entries(const fs::path& Dir) {
  std::vector<std::string> Names;
  for (const auto& E : fs::directory_iterator(Dir)) Names.push_back(E.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

using test::TFileSizeLimit;

// The lambda fails with EINTR on its first two calls and returns 7 on the third, so
// RetryAfterSignal must repeat it exactly twice.
TEST(SysIo, RetryAfterSignalRepeatsOnlyInterruptedCalls) {
  int Calls = 0;
  const int Result = RetryAfterSignal([&] {
    ++Calls;
    errno = Calls < 3 ? EINTR : 0;
    return Calls < 3 ? -1 : 7;
  });
  EXPECT_EQ(Result, 7);
  EXPECT_EQ(Calls, 3);
  Calls = 0;
  // A failure with any other errno, here EIO, is returned at once after one call, and errno still
  // holds EIO.
  EXPECT_EQ(RetryAfterSignal([&] {
              ++Calls;
              errno = EIO;
              return -1;
            }),
            -1);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(Calls, 1);
}

TEST(SysIo, ReadAllAndWriteAllMoveEveryByteThroughAPipe) {
  int P[2];
  ASSERT_EQ(pipe(P), 0);
  TFd R(P[0]), W(P[1]);
  const std::string Text(3000, 'x');
  ASSERT_EQ(WriteAll(W.Get(), Text.data(), Text.size()), 0);
  // Releasing the write end lets ReadAll stop at end of file after 3000 bytes of its 5000-byte
  // buffer; Got reports the bytes actually read.
  W.Reset();
  std::string In(5000, 0);
  std::size_t Got = 0;
  EXPECT_EQ(ReadAll(R.Get(), In.data(), In.size(), Got), 0);
  EXPECT_EQ(Got, Text.size());
  // Errors come back as the errno value, EBADF here, while 0 means success.
  EXPECT_EQ(ReadAll(-1, In.data(), 1, Got), EBADF);
}

TEST(SysIo, AtomicFileReplacesTheTargetOnlyWhenCommitted) {
  test::TempDir T;
  const std::string Target = T.File("data.txt");
  test::WriteFile(Target, "old");
  // The old file gets mode 0640 so the test can check that the replacement keeps those permission
  // bits.
  chmod(Target.c_str(), 0640);
  {
    TAtomicFile F(Target);
    ASSERT_EQ(F.Open(), 0);
    ASSERT_EQ(WriteAll(F.Fd(), "new text", 8), 0);
    // Until Commit the written bytes are kept apart from the target, which still reads "old".
    EXPECT_EQ(test::ReadFile(Target), "old");
    EXPECT_EQ(F.Commit(), 0);
  }
  EXPECT_EQ(test::ReadFile(Target), "new text");
  struct stat St {};
  ASSERT_EQ(stat(Target.c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 0777, 0640u);
  // Only the target remains after Commit, so the temporary file did not survive.
  EXPECT_EQ(Entries(T.Path()), std::vector<std::string>{"data.txt"});
}

TEST(SysIo, AnAtomicFileNotCommittedLeavesNothingBehind) {
  test::TempDir T;
  const std::string Target = T.File("data.txt");
  test::WriteFile(Target, "old");
  {
    TAtomicFile F(Target);
    ASSERT_EQ(F.Open(), 0);
    ASSERT_EQ(WriteAll(F.Fd(), "partial", 7), 0);
  }
  EXPECT_EQ(test::ReadFile(Target), "old");
  EXPECT_EQ(Entries(T.Path()), std::vector<std::string>{"data.txt"});
}

TEST(SysIo, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  test::TempDir T;
  const std::string Target = T.File("data.txt");
  test::WriteFile(Target, "old contents");
  const std::string Big(4096, 'b');
  int WriteCode = 0;
  {
    TAtomicFile F(Target);
    ASSERT_EQ(F.Open(), 0);
    // For as long as it lives, this limits the size of files written to 1000 bytes, so WriteAll
    // stops with EFBIG and Done reports the 1000 bytes that got through.
    TFileSizeLimit Full(1000);
    std::size_t Done = 0;
    WriteCode = WriteAll(F.Fd(), Big.data(), Big.size(), Done);
    EXPECT_EQ(Done, 1000u);
  }
  EXPECT_EQ(WriteCode, EFBIG);
  EXPECT_EQ(test::ReadFile(Target), "old contents");
  EXPECT_EQ(Entries(T.Path()), std::vector<std::string>{"data.txt"});
}

TEST(SysIo, AtomicFileFollowsALinkAndKeepsIt) {
  test::TempDir T;
  test::WriteFile(T.File("real.txt"), "old");
  // By default the link is followed: Commit replaces real.txt and link.txt stays a symbolic link.
  fs::create_symlink("real.txt", T.Path() / "link.txt");
  TAtomicFile F(T.File("link.txt"));
  ASSERT_EQ(F.Open(), 0);
  ASSERT_EQ(WriteAll(F.Fd(), "new", 3), 0);
  ASSERT_EQ(F.Commit(), 0);
  EXPECT_TRUE(fs::is_symlink(T.Path() / "link.txt"));
  EXPECT_EQ(test::ReadFile(T.File("real.txt")), "new");
}

TEST(SysIo, AtomicFileNotFollowingReplacesTheLinkItself) {
  test::TempDir T;
  test::WriteFile(T.File("real.txt"), "old");
  fs::create_symlink("real.txt", T.Path() / "link.txt");
  fs::create_symlink("nowhere", T.Path() / "dangling.txt");
  for (const char* Name : {"link.txt", "dangling.txt"}) {
    // With false as the second argument the name itself is replaced by a regular file, for a
    // working link and for a dangling one alike, and real.txt keeps "old".
    TAtomicFile F(T.File(Name), false);
    ASSERT_EQ(F.Open(), 0);
    ASSERT_EQ(WriteAll(F.Fd(), "new", 3), 0);
    ASSERT_EQ(F.Commit(), 0);
    EXPECT_FALSE(fs::is_symlink(T.Path() / Name)) << Name;
    EXPECT_EQ(test::ReadFile(T.File(Name)), "new") << Name;
  }
  EXPECT_EQ(test::ReadFile(T.File("real.txt")), "old");
  EXPECT_EQ(Entries(T.Path()), (std::vector<std::string>{"dangling.txt", "link.txt", "real.txt"}));
}

TEST(SysIo, AtomicFileOnAPipeWithoutAReaderFailsAtOnce) {
  test::TempDir T;
  ASSERT_EQ(::mkfifo(T.File("fifo").c_str(), 0644), 0);
  TAtomicFile F(T.File("fifo"));
  // A FIFO with no reader makes Open fail with ENXIO instead of waiting for a reader to appear.
  EXPECT_EQ(F.Open(), ENXIO);
  // With a reader the pipe is written in place, with blocking writes.
  TFd Reader(OpenFd(T.File("fifo").c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(Reader.Valid());
  TAtomicFile G(T.File("fifo"));
  ASSERT_EQ(G.Open(), 0);
  // The FIFO is written in place, and the descriptor must be in blocking mode so that WriteAll
  // does not stop early.
  EXPECT_EQ(::fcntl(G.Fd(), F_GETFL) & O_NONBLOCK, 0);
  ASSERT_EQ(WriteAll(G.Fd(), "abc", 3), 0);
  // Commit on a FIFO succeeds, and the three bytes reach the reader without any new entry
  // appearing.
  EXPECT_EQ(G.Commit(), 0);
  char Buf[8] = {};
  EXPECT_EQ(::read(Reader.Get(), Buf, sizeof Buf), 3);
  EXPECT_EQ(Entries(T.Path()), std::vector<std::string>{"fifo"});
}

TEST(SysIo, AtomicFileWithALongNameStaysInTheSameDirectory) {
  test::TempDir T;
  // A 250-character name leaves little room for a longer temporary name in the same directory;
  // Open and Commit must still succeed and leave exactly one entry.
  const std::string Target = T.File(std::string(250, 'n'));
  TAtomicFile F(Target);
  ASSERT_EQ(F.Open(), 0);
  ASSERT_EQ(WriteAll(F.Fd(), "x", 1), 0);
  ASSERT_EQ(F.Commit(), 0);
  EXPECT_EQ(test::ReadFile(Target), "x");
  EXPECT_EQ(Entries(T.Path()).size(), 1u);
}

TEST(SysIo, AnAtomicFileForANewNameNeverReplacesOneThatAppearedMeanwhile) {
  test::TempDir T;
  const std::string Target = T.File("new.txt");
  TAtomicFile F(Target);
  ASSERT_EQ(F.Open(), 0);
  ASSERT_EQ(WriteAll(F.Fd(), "mine", 4), 0);
  // Another writer creates the target after Open; Commit(false) must then refuse with EEXIST and
  // leave their contents.
  test::WriteFile(Target, "theirs");
  EXPECT_EQ(F.Commit(false), EEXIST);
  EXPECT_EQ(test::ReadFile(Target), "theirs");
  EXPECT_EQ(Entries(T.Path()), std::vector<std::string>{"new.txt"});
}

TEST(SysIo, AtomicFileNeverReplacesAReadOnlyFile) {
  test::TempDir T;
  const std::string Target = T.File("ro.txt");
  test::WriteFile(Target, "keep");
  chmod(Target.c_str(), 0444);
  TAtomicFile F(Target);
  // A read-only target makes Open fail with EACCES before any temporary file appears.
  EXPECT_EQ(F.Open(), EACCES);
  EXPECT_EQ(test::ReadFile(Target), "keep");
  EXPECT_EQ(Entries(T.Path()), std::vector<std::string>{"ro.txt"});
}

TEST(SysIo, AtomicFileCannotBeCreatedInAMissingDirectory) {
  test::TempDir T;
  TAtomicFile F(T.File("missing/data.txt"));
  EXPECT_EQ(F.Open(), ENOENT);
  // After a failed Open there is no descriptor, so Commit returns EBADF.
  EXPECT_EQ(F.Commit(), EBADF);
}

}  // namespace
}  // namespace qbl::detail
