// SPDX-License-Identifier: MIT
// Tests of deleting, trashing, scanning, counting and renaming by mask.
#include "qbl/filesys/fileops.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/stringlist.h"
#include "support/testutil.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

using test::U;

// Converts each list entry to UTF-8 in list order, so a whole list can be compared with EXPECT_EQ
// against plain std::string values.
std::vector<std::string> Lines(const TStrings& L) {
  std::vector<std::string> R;
  for (int I = 0; I < L.Count(); ++I) R.push_back(ToUtf8(L[I]));
  return R;
}

// A successful delete returns an empty string, and this includes nested and hidden content. The
// empty path also returns empty. A missing directory returns its own path with a slash appended,
// which is the form failures use to name what could not be removed.
TEST(DelDirTree, DeletesEverythingInside) {
  test::TempDir T;
  fs::create_directories(T.File("tree/a/b/c"));
  fs::create_directories(T.File("tree/.hidden"));
  test::WriteFile(T.File("tree/a/b/c/f"), "f");
  test::WriteFile(T.File("tree/.hidden/g"), "g");
  test::WriteFile(T.File("tree/top"), "t");
  EXPECT_EQ(DelDirTree(U(T.File("tree"))), u"");
  EXPECT_FALSE(fs::exists(T.File("tree")));
  EXPECT_EQ(DelDirTree(u""), u"");
  EXPECT_EQ(DelDirTree(U(T.File("missing"))), U(T.File("missing/")));
}

// The tree is given with a trailing backslash. The failure result keeps that prefix as written and
// joins the rest with forward slashes. Once read-only is cleared, a second call succeeds on the
// same path, so the first call left the way to the file intact.
TEST(DelDirTree, StopsAtAReadOnlyFileAndKeepsItsWay) {
  test::TempDir T;
  fs::create_directories(T.File("tree/a/b"));
  test::WriteFile(T.File("tree/a/b/ro"), "r");
  ASSERT_TRUE(FileSetReadOnly(T.File("tree/a/b/ro"), true));
  const String Tree = U(T.File("tree")) + u"\\";
  EXPECT_EQ(DelDirTree(Tree), Tree + u"a/b/ro");
  EXPECT_TRUE(fs::exists(T.File("tree/a/b/ro")));
  ASSERT_TRUE(FileSetReadOnly(T.File("tree/a/b/ro"), false));
  EXPECT_EQ(DelDirTree(Tree), u"");
}

// Links point into a separate outside tree. Deleting a directory link removes only the link.
// Deleting a tree that holds a directory link and a file link leaves every target file with its
// content.
TEST(DelDirTree, LinksAreDeletedAsLinksAndNothingOutsideIsTouched) {
  test::TempDir T;
  fs::create_directories(T.File("outside/deep"));
  test::WriteFile(T.File("outside/deep/keep"), "k");
  test::WriteFile(T.File("outside/file"), "k");
  fs::create_directories(T.File("tree/sub"));
  fs::create_directory_symlink(T.File("outside"), T.File("tree/sub/to-dir"));
  fs::create_symlink(T.File("outside/file"), T.File("tree/to-file"));
  fs::create_directory_symlink(T.File("outside"), T.File("tree-link"));

  EXPECT_EQ(DelDirTree(U(T.File("tree-link"))), u"");
  // symlink_status is used because fs::exists would follow the link and so could not show that the
  // link itself is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(T.File("tree-link"))));
  EXPECT_EQ(DelDirTree(U(T.File("tree"))), u"");
  EXPECT_FALSE(fs::exists(T.File("tree")));
  EXPECT_EQ(test::ReadFile(T.File("outside/deep/keep")), "k");
  EXPECT_EQ(test::ReadFile(T.File("outside/file")), "k");
}

// Each case ends in "." or "..", with either separator and with or without a trailing one. Each
// must fail, and both files are re-read after every case to show nothing was deleted.
TEST(DelDirTree, RefusesAPathEndingInDotOrDotDot) {
  test::TempDir T;
  fs::create_directories(T.File("a/b"));
  test::WriteFile(T.File("a/b/f"), "f");
  test::WriteFile(T.File("a/g"), "g");
  const String Cases[] = {U(T.File("a/b/..")), U(T.File("a/b/../")), U(T.File("a/.")),
                          U(T.File("a")) + u"\\.\\", U(T.File("a/b")) + u"/.."};
  for (const String& Dir : Cases) {
    const String Failed = DelDirTree(Dir);
    EXPECT_FALSE(Failed.empty()) << ToUtf8(Dir);
    EXPECT_EQ(test::ReadFile(T.File("a/b/f")), "f") << ToUtf8(Dir);
    EXPECT_EQ(test::ReadFile(T.File("a/g")), "g") << ToUtf8(Dir);
  }
  // The working directory is changed so the bare names "." and ".." refer to real directories. The
  // result is the name plus a slash, and errno tells a refused name (EINVAL) from a missing one
  // (ENOENT). The old directory is restored before the absolute-path checks that follow.
  const std::filesystem::path Here = fs::current_path();
  fs::current_path(T.File("a/b"));
  EXPECT_EQ(DelDirTree(u"."), u"./");
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(DelDirTree(u".."), u"../");
  EXPECT_EQ(DelDirTree(u"missing"), u"missing/");
  EXPECT_EQ(errno, ENOENT);
  fs::current_path(Here);
  EXPECT_TRUE(fs::exists(T.File("a/b/f")));
  // A name that merely starts with dots is an ordinary directory.
  fs::create_directories(T.File("..x"));
  EXPECT_EQ(DelDirTree(U(T.File("..x"))), u"");
  EXPECT_FALSE(fs::exists(T.File("..x")));
}

// The mask matches regardless of case, so B.LOG goes. The count is 3: a.log, B.LOG and link.log,
// the link being deleted while its target keep.txt stays. The dot name, the directory x.log and
// the read-only ro.log remain.
TEST(DeleteFiles, SkipsDotNamesDirectoriesAndReadOnlyFiles) {
  test::TempDir T;
  for (const char* F : {"a.log", "B.LOG", ".hidden.log", "keep.txt", "ro.log"}) {
    test::WriteFile(T.File(F), "x");
  }
  fs::create_directory(T.File("x.log"));
  fs::create_symlink(T.File("keep.txt"), T.File("link.log"));
  ASSERT_TRUE(FileSetReadOnly(T.File("ro.log"), true));
  EXPECT_EQ(DeleteFiles(U(T.File("*.log"))), 3);
  std::set<std::string> Left;
  for (const auto& E : fs::directory_iterator(T.Path())) Left.insert(E.path().filename());
  EXPECT_EQ(Left, (std::set<std::string>{".hidden.log", "keep.txt", "ro.log", "x.log"}));
  // A mask that matches nothing returns 0 rather than failing.
  EXPECT_EQ(DeleteFiles(U(T.File("nothing*"))), 0);
}

// Each test points XDG_DATA_HOME into its own temporary directory, so the trash is created under
// data/Trash there. TearDown restores the earlier value, or unsets the variable if there was none.
class Trash : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a std::string before setenv runs, because a later change to the
    // environment may overwrite the memory getenv pointed to.
    const char* Old = ::getenv("XDG_DATA_HOME");
    if (Old != nullptr) FOld = Old, FHadOld = true;
    ::setenv("XDG_DATA_HOME", T.File("data").c_str(), 1);
  }
  void TearDown() override {
    if (FHadOld) {
      ::setenv("XDG_DATA_HOME", FOld.c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  test::TempDir T;
  std::string FOld;
  // Kept apart from FOld, so that a variable set to an empty value is restored as set rather than
  // removed.
  bool FHadOld = false;
};

// The *.TXT mask moves only "a b.txt": the read-only file and the dot name are skipped. A second
// trashed file with the same name is stored as "a b.2.txt", with the counter placed before the
// extension.
TEST_F(Trash, MovesFilesWithInfoAndUniqueNames) {
  fs::create_directories(T.File("work"));
  test::WriteFile(T.File("work/a b.txt"), "first");
  test::WriteFile(T.File("work/ro.txt"), "ro");
  test::WriteFile(T.File("work/.dot.txt"), "dot");
  ASSERT_TRUE(FileSetReadOnly(T.File("work/ro.txt"), true));
  EXPECT_EQ(MoveToRecycleBin(U(T.File("work/*.TXT"))), 1);
  test::WriteFile(T.File("work/a b.txt"), "second");
  EXPECT_EQ(MoveToRecycleBin(U(T.File("work/a b.txt"))), 1);
  EXPECT_FALSE(fs::exists(T.File("work/a b.txt")));
  EXPECT_TRUE(fs::exists(T.File("work/ro.txt")));
  EXPECT_TRUE(fs::exists(T.File("work/.dot.txt")));

  const std::string Trash = T.File("data/Trash");
  EXPECT_EQ(test::ReadFile(Trash + "/files/a b.txt"), "first");
  EXPECT_EQ(test::ReadFile(Trash + "/files/a b.2.txt"), "second");
  const std::string Info = test::ReadFile(Trash + "/info/a b.2.txt.trashinfo");
  // The Path line holds the original absolute path with the space percent-encoded as %20.
  const std::string Path = "Path=" + T.File("work/a%20b.txt") + "\n";
  EXPECT_EQ(Info.rfind("[Trash Info]\n", 0), 0u) << Info;
  EXPECT_NE(Info.find(Path), std::string::npos) << Info;
  // Only the year's first digit is checked. The exact total size then pins the file to three lines
  // and the date to the 19-character YYYY-MM-DDThh:mm:ss form.
  EXPECT_NE(Info.find("\nDeletionDate=2"), std::string::npos) << Info;
  EXPECT_EQ(Info.size(), std::string("[Trash Info]\n").size() + Path.size() +
                             std::string("DeletionDate=YYYY-MM-DDThh:mm:ss\n").size());
  EXPECT_EQ(MoveToRecycleBin(U(T.File("work/none"))), 0);
}

// The scan fixture: files at two levels, a hidden file and a hidden directory, a link.
class Scan : public ::testing::Test {
 protected:
  // sublink points at Data/Sub and is counted as a file but not entered, so Notes.txt is found
  // once. .cache is hidden and never entered, so c.txt never appears.
  void SetUp() override {
    fs::create_directories(T.File("Data/Sub"));
    fs::create_directories(T.File("Data/.cache"));
    test::WriteFile(T.File("Data/Read.txt"), "r");
    test::WriteFile(T.File("Data/.hidden.TXT"), "h");
    test::WriteFile(T.File("Data/other.csv"), "o");
    test::WriteFile(T.File("Data/Sub/Notes.txt"), "n");
    test::WriteFile(T.File("Data/.cache/c.txt"), "c");
    fs::create_directory_symlink(T.File("Data/Sub"), T.File("Data/sublink"));
  }
  test::TempDir T;
};

// The scan appends, so the existing "kept" stays first. .TXT matches Read.txt regardless of case,
// and the hidden file matches too. The directory's own files come in no fixed order and are
// compared as a set. Files from subdirectories follow, and their paths keep the backslashes as
// written, with the rest joined by "/".
TEST_F(Scan, ListsOwnFilesThenSubdirectoriesWithTheDirectoryAsWritten) {
  TStringList L;
  L.Add(u"kept");
  std::vector<std::pair<std::string, int32_t>> Reports;
  const String Base = U(T.Path().string());
  ScanFilesToStrList(Base + u"\\Data\\*.TXT", true, &L,
                     [&](const String& Dir, int32_t N) { Reports.emplace_back(ToUtf8(Dir), N); });
  const std::string B = T.Path().string();
  std::vector<std::string> Got = Lines(L);
  ASSERT_EQ(Got.size(), 4u);
  EXPECT_EQ(Got[0], "kept");
  EXPECT_EQ(std::set<std::string>(Got.begin() + 1, Got.begin() + 3),
            (std::set<std::string>{B + "\\Data\\Read.txt", B + "\\Data\\.hidden.TXT"}));
  EXPECT_EQ(Got[3], B + "\\Data\\Sub/Notes.txt");
  // Each directory is reported with the number of matches found before it was scanned. Data gets
  // 0. Sub gets 2, after the two files of Data. The "kept" entry that was already in the list is
  // not counted.
  EXPECT_EQ(Reports, (std::vector<std::pair<std::string, int32_t>>{{B + "\\Data\\", 0},
                                                                   {B + "\\Data\\Sub/", 2}}));
  // The directory part is not folded: "DATA" is another (missing) directory here.
  EXPECT_EQ(CountFiles(Base + u"/DATA/*.txt", true, nullptr), 0);
  // Runs with no list and no callback, showing that both may be null.
  ScanFilesToStrList(Base + u"/Data/*.txt", true, nullptr, nullptr);
}

// Without recursion only Read.txt and .hidden.TXT count. Recursion adds Sub/Notes.txt for 3, and
// nothing under .cache is ever counted.
TEST_F(Scan, CountsWhatTheListWouldHold) {
  const String Base = U(T.Path().string());
  EXPECT_EQ(CountFiles(Base + u"/Data/*.txt", false, nullptr), 2);
  EXPECT_EQ(CountFiles(Base + u"/Data/*.txt", true, nullptr), 3);
  // Every entry that is not a directory counts, the link among them; hidden directories are
  // not entered.
  EXPECT_EQ(CountFiles(Base + u"/Data/*.*", true, nullptr), 5);
  // An empty name part after the separator matches nothing. A missing directory gives 0 instead of
  // an error.
  EXPECT_EQ(CountFiles(Base + u"/Data/", true, nullptr), 0);
  EXPECT_EQ(CountFiles(Base + u"/nothing/*", true, nullptr), 0);
}

TEST(SetAllFilenameCase, RenamesEntriesAndEntersPlainDirectories) {
  test::TempDir T;
  fs::create_directories(T.File("Top/Sub/Deep"));
  fs::create_directories(T.File("Top/Locked"));
  fs::create_directories(T.File("Top/.Hid"));
  test::WriteFile(T.File("Top/File.TXT"), "f");
  test::WriteFile(T.File("Top/Sub/Inner.Txt"), "i");
  test::WriteFile(T.File("Top/Sub/Deep/ÄB.X"), "d");
  test::WriteFile(T.File("Top/Locked/KEEP"), "k");
  // Taking owner write away from Locked means no entry inside it could be renamed. KEEP keeping
  // its case below shows the directory is not entered.
  fs::permissions(T.File("Top/Locked"), fs::perms::owner_write, fs::perm_options::remove);
  test::WriteFile(T.File("Top/RO"), "r");
  ASSERT_TRUE(FileSetReadOnly(T.File("Top/RO"), true));
  // While one match is read-only, the call raises EInOutError. After the flag is cleared, a second
  // run over the same mask succeeds.
  EXPECT_THROW(SetAllFilenameCase(U(T.File("Top/*.*")), false), EInOutError);
  ASSERT_TRUE(FileSetReadOnly(T.File("Top/RO"), false));
  SetAllFilenameCase(U(T.File("Top/*.*")), false);
  // The directory part stays as written; names change only in their ASCII letters.
  EXPECT_TRUE(fs::exists(T.File("Top/file.txt")));
  EXPECT_TRUE(fs::exists(T.File("Top/ro")));
  EXPECT_TRUE(fs::exists(T.File("Top/sub/inner.txt")));
  EXPECT_TRUE(fs::exists(T.File("Top/sub/deep/Äb.x")));
  // Hidden and read-only directories are renamed but not entered.
  EXPECT_TRUE(fs::exists(T.File("Top/.hid")));
  EXPECT_TRUE(fs::exists(T.File("Top/locked/KEEP")));
  // Write permission is given back, because without it KEEP could not be unlinked when the tree is
  // removed.
  fs::permissions(T.File("Top/locked"), fs::perms::owner_write, fs::perm_options::add);
  // Upper case, through a mask that reaches only some names.
  SetAllFilenameCase(U(T.File("Top/sub/i*")), true);
  EXPECT_TRUE(fs::exists(T.File("Top/sub/INNER.TXT")));
  // "deep" does not match i*, so it keeps its lower-case name from the first pass.
  EXPECT_TRUE(fs::exists(T.File("Top/sub/deep")));
}

// Both names exist on a case-sensitive file system. Renaming a.txt to A.TXT would overwrite the
// other file, so the call raises and both contents survive.
TEST(SetAllFilenameCase, ARenameThatWouldReplaceRaises) {
  test::TempDir T;
  test::WriteFile(T.File("a.txt"), "lower");
  test::WriteFile(T.File("A.TXT"), "upper");
  EXPECT_THROW(SetAllFilenameCase(U(T.File("*.txt")), true), EInOutError);
  EXPECT_EQ(test::ReadFile(T.File("a.txt")), "lower");
  EXPECT_EQ(test::ReadFile(T.File("A.TXT")), "upper");
}

// Only . and .. count as empty, and a trailing backslash is accepted. A missing directory also
// reports empty, while a single dot file makes a directory non-empty.
TEST(DirEmpty, OnlyDotEntriesMakeEmpty) {
  test::TempDir T;
  fs::create_directories(T.File("d/inner"));
  fs::create_directories(T.File("e"));
  EXPECT_FALSE(DirEmpty(U(T.File("d"))));
  EXPECT_TRUE(DirEmpty(U(T.File("d/inner"))));
  EXPECT_TRUE(DirEmpty(U(T.File("e")) + u"\\"));
  EXPECT_TRUE(DirEmpty(U(T.File("missing"))));
  test::WriteFile(T.File("e/.x"), "");
  EXPECT_FALSE(DirEmpty(U(T.File("e"))));
}

}  // namespace
}  // namespace qbl
