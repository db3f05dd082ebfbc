// SPDX-License-Identifier: MIT
// Tests of copying files and trees: report sequences, status codes, abort, links, self-copies.
#include "qbl/filesys/copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/stream.h"
#include "support/testutil.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;
using Report = std::pair<int64_t, int64_t>;
using Reports = std::vector<Report>;

using test::U;

// Records every report of a file copy.
struct Recorder {
  // Each entry is one report as (bytes done, total size), kept in the order the copy delivered
  // them.
  Reports Seen;
  // The lambda captures this, so the Recorder must outlive every copy that is handed the returned
  // callback; each test keeps its recorders on the stack for the whole copy.
  TFileCopyFeedBack Callback() {
    return [this](int64_t Done, int64_t Size) { Seen.emplace_back(Done, Size); };
  }
};

std::string Pattern(std::size_t N) {
  std::string S(N, 0);
  for (std::size_t I = 0; I < N; ++I) S[I] = static_cast<char>(I * 7 + 3);
  return S;
}

// The expected sequence is one report at 0 before any data, then Size/8192+1 block reports each
// carrying the count before that block, then a final report with the total. For 20000: 20000/8192
// = 2, so three block reports at 0, 8192 and 16384, then 20000.
TEST(FileCopy, ReportsEachBlockWithTheCountBeforeIt) {
  test::TempDir T;
  test::WriteFile(T.File("a"), Pattern(20000));
  test::WriteFile(T.File("b"), Pattern(16384));
  test::WriteFile(T.File("empty"), "");
  Recorder A, B, E;
  EXPECT_EQ(FileCopyFeedBk(U(T.File("a")), U(T.File("a2")), false, A.Callback()), 0);
  EXPECT_EQ(A.Seen,
            (Reports{{0, 20000}, {0, 20000}, {8192, 20000}, {16384, 20000}, {20000, 20000}}));
  // 16384 is an exact multiple of 8192, yet the same rule still gives three block reports (0,
  // 8192, 16384), and the final report repeats 16384.
  EXPECT_EQ(FileCopyFeedBk(U(T.File("b")), U(T.File("b2")), false, B.Callback()), 0);
  EXPECT_EQ(B.Seen,
            (Reports{{0, 16384}, {0, 16384}, {8192, 16384}, {16384, 16384}, {16384, 16384}}));
  // An empty file gets 0/8192+1 = 1 block report, so three reports of {0, 0} in all.
  EXPECT_EQ(FileCopyFeedBk(U(T.File("empty")), U(T.File("e2")), false, E.Callback()), 0);
  EXPECT_EQ(E.Seen, (Reports{{0, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(test::ReadFile(T.File("a2")), Pattern(20000));
  EXPECT_EQ(test::ReadFile(T.File("b2")), Pattern(16384));
  // Even with no data to copy, the destination must be created.
  EXPECT_TRUE(fs::exists(T.File("e2")));
}

// Copying 300000 bytes over a 900000-byte file must truncate it; any leftover tail of the old
// content would fail the comparison.
TEST(FileCopy, WithoutCallbackTheKernelCopiesAndReplaces) {
  test::TempDir T;
  test::WriteFile(T.File("a"), Pattern(300000));
  test::WriteFile(T.File("old"), Pattern(900000));
  EXPECT_EQ(FileCopyFeedBk(U(T.File("a")), U(T.File("old")), false, nullptr), 0);
  EXPECT_EQ(test::ReadFile(T.File("old")), Pattern(300000));
}

// An existing directory as the destination means the file lands inside it under the source's own
// name.
TEST(FileCopy, IntoAnExistingDirectoryUnderTheSourceName) {
  test::TempDir T;
  test::WriteFile(T.File("data.bin"), "xyz");
  fs::create_directory(T.File("out"));
  EXPECT_EQ(FileCopyFeedBk(U(T.File("data.bin")), U(T.File("out")), false, nullptr), 0);
  EXPECT_EQ(test::ReadFile(T.File("out/data.bin")), "xyz");
  // Backslashes are separators too.
  EXPECT_EQ(FileCopyFeedBk(U(T.File("data.bin")), U(T.File("out")) + u"\\", false, nullptr), 0);
}

// The source is 0544 and its name starts with a dot. Only the copy made with the attribute flag
// set is expected to keep the permission bits, with the owner write bit restored. Both copies are
// expected to keep the modification time.
TEST(FileCopy, TimeAlwaysAndPermissionsWhenAskedWithReadOnlyCleared) {
  test::TempDir T;
  const std::string Src = T.File(".src");
  test::WriteFile(Src, "data");
  ::chmod(Src.c_str(), 0544);
  // UTIME_OMIT leaves the access time alone. The modification time is set to second 1000000000
  // plus 250 ns, so a copy that kept only whole seconds would fail the nanosecond check.
  struct timespec Times[2] = {{0, UTIME_OMIT}, {1000000000, 250}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Src.c_str(), Times, 0), 0);

  EXPECT_EQ(FileCopyFeedBk(U(Src), U(T.File(".with")), true, nullptr), 0);
  EXPECT_EQ(FileCopyFeedBk(U(Src), U(T.File("without")), false, nullptr), 0);
  struct stat With {
  }, Without{};
  ASSERT_EQ(::stat(T.File(".with").c_str(), &With), 0);
  ASSERT_EQ(::stat(T.File("without").c_str(), &Without), 0);
  // 0544 plus the owner write bit 0200 gives 0744.
  EXPECT_EQ(With.st_mode & 0777, 0744u);
  // The leading dot of ".with" is why faHidden is expected. faReadOnly must be absent because
  // write permission was restored.
  EXPECT_EQ(FileGetAttr(U(T.File(".with"))), faArchive | faHidden);
  // Without the flag the new file gets default permissions, which here include owner write.
  EXPECT_NE(Without.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(With.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(With.st_mtim.tv_nsec, 250);
  // The time is expected to carry over without the flag as well; only whole seconds are compared
  // for this copy.
  EXPECT_EQ(Without.st_mtim.tv_sec, 1000000000);
}

TEST(FileCopy, StatusCodesFromRealFailures) {
  test::TempDir T;
  test::WriteFile(T.File("src"), Pattern(20000));
  test::WriteFile(T.File("ro"), "keep");
  ASSERT_TRUE(FileSetReadOnly(T.File("ro"), true));

  // A read-only destination: -2, only the first and the final report, the file kept.
  Recorder R;
  // A destination that is read-only gives -2 after just the first two reports, and the old content
  // stays.
  EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), U(T.File("ro")), false, R.Callback()), -2);
  EXPECT_EQ(R.Seen, (Reports{{0, 20000}, {0, 20000}}));
  EXPECT_EQ(test::ReadFile(T.File("ro")), "keep");
  // A missing parent directory for the destination is also -2.
  EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), U(T.File("no/such/dir/x")), false, nullptr), -2);

  // A full device: -3 on the first write.
  Recorder F;
  // /dev/full accepts the open but fails every write. The expected reports stop at the one for
  // 8192.
  EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), u"/dev/full", false, F.Callback()), -3);
  EXPECT_EQ(F.Seen, (Reports{{0, 20000}, {0, 20000}, {8192, 20000}}));
  // Taking the attribute path without a callback gives the same -3.
  EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), u"/dev/full", true, nullptr), -3);

  // A directory as the source opens but cannot be read: -4.
  fs::create_directory(T.File("dir"));
  // R is reused without clearing, so only the status codes are checked for the directory source.
  EXPECT_EQ(FileCopyFeedBk(U(T.File("dir")), U(T.File("d2")), false, R.Callback()), -4);
  EXPECT_EQ(FileCopyFeedBk(U(T.File("dir")), U(T.File("d3")), false, nullptr), -4);

  // A source held by another opener with writers denied: -1, the destination not created.
  {
    // Held keeps the source open with writers denied until the block ends. The copy inside the
    // block must give -1.
    TFileStream Held(U(T.File("src")), fmOpenRead | fmShareExclusive);
    EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), U(T.File("never")), false, nullptr), -1);
  }
  // The check after the block shows the copy never created the destination.
  EXPECT_FALSE(fs::exists(T.File("never")));

  // A source that cannot be opened at all raises.
  EXPECT_THROW(FileCopyFeedBk(U(T.File("missing")), U(T.File("m2")), false, nullptr), EInOutError);
  EXPECT_FALSE(fs::exists(T.File("m2")));
}

// Each spelling reaches f itself: the same path, a hard link to the same inode, a symbolic link,
// the containing directory (where the into-a-directory rule picks the name f), and a path through
// "./". Each must give -2 both with and without the callback and attribute flag.
TEST(FileCopy, NeverCopiesAFileOntoItself) {
  test::TempDir T;
  test::WriteFile(T.File("f"), Pattern(10000));
  fs::create_hard_link(T.File("f"), T.File("hard"));
  fs::create_symlink(T.File("f"), T.File("soft"));
  // The directory form only collides with f because a directory destination takes the source's
  // name.
  const String Cases[] = {U(T.File("f")), U(T.File("hard")), U(T.File("soft")),
                          U(T.File(".")) + u"/", U(T.Path().string() + "/./f")};
  for (const String& Dest : Cases) {
    EXPECT_EQ(FileCopyFeedBk(U(T.File("f")), Dest, false, nullptr), -2) << ToUtf8(Dest);
    Recorder R;
    EXPECT_EQ(FileCopyFeedBk(U(T.File("f")), Dest, true, R.Callback()), -2) << ToUtf8(Dest);
  }
  // No attempt may have truncated or rewritten the source.
  EXPECT_EQ(test::ReadFile(T.File("f")), Pattern(10000));
}

// Aborting inside the report for 8192 still lets that block be written. The copy then ends with a
// final report at 16384 and status 0, and the partial file is kept.
TEST(FileCopy, AbortFromTheCallbackStopsAfterTheBlock) {
  test::TempDir T;
  test::WriteFile(T.File("src"), Pattern(50000));
  Reports Seen;
  const int32_t Status =
      FileCopyFeedBk(U(T.File("src")), U(T.File("dst")), false, [&](int64_t Done, int64_t Size) {
        Seen.emplace_back(Done, Size);
        // AbortAnyFileCopying takes no handle, so it applies to whatever copy is running.
        if (Done == 8192) AbortAnyFileCopying();
      });
  // An abort is not an error: the status stays 0.
  EXPECT_EQ(Status, 0);
  EXPECT_EQ(Seen, (Reports{{0, 50000}, {0, 50000}, {8192, 50000}, {16384, 50000}}));
  EXPECT_EQ(test::ReadFile(T.File("dst")), Pattern(16384));
}

TEST(FileCopy, AbortFromAnotherThreadAndBeforeTheCopy) {
  test::TempDir T;
  test::WriteFile(T.File("src"), Pattern(50000));
  // Call 1 is the initial report and call 2 is the report for the block at 0. Aborting there
  // leaves exactly that one 8192-byte block.
  int Blocks = 0;
  EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), U(T.File("dst")), false,
                           [&](int64_t, int64_t) {
                             // Joining the thread makes sure the request is in place before the
                             // callback returns.
                             if (++Blocks == 2) std::thread(AbortAnyFileCopying).join();
                           }),
            0);
  EXPECT_EQ(test::ReadFile(T.File("dst")), Pattern(8192));

  // A request before the copy starts has no effect on it.
  AbortAnyFileCopying();
  EXPECT_EQ(FileCopyFeedBk(U(T.File("src")), U(T.File("dst2")), false, nullptr), 0);
  EXPECT_EQ(test::ReadFile(T.File("dst2")), Pattern(50000));
}

TEST(FileCopy, LargeFilesKeepEveryBlockAndReport) {
  test::TempDir T;
  // (3 << 20) + 100 = 3145828 bytes, which is 384 full blocks plus 100 bytes.
  const std::size_t Size = (std::size_t{3} << 20) + 100;
  test::WriteFile(T.File("big"), Pattern(Size));
  Reports Seen;
  EXPECT_EQ(FileCopyFeedBk(U(T.File("big")), U(T.File("copy")), false,
                           [&](int64_t Done, int64_t Total) { Seen.emplace_back(Done, Total); }),
            0);
  EXPECT_EQ(test::ReadFile(T.File("copy")), Pattern(Size));
  // 3145828/8192 = 384, plus one gives 385 block reports. With the initial and final reports that
  // makes 387.
  const int64_t Blocks = static_cast<int64_t>(Size / 8192 + 1);
  ASSERT_EQ(static_cast<int64_t>(Seen.size()), Blocks + 2);
  for (int64_t I = 0; I < Blocks; ++I) {
    EXPECT_EQ(Seen[static_cast<std::size_t>(I + 1)],
              (Report{I * 8192, static_cast<int64_t>(Size)}));
  }
  EXPECT_EQ(Seen.back(), (Report{static_cast<int64_t>(Size), static_cast<int64_t>(Size)}));

  // An abort deep into the file leaves exactly the blocks reported.
  EXPECT_EQ(FileCopyFeedBk(U(T.File("big")), U(T.File("part")), false,
                           [&](int64_t Done, int64_t) {
                             // Aborting in the report for the block at 200*8192 still writes that
                             // block, so 201 blocks are expected.
                             if (Done == 200 * 8192) AbortAnyFileCopying();
                           }),
            0);
  EXPECT_EQ(test::ReadFile(T.File("part")), Pattern(201 * 8192));
}

// RLIMIT_FSIZE of 100000 bytes makes writes past that size fail. SIGXFSZ is ignored so the failure
// comes back as EFBIG instead of ending the process.
TEST(FileCopy, AWriteFailingMidwayGivesMinus3AndLeavesTheDestinationAsItWas) {
  test::TempDir T;
  const std::size_t Size = std::size_t{3} << 20;
  test::WriteFile(T.File("big"), Pattern(Size));
  test::WriteFile(T.File("old"), "the old content");
  // A file-size limit makes writes past 100000 bytes fail (EFBIG) on a regular file.
  struct rlimit Old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Old), 0);
  const auto OldSignal = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit Limit = Old;
  Limit.rlim_cur = 100000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Limit), 0);
  Reports Seen;
  const int32_t Reported = FileCopyFeedBk(U(T.File("big")), U(T.File("a")), false,
                                          [&](int64_t D, int64_t S) { Seen.emplace_back(D, S); });
  // errno is read right after the first copy, before later calls can overwrite it.
  const int ReportedErrno = errno;
  const int32_t Unreported = FileCopyFeedBk(U(T.File("big")), U(T.File("b")), false, nullptr);
  // The last two copies target an existing file, once without and once with a callback.
  const int32_t OverOld = FileCopyFeedBk(U(T.File("big")), U(T.File("old")), false, nullptr);
  const int32_t OverOldReported =
      FileCopyFeedBk(U(T.File("big")), U(T.File("old")), false, [](int64_t, int64_t) {});
  ::setrlimit(RLIMIT_FSIZE, &Old);
  ::signal(SIGXFSZ, OldSignal);
  // The limit and signal disposition were restored before any check, so no assertion runs under
  // them.
  EXPECT_EQ(Reported, -3);
  EXPECT_EQ(ReportedErrno, EFBIG);
  EXPECT_EQ(Unreported, -3);
  EXPECT_EQ(OverOld, -3);
  EXPECT_EQ(OverOldReported, -3);
  // The reports stop at the block that failed (the 13th) and the final one does not move back.
  Reports Expected{{0, static_cast<int64_t>(Size)}};
  // The expected list is the initial report followed by block reports at 0 through 13*8192 =
  // 106496, the first multiple past the 100000-byte limit.
  for (int64_t I = 0; I <= 13; ++I) Expected.emplace_back(I * 8192, static_cast<int64_t>(Size));
  EXPECT_EQ(Seen, Expected);
  // A new destination that failed is not left behind, an old one keeps its content, and no
  // temporary file stays in the directory.
  EXPECT_FALSE(fs::exists(T.File("a")));
  EXPECT_FALSE(fs::exists(T.File("b")));
  EXPECT_EQ(test::ReadFile(T.File("old")), "the old content");
  // Only big and old may remain: no failed new file and no leftover temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(T.Path()), fs::directory_iterator()), 2);
}

TEST(FileCopy, SizesBeyond32BitsAreReportedWhole) {
  test::TempDir T;
  // 3 << 30 = 3221225472, beyond the int32 range. ftruncate makes the file sparse, so no data
  // blocks are written.
  const int64_t Size = int64_t{3} << 30;
  {
    const int Fd = ::open(T.File("sparse").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(Fd, 0);
    ASSERT_EQ(::ftruncate(Fd, Size), 0);
    ::close(Fd);
  }
  Reports Seen;
  EXPECT_EQ(FileCopyFeedBk(U(T.File("sparse")), U(T.File("part")), false,
                           [&](int64_t Done, int64_t Total) {
                             Seen.emplace_back(Done, Total);
                             // Aborting at 8192 keeps the copy of the 3 GiB file to two blocks.
                             if (Done == 8192) AbortAnyFileCopying();
                           }),
            0);
  EXPECT_EQ(Seen.front(), (Report{0, Size}));
  // The final report carries 16384 together with the whole 64-bit size.
  EXPECT_EQ(Seen.back(), (Report{16384, Size}));
}

// Records every report of a tree copy.
using TreeReport = std::tuple<int64_t, int64_t, std::string, int32_t>;

// The single 10-byte file yields its own three reports, all with the destination path and counter
// 1. One more report with the final values follows. The empty directory must be created even
// though it holds no file.
TEST(TreeCopy, RelaysEachReportWithNameAndCounterAndOnceMore) {
  test::TempDir T;
  fs::create_directories(T.File("src/empty"));
  test::WriteFile(T.File("src/a.txt"), "0123456789");
  // The parent "out" does not exist yet, so the copy must create intermediate directories.
  const String Dst = U(T.File("out/dst"));
  std::vector<TreeReport> Seen;
  CopyFileTree(U(T.File("src")), Dst, false,
               [&](int64_t B, int64_t S, const String& Name, int32_t N) {
                 Seen.emplace_back(B, S, ToUtf8(Name), N);
               });
  const std::string Name = T.File("out/dst/a.txt");
  EXPECT_EQ(Seen, (std::vector<TreeReport>{
                      {0, 10, Name, 1}, {0, 10, Name, 1}, {10, 10, Name, 1}, {10, 10, Name, 1}}));
  EXPECT_TRUE(fs::is_directory(T.File("out/dst/empty")));
}

TEST(TreeCopy, CopiesNestedFilesCountsThemAndKeepsLinksAsLinks) {
  test::TempDir T;
  fs::create_directories(T.File("outside"));
  test::WriteFile(T.File("outside/secret"), "s");
  fs::create_directories(T.File("src/sub/deeper"));
  test::WriteFile(T.File("src/one"), "1");
  test::WriteFile(T.File("src/sub/two"), "22");
  test::WriteFile(T.File("src/sub/deeper/three"), "333");
  // The directory link points outside the tree. Following it would copy "secret" and read outside
  // the source.
  fs::create_directory_symlink(T.File("outside"), T.File("src/sub/out-link"));
  fs::create_symlink("one", T.File("src/rel-link"));
  // A FIFO is neither file, directory nor link. It is expected to be skipped and never opened.
  ASSERT_EQ(::mkfifo(T.File("src/pipe").c_str(), 0644), 0);

  // Last keeps the counter from the latest report; 3 counts one, two and three.
  int32_t Last = 0;
  CopyFileTree(U(T.File("src")), U(T.File("dst")), false,
               [&](int64_t, int64_t, const String&, int32_t N) { Last = N; });
  EXPECT_EQ(Last, 3);
  EXPECT_EQ(test::ReadFile(T.File("dst/sub/deeper/three")), "333");
  EXPECT_TRUE(fs::is_symlink(T.File("dst/sub/out-link")));
  EXPECT_EQ(fs::read_symlink(T.File("dst/sub/out-link")), T.File("outside"));
  EXPECT_EQ(fs::read_symlink(T.File("dst/rel-link")), "one");
  EXPECT_FALSE(fs::exists(T.File("dst/pipe")));
  // "outside" still holds only "secret", so nothing was written through the copied link.
  EXPECT_EQ(std::distance(fs::directory_iterator(T.File("outside")), fs::directory_iterator()), 1);

  // Copying again replaces files and links in place; without a callback the kernel copies.
  test::WriteFile(T.File("src/one"), "new");
  // The second pass runs over an existing destination with CopyAttrib set and no callback.
  CopyFileTree(U(T.File("src")), U(T.File("dst")), true, nullptr);
  EXPECT_EQ(test::ReadFile(T.File("dst/one")), "new");
  EXPECT_TRUE(fs::is_symlink(T.File("dst/rel-link")));
}

// What a tree holds: for each entry below Dir its kind with the content or link target, the
// permission bits and the last-write time of a file.
using TreeShape = std::map<std::string, std::tuple<char, std::string, unsigned, int64_t>>;

TreeShape ShapeOf(const std::string& Dir) {
  TreeShape Shape;
  // recursive_directory_iterator does not descend into directory links by default, and lstat
  // describes a link itself. Links are therefore recorded by their target text, not by their
  // content.
  for (const auto& E : fs::recursive_directory_iterator(Dir)) {
    const std::string Rel = fs::relative(E.path(), Dir).string();
    struct stat St {};
    EXPECT_EQ(::lstat(E.path().c_str(), &St), 0);
    if (S_ISLNK(St.st_mode)) {
      Shape[Rel] = {'l', fs::read_symlink(E.path()).string(), 0, 0};
    } else if (S_ISDIR(St.st_mode)) {
      Shape[Rel] = {'d', "", 0, 0};
    } else {
      // For files the mode is masked with 07777 so the special bits are compared too. Only whole
      // seconds of the modification time are kept.
      Shape[Rel] = {'f', test::ReadFile(E.path().string()), St.st_mode & 07777, St.st_mtim.tv_sec};
    }
  }
  return Shape;
}

TEST(TreeCopy, WithoutReportsWorkersCopyTheTreeAsASequentialCopyDoes) {
  test::TempDir T;
  // 330 files of 0 to 60 000 bytes in nested directories, some read-only, with links.
  for (int D = 0; D < 6; ++D) {
    // d2 and d5 (D % 3 == 2) put their files one level deeper, in "inner".
    const std::string Dir = T.File("src/d" + std::to_string(D) + (D % 3 == 2 ? "/inner" : ""));
    fs::create_directories(Dir);
    for (int F = 0; F < 55; ++F) {
      const std::string Name = Dir + "/f" + std::to_string(F);
      // Sizes are F*F*20+D, from 0 up to 54*54*20+5 = 58325 bytes.
      test::WriteFile(Name, Pattern(static_cast<std::size_t>(F * F * 20 + D)));
      ::chmod(Name.c_str(), F % 7 == 0 ? 0444 : 0640);
      // The modification times differ per file and directory, so a time copied onto the wrong file
      // would show.
      const struct timespec Times[2] = {{1000000000 + F, 0}, {1000000000 + F * 60 + D, 0}};
      ::utimensat(AT_FDCWD, Name.c_str(), Times, 0);
    }
    fs::create_symlink("f1", Dir + "/link");
  }
  fs::create_directories(T.File("src/empty"));
  TreeShape Expected = ShapeOf(T.File("src"));
  // A copy with attributes is expected to clear read-only, so every file gains 0200: 0444 becomes
  // 0644 and 0640 stays 0640.
  for (auto& [Name, Entry] : Expected) std::get<2>(Entry) |= std::get<0>(Entry) == 'f' ? 0200 : 0;

  // The pass with reports and the pass without must produce identical trees. Only the one with
  // reports updates the file counter, up to 330.
  for (const bool Reported : {true, false}) {
    SCOPED_TRACE(Reported ? "with reports" : "without");
    const std::string Dst = T.File(Reported ? "seq" : "pool");
    int32_t Files = 0;
    int Failures = 0;
    // An empty TTreeCopyFeedBack stands for copying without reports.
    const TTreeCopyFeedBack FeedBack =
        Reported ? [&](int64_t, int64_t, const String&, int32_t N) { Files = N; }
                 : TTreeCopyFeedBack();
    // The last argument is called once per failure; both passes must report none and return 0.
    EXPECT_EQ(CopyFileTree(U(T.File("src")), U(Dst), true, FeedBack,
                           [&](const String&, int) { ++Failures; }),
              0);
    EXPECT_EQ(Failures, 0);
    EXPECT_EQ(Files, Reported ? 330 : 0);
    EXPECT_EQ(ShapeOf(Dst), Expected);
  }

  // Without CopyAttrib every new file has 0666 less the umask, whichever worker made it.
  const mode_t Mask = ::umask(027);
  EXPECT_EQ(CopyFileTree(U(T.File("src")), U(T.File("plain")), false, nullptr, nullptr), 0);
  ::umask(Mask);
  for (const auto& [Name, Entry] : ShapeOf(T.File("plain"))) {
    if (std::get<0>(Entry) == 'f') {
      EXPECT_EQ(std::get<2>(Entry), 0640u) << Name;
    }
  }
}

TEST(TreeCopy, TheSameDirectoryUnderAnotherSpellingCopiesNothing) {
  test::TempDir T;
  fs::create_directories(T.File("Data"));
  test::WriteFile(T.File("Data/f"), "f");
  fs::create_directory_symlink(T.File("Data"), T.File("alias"));
  int Calls = 0;
  const auto Count = [&](int64_t, int64_t, const String&, int32_t) { ++Calls; };
  // A trailing backslash, a "./" path and a directory link all name Data, so none of these calls
  // may produce a single report.
  CopyFileTree(U(T.File("Data")), U(T.File("Data")) + u"\\", false, Count);
  CopyFileTree(U(T.File("Data")), U(T.Path().string() + "/./Data"), false, Count);
  CopyFileTree(U(T.File("Data")), U(T.File("alias")), false, Count);
  EXPECT_EQ(Calls, 0);
  // On this case-sensitive file system "data" is another directory.
  CopyFileTree(U(T.File("Data")), U(T.File("data")), false, Count);
  EXPECT_EQ(test::ReadFile(T.File("data/f")), "f");
}

TEST(TreeCopy, IntoItsOwnSubdirectoryNeverCopiesTheCopy) {
  test::TempDir T;
  fs::create_directories(T.File("src/sub"));
  test::WriteFile(T.File("src/a"), "a");
  test::WriteFile(T.File("src/sub/b"), "b");
  // The destination lies inside the source, so the walk must not pick up the copy it is making.
  CopyFileTree(U(T.File("src")), U(T.File("src/sub/backup")), false, nullptr);
  EXPECT_EQ(test::ReadFile(T.File("src/sub/backup/a")), "a");
  EXPECT_EQ(test::ReadFile(T.File("src/sub/backup/sub/b")), "b");
  EXPECT_FALSE(fs::exists(T.File("src/sub/backup/sub/backup")));
}

TEST(TreeCopy, AbortFromTheCallbackStopsTheWalk) {
  test::TempDir T;
  fs::create_directories(T.File("src/d1"));
  fs::create_directories(T.File("src/d2"));
  // The five files of 20000 bytes spread over two levels. The directory order is unspecified, so
  // the checks do not name the file that gets copied.
  for (const char* F : {"src/d1/a", "src/d1/b", "src/d2/c", "src/x", "src/y"}) {
    test::WriteFile(T.File(F), Pattern(20000));
  }
  int32_t Files = 0;
  CopyFileTree(U(T.File("src")), U(T.File("dst")), false,
               [&](int64_t B, int64_t, const String&, int32_t N) {
                 Files = N;
                 // Aborting in the report for 8192 of the first file leaves that file at 16384
                 // bytes and starts no other file.
                 if (B == 8192) AbortAnyFileCopying();
               });
  EXPECT_EQ(Files, 1);
  int Copied = 0;
  for (const auto& E : fs::recursive_directory_iterator(T.File("dst"))) {
    if (E.is_regular_file()) {
      ++Copied;
      EXPECT_EQ(E.file_size(), 16384u);
    }
  }
  // Exactly one regular file exists in the destination, matching the counter value of 1.
  EXPECT_EQ(Copied, 1);
}

TEST(TreeCopy, DanglingLinksAreRecreatedNotRead) {
  test::TempDir T;
  fs::create_directories(T.File("src"));
  // "nowhere" does not exist. Reading through the link would fail, so it must be recreated as a
  // link.
  fs::create_symlink("nowhere", T.File("src/dangling"));
  test::WriteFile(T.File("src/f"), "f");
  EXPECT_NO_THROW(CopyFileTree(U(T.File("src")), U(T.File("dst")), false, nullptr));
  EXPECT_TRUE(fs::is_symlink(T.File("dst/dangling")));
}

}  // namespace
}  // namespace qbl
