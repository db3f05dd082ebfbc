// SPDX-License-Identifier: MIT
// Tests of the runtime file-system layer: paths, masks, attributes, listings, delete and rename.
#include "qbl/rtl/hostfs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <set>

#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs_internal.h"
#include "qbl/rtl/text.h"
#include "support/testutil.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

// A library name reads "\\" as a separator and drops its drive: "C:\a\..\b\.\c\" loses "a" to
// "..", skips ".", and keeps the trailing separator, giving "/b/c/". Surplus ".." stops at the
// root, so "/x//y/../../.." is "/". A relative name is put after the current directory. The empty
// prefix when that directory is "/" avoids a doubled slash.
TEST(FileSystem, ExpandFileNameResolvesDotsAndTheCurrentDirectory) {
  EXPECT_EQ(ExpandFileName(u"C:\\a\\..\\b\\.\\c\\"), u"/b/c/");
  EXPECT_EQ(ExpandFileName(u"/x//y/../../.."), u"/");
  EXPECT_EQ(ExpandFileName(u"c:"), u"/");
  // Read at run time, so the expectations hold wherever the test is started.
  const String Cwd = FromUtf8(fs::current_path().string());
  EXPECT_EQ(ExpandFileName(u"rel/x.txt"), (Cwd == u"/" ? u"" : Cwd) + u"/rel/x.txt");
  EXPECT_EQ(ExpandFileName(u""), Cwd == u"/" ? Cwd : Cwd + u"/");
}

// Only ASCII letters fold, so "ÄB" and "äb" differ. The mask must cover the whole name: "*.tx"
// fails on "x.txt". "*.*" still takes "readme", which has no dot. An empty mask matches nothing,
// while "*" takes the empty name as well as "." and "..".
TEST(FileSystem, MasksMatchWithoutRegardToAsciiCase) {
  struct Case {
    const char16_t* Name;
    const char16_t* Mask;
    bool Match;
  } Cases[] = {
      {u"Read.TXT", u"*.txt", true},
      {u"readme", u"*.*", true},
      {u"a.b.c", u"*.c", true},
      {u"abc", u"a?c", true},
      {u"ac", u"a?c", false},
      {u"x.txt", u"*.tx", false},
      {u".", u"*", true},
      {u"..", u"*.*", true},
      {u"ÄB", u"äb", false},
      {u"aaab", u"*a*b", true},
      {u"abc", u"", false},
      {u"", u"*", true},
      {u"12:30.log", u"*:*.LOG", true},
      {u"data", u"DATA", true},
      {u"data1", u"data", false},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(MatchesFileMask(C.Name, C.Mask), C.Match)
        << ToUtf8(C.Name) << " ~ " << ToUtf8(C.Mask);
  }
}

// Blanks around each mask are trimmed and empty pieces are skipped. A list with no mask left, such
// as "" or " ; ", matches nothing.
TEST(FileSystem, AListOfMasksMatchesWhenOneMaskDoes) {
  struct Case {
    const char16_t* Name;
    const char16_t* Masks;
    bool Match;
  } Cases[] = {
      {u"page.HTML", u"*.htm;*.html", true},
      {u"page.htm", u" *.htm ; *.html ", true},
      {u"page.txt", u"*.htm;*.html", false},
      {u"notes", u";;*", true},
      {u"notes", u"", false},
      {u"notes", u" ; ", false},
      {u"a;b", u"a;b", false},  // ";" separates masks, it is never part of one
      {u"b", u"a;b", true},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(MatchesAnyFileMask(C.Name, C.Masks), C.Match)
        << ToUtf8(C.Name) << " ~ " << ToUtf8(C.Masks);
  }
}

// The tree holds one of each kind the filter tells apart: plain files that differ in case, a
// dot-file, a directory, a dot-directory, a link to the directory and a FIFO.
class FileSystemTree : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile(T.File("a.txt"), "aaa");
    test::WriteFile(T.File("B.TXT"), "b");
    test::WriteFile(T.File(".hidden.txt"), "h");
    fs::create_directory(T.File("sub"));
    fs::create_directory(T.File(".git"));
    fs::create_symlink(T.File("sub"), T.File("link"));
    // The FIFO is asserted, since the later expectations for "pipe" rest on it.
    ASSERT_EQ(::mkfifo(T.File("pipe").c_str(), 0644), 0);
  }
  // Collects host names into a set, so listing order does not matter. The check on Error shows the
  // listing stopped at its end and not on a failure.
  std::set<std::string> List(const String& Mask, int32_t Filter) {
    std::set<std::string> Names;
    TDirLister L(T.Path().string(), Mask, Filter);
    while (L.Next()) Names.insert(L.HostName());
    EXPECT_EQ(L.Error(), 0);
    return Names;
  }
  test::TempDir T;
};

TEST_F(FileSystemTree, FilterListsSpecialEntriesOnlyWhenAsked) {
  using S = std::set<std::string>;
  // With filter 0 the link is listed but "sub" is not. "." and ".." need faDirectory, dot-names
  // need faHidden, and the FIFO needs faAnyFile.
  EXPECT_EQ(List(u"*", 0), (S{"a.txt", "B.TXT", "link"}));
  EXPECT_EQ(List(u"*", faDirectory), (S{".", "..", "a.txt", "B.TXT", "link", "sub"}));
  EXPECT_EQ(List(u"*.*", faDirectory | faHidden),
            (S{".", "..", "a.txt", "B.TXT", "link", "sub", ".git", ".hidden.txt"}));
  EXPECT_EQ(List(u"*", faAnyFile),
            (S{".", "..", "a.txt", "B.TXT", "link", "sub", ".git", ".hidden.txt", "pipe"}));
  EXPECT_EQ(List(u"*.txt", faAnyFile), (S{"a.txt", "B.TXT", ".hidden.txt"}));
  // An empty mask lists nothing, even with every attribute allowed.
  EXPECT_EQ(List(u"", faAnyFile), S{});
}

TEST_F(FileSystemTree, AttributesComeFromTheEntryItself) {
  // Clearing the owner's write bit is what makes the file read-only in the attributes below.
  fs::permissions(T.File("a.txt"), fs::perms::owner_write, fs::perm_options::remove);
  const std::string HostDir = T.Path().string() + "/";
  const String Dir = test::U(HostDir);
  // Each regular file carries faArchive, and the cleared write bit adds faReadOnly.
  EXPECT_EQ(FileGetAttr(Dir + u"a.txt"), faArchive | faReadOnly);
  EXPECT_EQ(FileGetAttr(Dir + u"B.TXT"), faArchive);
  EXPECT_EQ(FileGetAttr(Dir + u".hidden.txt"), faArchive | faHidden);
  EXPECT_EQ(FileGetAttr(Dir + u"sub/"), faDirectory);
  EXPECT_EQ(FileGetAttr(Dir + u".git"), faDirectory | faHidden);
  EXPECT_EQ(FileGetAttr(Dir + u"pipe"), faSysFile);
  // By default the link is followed to its directory. Passing false reports the link itself.
  EXPECT_EQ(FileGetAttr(Dir + u"link"), faDirectory);
  EXPECT_EQ(FileGetAttr(Dir + u"link", false), faSymLink);
  // A missing or empty name gives -1 rather than raising.
  EXPECT_EQ(FileGetAttr(Dir + u"missing"), -1);
  EXPECT_EQ(FileGetAttr(u""), -1);
  EXPECT_FALSE(IsReadOnlyFile(u""));

  // KindAttr holds only the entry's kind, while Attr adds faReadOnly from the permissions. Size 3
  // is "aaa".
  TDirLister L(HostDir, u"a.txt", faAnyFile);
  ASSERT_TRUE(L.Next());
  EXPECT_EQ(L.KindAttr(), faArchive);
  EXPECT_EQ(L.Attr(), faArchive | faReadOnly);
  EXPECT_EQ(L.Size(), 3);
  EXPECT_FALSE(L.Next());
}

TEST(FileSystem, NamesThatAreNotUtf8KeepTheirBytes) {
  test::TempDir T;
  // The two "victim" names must stay two files. The lone 0xFF byte must not become the same String
  // as the valid sequence beside it.
  const std::string Names[] = {"caf\xE9.txt", "caf\xE8.txt", "victim\xFF", "victim\xEF\xBF\xBD"};
  for (const std::string& N : Names) test::WriteFile(T.File(N), N);
  std::set<std::string> Listed;
  TDirLister L(T.Path().string(), u"*", 0);
  while (L.Next()) {
    // Each listed name maps back to exactly the bytes on disk.
    EXPECT_EQ(ToHostName(L.Name()), L.HostName());
    Listed.insert(ToHostName(L.Name()));
  }
  EXPECT_EQ(Listed, std::set<std::string>(std::begin(Names), std::end(Names)));
  // A mask holding such a name picks that file only.
  TDirLister One(T.Path().string(), FromHostName("caf\xE9.*"), 0);
  ASSERT_TRUE(One.Next());
  EXPECT_EQ(std::string(One.HostName()), "caf\xE9.txt");
  EXPECT_FALSE(One.Next());
  const String Dir = FromHostName(T.Path().string() + "/");
  // The raw bytes survive the ".." collapse and the mapping back to a host path.
  EXPECT_EQ(ToHostPath(Dir + FromHostName("victim\xFF")), T.File("victim\xFF"));
  EXPECT_EQ(ExpandFileName(Dir + u"x/../" + FromHostName("caf\xE8.txt")),
            Dir + FromHostName("caf\xE8.txt"));
}

TEST_F(FileSystemTree, ListerNeverFollowsALinkItWasToldNotTo) {
  // With the last argument true the link is not opened as a directory: ENOTDIR. The default
  // follows it into "sub".
  TDirLister L(T.File("link"), u"*", faAnyFile, true);
  EXPECT_FALSE(L.Next());
  EXPECT_EQ(L.Error(), ENOTDIR);
  TDirLister Followed(T.File("link"), u"*", faAnyFile);
  EXPECT_TRUE(Followed.Next());
  TDirLister Missing(T.File("nothing"), u"*", faAnyFile);
  EXPECT_FALSE(Missing.Next());
  EXPECT_EQ(Missing.Error(), ENOENT);
}

TEST_F(FileSystemTree, NamesAreMappedAndHostPathsTakenAsTheyAre) {
  // A library name reads "\\" as a separator and a drive designator as the root; a host path is
  // the OS's bytes, in which a backslash is an ordinary character.
  test::WriteFile(T.File("back\\slash"), "x");
  fs::permissions(T.File("B.TXT"), fs::perms::owner_write, fs::perm_options::remove);
  // The temp directory written as a library name, with a drive and backslashes. Both are mapped
  // back to the same host path.
  String Windows = u"X:" + test::U(T.Path().string());
  std::replace(Windows.begin(), Windows.end(), u'/', u'\\');
  EXPECT_EQ(FileGetAttr(Windows + u"\\sub\\"), faDirectory);
  EXPECT_TRUE(IsReadOnlyFile(Windows + u"\\B.TXT"));
  // As a library name this is "back/slash", which does not exist. The host-path variants take the
  // bytes as they are and find the file.
  EXPECT_EQ(FileGetAttr(test::U(T.File("back\\slash"))), -1);
  EXPECT_EQ(detail::HostFileGetAttr(T.File("back\\slash")), faArchive);
  EXPECT_TRUE(detail::IsReadOnlyHostFile(T.File("B.TXT")));
  EXPECT_FALSE(detail::IsReadOnlyHostFile(T.File("back\\slash")));
}

TEST_F(FileSystemTree, ReadOnlyEntriesAreNeverDeletedOrRenamedEvenByRoot) {
  const std::string A = T.File("a.txt");
  // The refusals below cannot come from the kernel's file mode alone. On POSIX, unlinking or
  // renaming depends on the directory's write permission, not the file's.
  ASSERT_TRUE(FileSetReadOnly(A, true));
  EXPECT_TRUE(IsReadOnlyFile(test::U(A)));
  EXPECT_EQ(DeleteFileEntry(A), EACCES);
  EXPECT_EQ(RenameEntry(A, T.File("z.txt")), EACCES);
  EXPECT_FALSE(FileSetLastWriteTime(A, TFileTime{1000, 0}));
  EXPECT_TRUE(fs::exists(A));
  ASSERT_TRUE(FileSetReadOnly(A, false));
  EXPECT_EQ(RenameEntry(A, T.File("z.txt")), 0);
  EXPECT_EQ(DeleteFileEntry(T.File("z.txt")), 0);

  // "sub" is still empty here, so EACCES comes from its cleared write bit and not from its
  // contents.
  fs::permissions(T.File("sub"), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(RemoveDir(T.File("sub")), EACCES);
  EXPECT_TRUE(fs::exists(T.File("sub")));
}

TEST_F(FileSystemTree, DeleteAndRemoveTakeLinksAsLinks) {
  test::WriteFile(T.File("sub/keep"), "k");
  // The link is not followed: ENOTDIR. A real directory given to DeleteFileEntry is EISDIR.
  EXPECT_EQ(RemoveDir(T.File("link")), ENOTDIR);
  EXPECT_EQ(DeleteFileEntry(T.File("sub")), EISDIR);
  // Deleting the link leaves the directory and its file in place.
  EXPECT_EQ(DeleteFileEntry(T.File("link")), 0);
  EXPECT_EQ(test::ReadFile(T.File("sub/keep")), "k");
  EXPECT_EQ(RemoveDir(T.File("sub/")), ENOTEMPTY);
  EXPECT_EQ(DeleteFileEntry(T.File("missing")), ENOENT);
  // Doubled trailing slashes are accepted.
  EXPECT_EQ(RemoveDir(T.File(".git") + "//"), 0);
}

TEST_F(FileSystemTree, RenameNeverReplaces) {
  // Renaming onto an existing name, even the same name, gives EEXIST and leaves the target's
  // contents intact.
  EXPECT_EQ(RenameEntry(T.File("a.txt"), T.File("B.TXT")), EEXIST);
  EXPECT_EQ(RenameEntry(T.File("a.txt"), T.File("a.txt")), EEXIST);
  EXPECT_EQ(RenameEntry(T.File("nothing"), T.File("x")), ENOENT);
  EXPECT_EQ(test::ReadFile(T.File("B.TXT")), "b");
  // A link is renamed as a link, not as its target.
  EXPECT_EQ(RenameEntry(T.File("link"), T.File("link2")), 0);
  EXPECT_EQ(FileGetAttr(test::U(T.File("link2")), false), faSymLink);
}

TEST_F(FileSystemTree, ForceDirectoriesCreatesTheChain) {
  // The trailing slash is accepted. An existing chain counts as success.
  EXPECT_TRUE(ForceDirectories(T.File("x/y/z/")));
  EXPECT_TRUE(fs::is_directory(T.File("x/y/z")));
  EXPECT_TRUE(ForceDirectories(T.File("x/y")));
  // A chain that passes through a regular file, or ends at one, fails. So does an empty path.
  EXPECT_FALSE(ForceDirectories(T.File("a.txt/q")));
  EXPECT_FALSE(ForceDirectories(T.File("a.txt")));
  EXPECT_FALSE(ForceDirectories(""));
}

TEST_F(FileSystemTree, LastWriteTimeAndSize) {
  const std::string A = T.File("a.txt");
  // The stored time must read back exactly, fraction included.
  ASSERT_TRUE(FileSetLastWriteTime(A, TFileTime{1234567890, 500}));
  TFileTime Time;
  ASSERT_TRUE(FileGetLastWriteTime(A, Time));
  EXPECT_EQ(Time, (TFileTime{1234567890, 500}));
  EXPECT_EQ(FileGetSize(A), 3);
  EXPECT_EQ(FileGetSize(T.File("missing")), -1);
  EXPECT_FALSE(FileGetLastWriteTime(T.File("missing"), Time));
}

TEST(FileSystem, InOutErrorCarriesTheCodeAndTheName) {
  try {
    RaiseInOutError(ENOENT, "Cannot open file", u"x.txt");
    FAIL();
  } catch (const EInOutError& E) {
    EXPECT_EQ(E.ErrorCode(), ENOENT);
    // The message holds the operation, the quoted name, the system's error text and the number.
    // ENOENT is 2 here.
    EXPECT_EQ(E.Message(), u"Cannot open file \"x.txt\": No such file or directory (error 2)");
  }
}

}  // namespace
}  // namespace qbl
