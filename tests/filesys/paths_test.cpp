// SPDX-License-Identifier: MIT
// Tests of the path and file-name utilities.
#include "qbl/filesys/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/testutil.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

// An input and its expected result.
struct TextCase {
  const char16_t* In;
  const char16_t* Out;
};

// The cut falls at the first dot after the last separator. Dots in directory names are ignored, as
// in "a.b/c". ".profile" loses the whole name and keeps the separator. A drive colon acts as a
// separator, so "C:x.txt" becomes "C:x".
TEST(Paths, StripExtensionCutsAtTheFirstDotOfTheName) {
  const TextCase Cases[] = {
      {u"C:\\data\\archive.tar.gz", u"C:\\data\\archive"},
      {u"readme", u"readme"},
      {u"C:\\u\\.profile", u"C:\\u\\"},
      {u"/home/u/a.b/c", u"/home/u/a.b/c"},
      {u"a.b/c.d.e", u"a.b/c"},
      {u"C:x.txt", u"C:x"},
      {u"", u""},
  };
  for (const TextCase& C : Cases) EXPECT_EQ(StripExtension(C.In), C.Out) << ToUtf8(C.In);
}

// Both separators count, and one trailing separator is skipped first. A bare root such as "C:\\"
// or "/" has no parent, while "/usr" gives "/".
TEST(Paths, ParentDirEndsWithItsSeparator) {
  const TextCase Cases[] = {
      {u"C:\\a\\b\\", u"C:\\a\\"},
      {u"C:\\a\\b", u"C:\\a\\"},
      {u"C:\\", u""},
      {u"abc", u""},
      {u"/usr/lib/", u"/usr/"},
      {u"/usr", u"/"},
      {u"/", u""},
      {u"a/b\\c", u"a/b\\"},
      {u"", u""},
  };
  for (const TextCase& C : Cases) EXPECT_EQ(ParentDir(C.In), C.Out) << ToUtf8(C.In);
}

// Surrounding spaces are ignored, and the character before the colon need not be a letter. "c:"
// without a separator is not a root.
TEST(Paths, IsRootDir) {
  EXPECT_TRUE(IsRootDir(u" C:\\ "));
  EXPECT_TRUE(IsRootDir(u"c:/"));
  EXPECT_TRUE(IsRootDir(u"1:\\"));
  EXPECT_TRUE(IsRootDir(u"/"));
  EXPECT_TRUE(IsRootDir(u"\\"));
  EXPECT_FALSE(IsRootDir(u"C:\\x"));
  EXPECT_FALSE(IsRootDir(u"c:"));
  EXPECT_FALSE(IsRootDir(u"/tmp"));
  EXPECT_FALSE(IsRootDir(u""));
}

// A colon splits only in the drive position, so "C:b.txt" gives "b.txt" but "12:30.log" stays
// whole.
TEST(Paths, StripPathTakesTheNamePartOnBothSeparators) {
  const TextCase Cases[] = {
      {u"C:\\a\\b.txt", u"b.txt"},
      {u"C:b.txt", u"b.txt"},
      {u"a/b.txt", u"b.txt"},
      {u"/tmp/12:30.log", u"12:30.log"},
      {u"12:30.log", u"12:30.log"},
      {u"dir/", u""},
      {u"", u""},
  };
  for (const TextCase& C : Cases) EXPECT_EQ(StripPath(C.In), C.Out) << ToUtf8(C.In);
}

// Directories after the root are replaced with ".." from the left until the text is shorter than
// the limit. At 31, "C:\\..\\Vendor\\App\\data\\file.txt" is 30 long and fits. At 30 the same text
// does not fit, so Vendor goes too and the result is 26 long. The name is always kept, even when
// nothing reaches the limit, as with 0 or 10.
TEST(Paths, AbridgeFilePathReplacesDirectoriesFromTheLeft) {
  const String P = u"C:\\Program Files\\Vendor\\App\\data\\file.txt";
  EXPECT_EQ(AbridgeFilePath(P, 30), u"C:\\..\\..\\App\\data\\file.txt");
  EXPECT_EQ(AbridgeFilePath(P, 31), u"C:\\..\\Vendor\\App\\data\\file.txt");
  EXPECT_EQ(AbridgeFilePath(P, 100), P);
  EXPECT_EQ(AbridgeFilePath(P, 0), u"C:\\..\\..\\..\\..\\file.txt");
  EXPECT_EQ(AbridgeFilePath(u"file.txt", 3), u"file.txt");
  EXPECT_EQ(AbridgeFilePath(u"/a/bbbbbbbb/file.txt", 10), u"/../../file.txt");
  EXPECT_EQ(AbridgeFilePath(u"/usr/share/doc/x", 13), u"/../../doc/x");
  EXPECT_EQ(AbridgeFilePath(u"/usr/share/doc/x", 12), u"/../../../x");
}

// A space, a '+' or a non-ASCII letter makes a path long, while braces, '~' and '@' are allowed.
// The empty path counts as short.
TEST(Paths, IsDOS83Path) {
  struct Case {
    const char16_t* Path;
    bool Short;
  } Cases[] = {
      {u"C:\\DOS\\FILE.TXT", true},
      {u"C:\\WINDOWS.OLD\\A", false},
      {u"C:\\LONGFILENAME.TXT", false},
      {u"ABCDEFGHI", true},
      {u"ABCDEFGHIJ", false},
      {u"A B", false},
      {u"", true},
      {u"C:/DOS/FILE.TXT", true},
      {u"ABCDEFGH.TXTX", true},
      {u"a+b", false},
      {u"x\u00e9", false},
      {u"{a}~1.@@", true},
  };
  for (const Case& C : Cases) EXPECT_EQ(IsDOS83Path(C.Path), C.Short) << ToUtf8(C.Path);
}

TEST(Paths, ExtractDrive) {
  // Drive letters map to a 0-based index regardless of case, so d is 3 and Z is 25. UNC and POSIX
  // paths and the empty path give -1.
  EXPECT_EQ(ExtractDrive(u"d:\\data"), 3);
  EXPECT_EQ(ExtractDrive(u"Z:"), 25);
  EXPECT_EQ(ExtractDrive(u"\\\\server\\share"), -1);
  EXPECT_EQ(ExtractDrive(u"1:\\x"), 0);
  EXPECT_EQ(ExtractDrive(u"/tmp/12:30"), -1);
  EXPECT_EQ(ExtractDrive(u""), -1);
}

// The insertion goes before the first dot of the name part, never at a dot in a directory. The
// default extension gets its dot added if it lacks one. It is not added when the name already has
// an extension, even a bare trailing dot, or when the default is empty.
TEST(Paths, InsertBeforeFileExtAndEnsureDefaultFileExt) {
  EXPECT_EQ(InsertBeforeFileExt(u"_old", u"C:\\x\\data.tar.gz"), u"C:\\x\\data_old.tar.gz");
  EXPECT_EQ(InsertBeforeFileExt(u"_old", u"C:\\x\\data"), u"C:\\x\\data_old");
  EXPECT_EQ(InsertBeforeFileExt(u"_old", u"a.b/data"), u"a.b/data_old");
  EXPECT_EQ(EnsureDefaultFileExt(u"report", u"txt"), u"report.txt");
  EXPECT_EQ(EnsureDefaultFileExt(u"report", u".txt"), u"report.txt");
  EXPECT_EQ(EnsureDefaultFileExt(u"report.dat", u"txt"), u"report.dat");
  EXPECT_EQ(EnsureDefaultFileExt(u"report.", u"txt"), u"report.");
  EXPECT_EQ(EnsureDefaultFileExt(u"a.b/report", u"txt"), u"a.b/report.txt");
  EXPECT_EQ(EnsureDefaultFileExt(u"report", u""), u"report");
}

// Links are followed, so a link to a directory counts and a link to a file does not. A trailing
// slash is accepted, and a drive root reports as existing.
TEST(Paths, DirExistsAsksTheFileSystem) {
  test::TempDir T;
  test::WriteFile(T.File("f.txt"), "x");
  fs::create_directory(T.File("d"));
  fs::create_symlink(T.File("d"), T.File("to-d"));
  fs::create_symlink(T.File("f.txt"), T.File("to-f"));
  EXPECT_TRUE(DirExists(FromUtf8(T.File("d"))));
  EXPECT_TRUE(DirExists(FromUtf8(T.File("d") + "/")));
  EXPECT_TRUE(DirExists(FromUtf8(T.File("to-d"))));
  EXPECT_FALSE(DirExists(FromUtf8(T.File("f.txt"))));
  EXPECT_FALSE(DirExists(FromUtf8(T.File("to-f"))));
  EXPECT_FALSE(DirExists(FromUtf8(T.File("missing"))));
  EXPECT_FALSE(DirExists(u""));
  EXPECT_TRUE(DirExists(u"C:\\"));
}

// Each component is matched regardless of case to the name stored on disk, and backslashes become
// slashes. After the first missing component, the rest is kept as written. When two entries differ
// only in case, "Ab" matches neither exactly and stays as written. "." and ".." are resolved, and
// a drive root becomes "/".
TEST(Paths, DOSToWinPathResolvesEachComponentToItsStoredName) {
  test::TempDir T;
  fs::create_directories(T.File("Program Files/Common Files"));
  fs::create_directories(T.File("twice/ab"));
  fs::create_directories(T.File("twice/AB"));
  fs::create_directories(T.File(".Config/Sub"));
  const String Base = FromUtf8(T.Path().string());
  EXPECT_EQ(DOSToWinPath(Base + u"\\PROGRAM FILES\\common files"),
            Base + u"/Program Files/Common Files");
  EXPECT_EQ(DOSToWinPath(Base + u"/program files/missing/Rest\\x"),
            Base + u"/Program Files/missing/Rest/x");
  EXPECT_EQ(DOSToWinPath(Base + u"/twice/Ab/x"), Base + u"/twice/Ab/x");
  EXPECT_EQ(DOSToWinPath(Base + u"/twice/AB/x"), Base + u"/twice/AB/x");
  EXPECT_EQ(DOSToWinPath(Base + u"/.config/SUB/"), Base + u"/.Config/Sub/");
  EXPECT_EQ(DOSToWinPath(Base + u"/program files/./../PROGRAM FILES"), Base + u"/Program Files");
  EXPECT_EQ(DOSToWinPath(u"C:\\"), u"/");
}

}  // namespace
}  // namespace qbl
