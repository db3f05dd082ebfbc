// SPDX-License-Identifier: MIT
// Tests of the text-file inspections: encodings, FileDetect, sizes, appending, line counts and
// the searches, and the byte kernels behind them.
#include "qbl/filesys/textfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "qbl/filesys/textfiles_internal.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/stringlist.h"
#include "support/testutil.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

using test::U;

// Only the first four bytes decide the type, and a shorter file reads as if padded with zero
// bytes, so a lone FF FE pair counts as the four-byte little-endian mark. The three bytes `{\r`
// are enough for RTF. `{\x`, text without a mark, a cut-off UTF-8 mark and an empty file all give
// tftUnknown.
TEST(CheckTextFileType, ClassifiesByTheFirstFourBytes) {
  struct Case {
    std::string Bytes;
    TTextfileType Type;
  };
  const std::vector<Case> Cases = {
      {"\xEF\xBB\xBFtext", tftUTF8},
      {std::string("\xFF\xFE\x00\x00", 4), tftUnicode4_le},
      {"\xFF\xFE", tftUnicode4_le},  // the missing bytes read as zero
      {"\xFF\xFE\x41\x00", tftUnicode_le},
      {std::string("\x00\x00\xFE\xFF", 4), tftUnicode4_be},
      {"\xFE\xFF\x00\x41", tftUnicode_be},
      {"{\\rtf1\\ansi", tftRTF},
      {"{\\r", tftRTF},
      {"{\\x", tftUnknown},
      {"gr\xC3\xBC\xC3\x9F", tftUnknown},  // UTF-8 without a mark
      {"\xEF\xBB", tftUnknown},
      {"", tftUnknown},
  };
  test::TempDir T;
  for (const Case& C : Cases) {
    test::WriteFile(T.File("f"), C.Bytes);
    EXPECT_EQ(CheckTextFileType(U(T.File("f"))), C.Type) << C.Bytes;
  }
  // A missing file and a directory both raise EInOutError rather than giving tftUnknown.
  EXPECT_THROW(CheckTextFileType(U(T.File("missing"))), EInOutError);
  EXPECT_THROW(CheckTextFileType(U(T.Path().string())), EInOutError);
}

TEST(FileDetect, OwnFilesFirstThenSubdirectoriesDepthFirst) {
  test::TempDir T;
  fs::create_directories(T.File("data/SUB/deeper"));
  fs::create_directories(T.File("data/later"));
  test::WriteFile(T.File("data/SUB/Values.csv"), "x");
  test::WriteFile(T.File("data/notes.txt"), "x");
  // The directory carries a trailing backslash. Results keep that prefix as written and join
  // deeper parts with slashes, and patterns match case-insensitively, so *.CSV finds Values.csv.
  const String Dir = U(T.File("data")) + u"\\";
  EXPECT_EQ(FileDetect(Dir + u"*.CSV"), Dir + u"SUB/Values.csv");
  EXPECT_EQ(FileDetect(Dir + u"*.txt"), Dir + u"notes.txt");
  EXPECT_EQ(FileDetect(Dir + u"*.doc"), u"");
  EXPECT_EQ(FileDetect(U(T.File("missing/*.*"))), u"");

  // The directory's own file wins over a subdirectory's, whatever the listing order.
  test::WriteFile(T.File("data/SUB/deeper/a.dat"), "x");
  test::WriteFile(T.File("data/b.dat"), "x");
  // b.dat lies directly in data while a.dat is two levels down, so *.dat must give b.dat. a.DAT
  // names only the deep file and is still found.
  EXPECT_EQ(FileDetect(Dir + u"*.dat"), Dir + u"b.dat");
  EXPECT_EQ(FileDetect(Dir + u"a.DAT"), Dir + u"SUB/deeper/a.dat");
}

// Four candidates lie under d: one in a dot directory, one in a directory without write
// permission, a dot file, and one reached only through a symbolic link to a directory.
TEST(FileDetect, SkipsHiddenReadOnlyAndLinkedDirectoriesAndHiddenFiles) {
  test::TempDir T;
  fs::create_directories(T.File("d/.hidden"));
  fs::create_directories(T.File("d/ro"));
  fs::create_directories(T.File("outside"));
  test::WriteFile(T.File("d/.hidden/h.csv"), "x");
  test::WriteFile(T.File("d/ro/r.csv"), "x");
  test::WriteFile(T.File("d/.dot.csv"), "x");
  test::WriteFile(T.File("outside/o.csv"), "x");
  fs::create_directory_symlink(T.File("outside"), T.File("d/link"));
  ::chmod(T.File("d/ro").c_str(), 0555);
  EXPECT_EQ(FileDetect(U(T.File("d/*.csv"))), u"");
  ::chmod(T.File("d/ro").c_str(), 0755);
  // Restoring write permission makes r.csv the single match, which shows that the dot directory,
  // the dot file and the link are still passed over.
  EXPECT_EQ(FileDetect(U(T.File("d/*.csv"))), U(T.File("d/ro/r.csv")));
}

TEST(GetFileSize, WholeSizeOrMinusOne) {
  test::TempDir T;
  test::WriteFile(T.File("five"), "12345");
  test::WriteFile(T.File(".hidden"), "12");
  EXPECT_EQ(GetFileSize(U(T.File("five"))), 5);
  EXPECT_EQ(GetFileSize(U(T.File(".hidden"))), 2);
  EXPECT_EQ(GetFileSize(U(T.File("missing"))), -1);
  EXPECT_EQ(GetFileSize(u""), -1);
  // A wildcard name is not expanded and counts as missing, as does the empty name.
  EXPECT_EQ(GetFileSize(U(T.File("*"))), -1);
  EXPECT_GE(GetFileSize(U(T.Path().string())), 0);
  // Beyond 4 GiB: a sparse file costs no space.
  ASSERT_EQ(::truncate(T.File("five").c_str(), (int64_t{5} << 30) + 7), 0);
  // 5 << 30 plus 7 is 5368709127, beyond 32 bits, so the size must come through unchanged as 64
  // bits.
  EXPECT_EQ(GetFileSize(U(T.File("five"))), (int64_t{5} << 30) + 7);
}

TEST(AppendToTextFile, CreatesAppendsAndNeverReplaces) {
  test::TempDir T;
  const String F = U(T.File("log.txt"));
  AppendToTextFile(F, u"first");
  EXPECT_EQ(test::ReadFile(T.File("log.txt")), "first\r\n");
  TStringList L;
  L.Add(u"zwei \u00e4");
  L.Add(u"");
  L.Add(u"\u263a");
  AppendToTextFile(F, L);
  // Each line gets CR LF, the empty one included. Text is written as Windows-1252, so ä becomes
  // the byte E4 and U+263A, which has no Windows-1252 form, becomes a question mark.
  EXPECT_EQ(test::ReadFile(T.File("log.txt")), "first\r\nzwei \xE4\r\n\r\n?\r\n");

  // An empty list still creates the file, with no bytes in it.
  AppendToTextFile(U(T.File("empty")), TStringList());
  EXPECT_TRUE(fs::exists(T.File("empty")));
  EXPECT_EQ(test::ReadFile(T.File("empty")), "");

  // A read-only file keeps its content and the call raises.
  test::WriteFile(T.File("ro"), "keep");
  ASSERT_TRUE(FileSetReadOnly(T.File("ro"), true));
  EXPECT_THROW(AppendToTextFile(U(T.File("ro")), u"x"), EInOutError);
  EXPECT_EQ(test::ReadFile(T.File("ro")), "keep");
  EXPECT_THROW(AppendToTextFile(U(T.Path().string()), u"x"), EInOutError);
  EXPECT_THROW(AppendToTextFile(U(T.File("no/such/dir")), u"x"), EInOutError);
}

TEST(CountLinesInTextFile, CountsAsTheTextFileReadsLines) {
  struct Case {
    std::string Bytes;
    int64_t Lines;
  };
  // A CR, an LF or a CR LF pair each end one line. A last line without an ending still counts, and
  // an ending at the very end adds no empty line. x LF CR LF CR y gives x, an empty line, another
  // empty line after the lone CR, then y: 4.
  const std::vector<Case> Cases = {
      {"", 0},           {"a", 1},        {"a\r\nb", 2}, {"a\r\nb\r\n", 2},
      {"\r\n", 1},       {"\r\r", 2},     {"\n\n", 2},   {"\n\r", 2},
      {"a\rb\nc", 3},    {"a\r\n\nb", 3}, {"\r", 1},     {std::string(1, '\0'), 1},
      {"x\n\r\n\ry", 4},
  };
  test::TempDir T;
  for (const Case& C : Cases) {
    test::WriteFile(T.File("f"), C.Bytes);
    EXPECT_EQ(CountLinesInTextFile(U(T.File("f"))), C.Lines) << C.Bytes;
    // The same as reading the lines one by one.
    TextFile F;
    F.Assign(U(T.File("f")));
    F.Reset();
    int64_t Read = 0;
    for (String Line; !F.Eof(); ++Read) F.ReadLn(Line);
    EXPECT_EQ(Read, C.Lines) << C.Bytes;
  }
  EXPECT_THROW(CountLinesInTextFile(U(T.File("missing"))), EInOutError);
}

TEST(CountLinesInTextFile, TextFileIsLeftOpenAndRewound) {
  test::TempDir T;
  // A CR LF pair across the reader's block boundary counts once.
  std::string Big(256 * 1024 - 1, 'x');
  Big += "\r\nlast";
  test::WriteFile(T.File("f"), Big);
  TextFile F;
  F.Assign(U(T.File("f")));
  // Counting through an assigned but unopened TextFile leaves it open and back at the start.
  EXPECT_EQ(CountLinesInTextFile(F), 2);
  ASSERT_TRUE(F.IsOpen());
  String Line;
  F.ReadLn(Line);
  // The first line is all but the 6 bytes of CR LF and last, so reading began at offset 0.
  EXPECT_EQ(Line.size(), Big.size() - 6);
  // Counting again rewinds first.
  EXPECT_EQ(CountLinesInTextFile(F), 2);
  F.ReadLn(Line);
  EXPECT_EQ(Line.size(), Big.size() - 6);
}

TEST(DetectStringInFile, PositionInTheJoinedLines) {
  struct Case {
    std::string Search;
    bool IgnoreCase;
    int32_t MaxChars;
    int32_t Pos;
  };
  // Joined without endings the lines are abcxyzqQä?, and Pos is the 1-based start of the first
  // match there. A match must end within MaxChars characters: y at 5 needs 5, abc needs 3. Matches
  // never cross a line end, so CX finds nothing. The search is taken as Windows-1252, so ä matches
  // byte E4 at 9 and U+263A matches nothing.
  const std::vector<Case> Cases = {
      {"y", false, 1000, 5},
      {"y", false, 5, 5},
      {"y", false, 4, 0},
      {"Y", false, 1000, 0},
      {"Y", true, 1000, 5},
      {"CX", true, 1000, 0},  // no span
      {"", false, 1000, 0},
      {"y", false, 0, 0},
      {"y", false, -1, 0},
      {"abc", false, 3, 1},
      {"z", false, 6, 6},
      {"c\r\nx", false, 100, 0},
      {"zA", false, 100, 0},
      {"QQ", true, 1000, 7},
      {"\xC3\xA4", false, 100, 9},
      {"?", false, 100, 10},
      {"\xE2\x98\xBA", false, 100, 0},  // outside Windows-1252, never read as "?"
  };
  test::TempDir T;
  test::WriteFile(T.File("f"), "abc\r\nxyz\nqQ\r\xE4?");
  for (const Case& C : Cases) {
    EXPECT_EQ(DetectStringInFile(U(T.File("f")), U(C.Search), C.IgnoreCase, C.MaxChars), C.Pos)
        << C.Search << " " << C.MaxChars;
  }
  EXPECT_THROW(DetectStringInFile(U(T.File("missing")), u"a", false, 0), EInOutError);
}

TEST(DetectStringInFile, AcrossBlocksAndAgainstTheLineByLineRule) {
  // Random lines of a few letters and line ends, searched with the literal rule as reference.
  std::mt19937 Rng(17);
  const std::string Alphabet = "abAB\r\n";
  test::TempDir T;
  for (int Round = 0; Round < 4; ++Round) {
    std::string Text;
    // The first two rounds write 600 KiB so matches meet block boundaries; the last two stay
    // small.
    const std::size_t Size = Round < 2 ? 600 * 1024 : 3000;
    for (std::size_t I = 0; I < Size; ++I) Text += Alphabet[Rng() % Alphabet.size()];
    Text += "needle";  // found at the very end
    test::WriteFile(T.File("f"), Text);
    std::vector<String> Lines;
    {
      TextFile F;
      F.Assign(U(T.File("f")));
      F.Reset();
      for (String L; !F.Eof();) {
        F.ReadLn(L);
        Lines.push_back(L);
      }
    }
    for (const std::string Search : {"aBbA", "abba", "needle", "NEEDLE", "bbbbbb"}) {
      for (const bool Fold : {false, true}) {
        const String S = Fold ? AsciiLowerCase(U(Search)) : U(Search);
        int64_t Count = 0, Expected = 0;
        // The reference searches each line alone and adds the lengths of the lines before it,
        // giving the 1-based position in the joined lines; folding lower-cases ASCII on both
        // sides.
        for (const String& L : Lines) {
          const String Hay = Fold ? AsciiLowerCase(L) : L;
          const std::size_t At = Hay.find(S);
          if (At != String::npos) {
            Expected = Count + static_cast<int64_t>(At) + 1;
            break;
          }
          Count += static_cast<int64_t>(L.size());
        }
        EXPECT_EQ(DetectStringInFile(U(T.File("f")), U(Search), Fold, INT32_MAX), Expected)
            << Search << Fold;
        // A cap one below the match start leaves it no room, so the same search must give 0.
        if (Expected > 1) {
          EXPECT_EQ(DetectStringInFile(U(T.File("f")), U(Search), Fold,
                                       static_cast<int32_t>(Expected - 1)),
                    0);
        }
      }
    }
  }
}

TEST(FindFirstMatchInTextFile, LineAsReadAndPositionInIt) {
  test::TempDir T;
  test::WriteFile(T.File("f"), "erste Zeile\r\nkein \xE4rger\r\nnoch \xC4RGER\r\n");
  String Line = u"old";
  EXPECT_EQ(FindFirstMatchInTextFile(U(T.File("f")), u"\u00c4RGER", true, Line), 6);
  EXPECT_EQ(Line, u"kein \u00e4rger");
  EXPECT_EQ(FindFirstMatchInTextFile(U(T.File("f")), u"\u00c4RGER", false, Line), 6);
  EXPECT_EQ(Line, u"noch \u00c4RGER");
  EXPECT_EQ(FindFirstMatchInTextFile(U(T.File("f")), u"nothing", true, Line), 0);
  // Without a match Line is cleared, even though it held a value before.
  EXPECT_EQ(Line, u"");
  Line = u"old";
  EXPECT_EQ(FindFirstMatchInTextFile(U(T.File("f")), u"", false, Line), 0);
  EXPECT_EQ(Line, u"");
  EXPECT_THROW(FindFirstMatchInTextFile(U(T.File("missing")), u"a", false, Line), EInOutError);
}

TEST(FindFirstMatchInTextFile, PositionsMapBackWhereLowerCasingGrows) {
  // U+0130 lower-cases to two characters; a Windows-1252 line never holds it, so the mapping
  // is tested on its own.
  const String Line = u"\u0130\u0130 ab \U0001D400 \u03a3\u039f\u03a3";
  const String Lower = LocaleLowerCase(Line);
  ASSERT_EQ(Lower.size(), Line.size() + 2);
  EXPECT_EQ(detail::IndexBeforeLowerCase(Line, Lower.find(u"ab")), Line.find(u"ab"));
  EXPECT_EQ(detail::IndexBeforeLowerCase(Line, 0), 0u);
  // Indexes 0 and 1 both lie in the two units the first U+0130 became, so both map to 0; index 2
  // begins the second one's form and maps to 1.
  EXPECT_EQ(detail::IndexBeforeLowerCase(Line, 1), 0u);  // inside the first character's form
  EXPECT_EQ(detail::IndexBeforeLowerCase(Line, 2), 1u);
  EXPECT_EQ(detail::IndexBeforeLowerCase(Line, Lower.find(u"\u03c3\u03bf")),
            Line.find(u"\u03a3\u039f"));
  EXPECT_EQ(detail::IndexBeforeLowerCase(Line, Lower.size() - 1), Line.size() - 1);
}

TEST(ReadNextWordInTextFile, WordsSeparatedByBlanksAndLineEnds) {
  test::TempDir T;
  // Words split at spaces, tabs, line ends and the control bytes 01 and 02, while byte E4 stays in
  // a word and comes back as ä.
  test::WriteFile(T.File("f"), "  alpha beta\r\n\t gamma\x01\x02\xE4x\r\n  ");
  TextFile F;
  F.Assign(U(T.File("f")));
  F.Reset();
  EXPECT_EQ(ReadNextWordInTextFile(F), u"alpha");
  EXPECT_EQ(ReadNextWordInTextFile(F), u"beta");
  EXPECT_EQ(ReadNextWordInTextFile(F), u"gamma");
  EXPECT_EQ(ReadNextWordInTextFile(F), u"\u00e4x");
  EXPECT_EQ(ReadNextWordInTextFile(F), u"");
  EXPECT_EQ(ReadNextWordInTextFile(F), u"");
  F.Close();

  test::WriteFile(T.File("g"), "alpha beta");
  // Reset and Close still act on the old assignment before the reader is pointed at g.
  F.Reset();
  F.Close();
  F.Assign(U(T.File("g")));
  F.Reset();
  EXPECT_EQ(ReadNextWordInTextFile(F), u"alpha");
  EXPECT_EQ(ReadNextWordInTextFile(F), u"beta");
  EXPECT_EQ(ReadNextWordInTextFile(F), u"");
  F.Close();
  EXPECT_THROW(ReadNextWordInTextFile(F), EInOutError);
}

TEST(TextFileKernels, FastFormsAgreeWithThePortableOnes) {
  std::mt19937 Rng(3);
  // Both cases, both line-end bytes with CR twice as likely, and byte 80 so folding meets a
  // non-ASCII byte.
  const std::string Alphabet = "aAbB\r\n\r\x80z";
  for (int Round = 0; Round < 300; ++Round) {
    std::string Bytes;
    const std::size_t Size = Rng() % 700;
    for (std::size_t I = 0; I < Size; ++I) Bytes += Alphabet[Rng() % Alphabet.size()];
    // Previous stands for the byte before the block, CR or a letter, so a leading LF is checked in
    // both situations.
    const char Previous = Rng() % 2 ? '\r' : 'x';
    EXPECT_EQ(detail::CountLineEnds(Bytes, Previous),
              detail::CountLineEndsPortable(Bytes, Previous));
    EXPECT_EQ(detail::CountLineEndBytes(Bytes), detail::CountLineEndBytesPortable(Bytes));
    std::string Needle;
    const std::size_t Length = 1 + Rng() % 5;
    // Needles of 1 to 5 bytes use letters and byte 80, each searched with and without folding.
    for (std::size_t I = 0; I < Length; ++I) Needle += "ab\x80z"[Rng() % 4];
    for (const bool Fold : {false, true}) {
      EXPECT_EQ(detail::FindBytes(Bytes, Needle, Fold),
                detail::FindBytesPortable(Bytes, Needle, Fold));
    }
  }
}

}  // namespace
}  // namespace qbl
