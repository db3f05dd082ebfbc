// SPDX-License-Identifier: MIT
// Tests of TextFile: encoding, line ends, buffering, modes and errors.
#include "qbl/rtl/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "support/testutil.h"

namespace qbl {
namespace {

// Calls ReadLn until Eof; a final line end adds no empty line, so the vector holds one entry per
// line of text.
std::vector<String> ReadLines(TextFile& F) {
  std::vector<String> R;
  String Line;
  while (!F.Eof()) {
    F.ReadLn(Line);
    R.push_back(Line);
  }
  return R;
}

// Runs Fn and returns the errno of the EInOutError it raises (0 when none), checking that the
// message names the file.
template <class Fn>
int IoErrorOf(Fn&& F, const std::string& Name) {
  // Returns 0 when F finishes without throwing; exceptions of any other type pass through to the
  // test.
  try {
    F();
  } catch (const EInOutError& E) {
    EXPECT_NE(ToUtf8(E.Message()).find(Name), std::string::npos) << ToUtf8(E.Message());
    return E.ErrorCode();
  }
  return 0;
}

TEST(TextFile, WritesWindows1252WithCrLf) {
  test::TempDir D;
  const std::string P = D.File("w.txt");
  TextFile F;
  F.Assign(FromUtf8(P));
  F.Rewrite();
  EXPECT_TRUE(F.IsOpen());
  // Numbers in Write and WriteLn come out as decimal text, and WriteLn ends the output with CR LF.
  F.WriteLn(u"n = ", 42, u", ", -7);
  // U+263A has no Windows-1252 byte and becomes '?'; the char '\xE9' is written as that byte,
  // while uint8_t{7} is written as the digit 7.
  F.Write(u"caf\u00e9", u'\u20ac', u"\u263a", '\xE9', uint8_t{7});
  F.WriteLn();
  F.Close();
  EXPECT_FALSE(F.IsOpen());
  EXPECT_EQ(test::ReadFile(P),
            "n = 42, -7\r\ncaf\xE9\x80?\xE9"
            "7\r\n");
}

TEST(TextFile, EveryLineEndKindEndsALine) {
  test::TempDir D;
  const std::string P = D.File("r.txt");
  // The final 0xE9 byte is read as U+00E9 through Windows-1252, and the file has no line end after
  // it.
  test::WriteFile(P, "a\r\nb\nc\rd\n\r\xE9");
  TextFile F;
  F.Assign(FromUtf8(P));
  F.Reset();
  // "d" LF CR is two line ends: the CR ends an empty line.
  EXPECT_EQ(ReadLines(F), (std::vector<String>{u"a", u"b", u"c", u"d", u"", u"\u00e9"}));
  // At the end ReadLn with no argument does nothing, and ReadLn(Line) sets Line to an empty
  // string.
  F.ReadLn();  // at the end: harmless
  String Line = u"x";
  F.ReadLn(Line);
  EXPECT_EQ(Line, u"");
}

TEST(TextFile, TrailingLineEndMakesNoExtraLineAndEmptyFileHasNone) {
  test::TempDir D;
  const std::string P = D.File("t.txt");
  test::WriteFile(P, "a\r\nb\r\n");
  TextFile F;
  F.Assign(FromUtf8(P));
  F.Reset();
  EXPECT_EQ(ReadLines(F), (std::vector<String>{u"a", u"b"}));
  test::WriteFile(P, "");
  // Reset on an open file starts again from the top, so the file now empty gives Eof and Eoln at
  // once, and ReadChar returns 0.
  F.Reset();  // reopens from the start
  EXPECT_TRUE(F.Eof());
  EXPECT_TRUE(F.Eoln());
  EXPECT_EQ(F.ReadChar(), 0);
}

TEST(TextFile, ReadCharDeliversLineEndsAndMixesWithReadLn) {
  test::TempDir D;
  const std::string P = D.File("c.txt");
  test::WriteFile(P, "ab\r\ncd");
  TextFile F;
  F.Assign(FromUtf8(P));
  F.Reset();
  EXPECT_EQ(F.ReadChar(), u'a');
  EXPECT_FALSE(F.Eoln());
  String Line;
  // ReadLn takes the rest of the line, "b", and also consumes the CR LF, so the next ReadChar
  // gives 'c'.
  F.ReadLn(Line);
  EXPECT_EQ(Line, u"b");
  EXPECT_EQ(F.ReadChar(), u'c');
  EXPECT_EQ(F.ReadChar(), u'd');
  EXPECT_TRUE(F.Eof());
}

TEST(TextFile, LongLinesCrossTheBuffer) {
  test::TempDir D;
  const std::string P = D.File("long.txt");
  const std::string Long(200000, 'x');
  // A CR LF pair split by the 64 KiB buffer boundary is still one line end.
  const std::string First(64 * 1024 - 1, 'y');
  test::WriteFile(P, First + "\r\n" + Long + "\rz");
  TextFile F;
  F.Assign(FromUtf8(P));
  F.Reset();
  const auto Lines = ReadLines(F);
  ASSERT_EQ(Lines.size(), 3u);
  EXPECT_EQ(Lines[0].size(), First.size());
  EXPECT_EQ(Lines[1].size(), Long.size());
  EXPECT_EQ(Lines[2], u"z");
}

TEST(TextFile, AppendAddsAtTheEndAndNeedsAnExistingFile) {
  test::TempDir D;
  const std::string P = D.File("a.txt");
  TextFile F;
  F.Assign(FromUtf8(P));
  // Append on a missing file fails with ENOENT and leaves F closed; once the file exists, new
  // lines go after its old contents.
  EXPECT_EQ(IoErrorOf([&] { F.Append(); }, P), ENOENT);
  EXPECT_FALSE(F.IsOpen());
  test::WriteFile(P, "one\r\n");
  F.Append();
  F.WriteLn(u"two");
  F.Close();
  EXPECT_EQ(test::ReadFile(P), "one\r\ntwo\r\n");
}

TEST(TextFile, ReadOnlyFileIsNeverWrittenErasedOrRenamed) {
  test::TempDir D;
  const std::string P = D.File("ro.txt");
  test::WriteFile(P, "keep\r\n");
  ASSERT_EQ(::chmod(P.c_str(), 0444), 0);
  TextFile F;
  F.Assign(FromUtf8(P));
  // Rewrite, Append, Erase and Rename each fail with EACCES and leave the contents alone, yet
  // Reset can still read the file.
  EXPECT_EQ(IoErrorOf([&] { F.Rewrite(); }, P), EACCES);
  EXPECT_EQ(IoErrorOf([&] { F.Append(); }, P), EACCES);
  EXPECT_EQ(IoErrorOf([&] { F.Erase(); }, P), EACCES);
  EXPECT_EQ(IoErrorOf([&] { F.Rename(FromUtf8(D.File("other.txt"))); }, P), EACCES);
  EXPECT_EQ(test::ReadFile(P), "keep\r\n");
  F.Reset();
  EXPECT_EQ(ReadLines(F), std::vector<String>{u"keep"});
}

TEST(TextFile, WrongModeAndMissingFileRaiseWithCodeAndName) {
  test::TempDir D;
  const std::string P = D.File("m.txt");
  TextFile F;
  F.Assign(FromUtf8(P));
  EXPECT_EQ(IoErrorOf([&] { F.Reset(); }, P), ENOENT);
  // With the file assigned but never opened, reading and writing both fail with EBADF.
  EXPECT_EQ(IoErrorOf([&] { F.ReadChar(); }, P), EBADF);
  EXPECT_EQ(IoErrorOf([&] { F.Write(u"x"); }, P), EBADF);
  F.Rewrite();
  // Eof on a file opened for writing fails with EBADF, and Assign while the file is open fails
  // with EBUSY.
  EXPECT_EQ(IoErrorOf([&] { F.Eof(); }, P), EBADF);
  EXPECT_EQ(IoErrorOf([&] { F.Assign(u"other"); }, P), EBUSY);
  F.Close();
  F.Reset();
  // After Reset the file is open for reading only, so WriteLn fails with EBADF.
  EXPECT_EQ(IoErrorOf([&] { F.WriteLn(u"x"); }, P), EBADF);
  F.Close();
  F.Assign(FromUtf8(D.Path().string()));
  // A directory given as the name makes Reset fail with EISDIR.
  EXPECT_EQ(IoErrorOf([&] { F.Reset(); }, D.Path().string()), EISDIR);
}

TEST(TextFile, EraseAndRenameNeverReplace) {
  test::TempDir D;
  const std::string A = D.File("a.txt");
  const std::string B = D.File("b.txt");
  test::WriteFile(A, "A");
  test::WriteFile(B, "B");
  TextFile F;
  F.Assign(FromUtf8(A));
  // Rename onto an existing name fails with EEXIST and keeps b.txt; a successful Rename makes
  // FileName follow the new name, so Erase removes c.txt and a second Erase gets ENOENT.
  EXPECT_EQ(IoErrorOf([&] { F.Rename(FromUtf8(B)); }, A), EEXIST);
  EXPECT_EQ(test::ReadFile(B), "B");
  const std::string C = D.File("c.txt");
  F.Rename(FromUtf8(C));
  EXPECT_EQ(F.FileName(), FromUtf8(C));
  EXPECT_EQ(test::ReadFile(C), "A");
  EXPECT_FALSE(std::filesystem::exists(A));
  F.Erase();
  EXPECT_FALSE(std::filesystem::exists(C));
  EXPECT_EQ(IoErrorOf([&] { F.Erase(); }, C), ENOENT);
}

TEST(TextFile, BufferedOutputIsFlushedOnDestruction) {
  test::TempDir D;
  const std::string P = D.File("d.txt");
  {
    TextFile F;
    F.Assign(FromUtf8(P));
    F.Rewrite();
    // 20000 lines are written with no Close, so the destructor must write out whatever is still
    // buffered; the reader then expects "0" through "19999".
    for (int I = 0; I < 20000; ++I) F.WriteLn(I);
  }
  TextFile F;
  F.Assign(FromUtf8(P));
  F.Reset();
  const auto Lines = ReadLines(F);
  ASSERT_EQ(Lines.size(), 20000u);
  EXPECT_EQ(Lines.back(), u"19999");
}

}  // namespace
}  // namespace qbl
