// SPDX-License-Identifier: MIT
// Tests of the tree functions on trees deeper than a path can name: copy, delete, scan, search.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "qbl/filesys/copy.h"
#include "qbl/filesys/fileops.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/filesys/textfiles.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/stringlist.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// 1 200 levels of "dddd/" are 6 000 bytes of path, more than one system call takes.
constexpr int kLevels = 1200;
constexpr int kEvery = 100;
// Few enough descriptors that one per level would run out long before the bottom.
constexpr rlim_t kDescriptors = 64;

namespace fs = std::filesystem;

String U(const std::string& S) {
  return FromUtf8(S);
}

class DeepTree : public ::testing::Test {
 protected:
  DeepTree() : FChain(T.File("src"), kLevels, "dddd", kEvery) {}

  test::TempDir T;
  bool FMade = fs::create_directory(T.File("src"));
  test::TDeepChain FChain;
};

TEST_F(DeepTree, CopyFileTreeCopiesEveryLevelWithFewDescriptors) {
  ASSERT_EQ(FChain.Files(), kLevels / kEvery);
  String Deepest;
  int32_t Failures = 0;
  {
    test::TDescriptorLimit Limit(kDescriptors);
    Failures = CopyFileTree(
        U(T.File("src")), U(T.File("dst")), false,
        [&](int64_t, int64_t, const String& Name, int32_t) {
          if (Name.size() > Deepest.size()) Deepest = Name;
        },
        [](const String&, int) {});
  }
  const test::TDeepChain::TShape Copy = test::TDeepChain::Read(T.File("dst"), "dddd");
  test::TDeepChain::Remove(T.File("dst"), "dddd");
  EXPECT_EQ(Failures, 0);
  EXPECT_EQ(Copy.Levels, kLevels);
  EXPECT_EQ(Copy.Files, FChain.Files());
  EXPECT_TRUE(Copy.ContentRight);
  // The reported name is the whole path, however long.
  String Expected = U(T.File("dst")) + u"/";
  for (int I = 0; I < kLevels; ++I) Expected += u"dddd/";
  EXPECT_EQ(Deepest, Expected + u"f");
}

TEST_F(DeepTree, CopyFileTreeWithoutReportsCopiesEveryLevelWithFewDescriptors) {
  int32_t Failures = 0;
  int Reported = 0;
  {
    test::TDescriptorLimit Limit(kDescriptors);
    Failures = CopyFileTree(U(T.File("src")), U(T.File("dst")), false, nullptr,
                            [&](const String&, int) { ++Reported; });
  }
  const test::TDeepChain::TShape Copy = test::TDeepChain::Read(T.File("dst"), "dddd");
  test::TDeepChain::Remove(T.File("dst"), "dddd");
  EXPECT_EQ(Failures, 0);
  EXPECT_EQ(Reported, 0);
  EXPECT_EQ(Copy.Levels, kLevels);
  EXPECT_EQ(Copy.Files, FChain.Files());
  EXPECT_TRUE(Copy.ContentRight);
}

TEST_F(DeepTree, DelDirTreeDeletesEveryLevel) {
  String Failed;
  {
    test::TDescriptorLimit Limit(kDescriptors);
    Failed = DelDirTree(U(T.File("src")));
  }
  EXPECT_EQ(Failed, u"");
  EXPECT_FALSE(fs::exists(T.File("src")));
}

TEST_F(DeepTree, ScansCountAndListEveryLevel) {
  TStringList List;
  int32_t Count = 0;
  {
    test::TDescriptorLimit Limit(kDescriptors);
    ScanFilesToStrList(U(T.File("src/*")), true, &List, nullptr);
    Count = CountFiles(U(T.File("src/*")), true, nullptr);
  }
  EXPECT_EQ(Count, FChain.Files());
  ASSERT_EQ(List.Count(), FChain.Files());
  String Deepest = U(T.File("src")) + u"/";
  for (int I = 0; I < kLevels; ++I) Deepest += u"dddd/";
  EXPECT_EQ(List[List.Count() - 1], Deepest + u"f");
}

TEST(DeepTreeSearch, FileDetectFindsAFileAtTheBottom) {
  test::TempDir T;
  const test::TDeepChain Chain(T.File(""), kLevels, "dddd", kLevels + 1);
  ASSERT_EQ(Chain.Files(), 1);
  String Found;
  {
    test::TDescriptorLimit Limit(kDescriptors);
    Found = FileDetect(U(T.File("f")));
  }
  String Expected = U(T.File(""));
  for (int I = 0; I < kLevels; ++I) Expected += u"dddd/";
  EXPECT_EQ(Found, Expected + u"f");
}

TEST(DeepTreeWalk, ADirectoryMovedAwayMeanwhileEndsTheWalkInsideTheTree) {
  test::TempDir T;
  // The tree is tree/x/y; outside it lie out/ and an empty x/ that a walk climbing out of the
  // moved y would take for tree/x.
  fs::create_directories(T.File("tree/x/y"));
  fs::create_directories(T.File("out"));
  fs::create_directories(T.File("x"));
  const String Failed = detail::DelDirTree(U(T.File("tree")), [&](int64_t Directories) {
    if (Directories == 3) fs::rename(T.File("tree/x/y"), T.File("out/y"));
  });
  const int Code = errno;
  EXPECT_EQ(Failed, U(T.File("tree/x/")));
  EXPECT_EQ(Code, ENOENT);
  EXPECT_TRUE(fs::is_directory(T.File("x")));
  EXPECT_TRUE(fs::is_directory(T.File("tree/x")));
}

}  // namespace
}  // namespace qbl
