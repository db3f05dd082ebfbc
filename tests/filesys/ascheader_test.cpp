// SPDX-License-Identifier: MIT
// Tests of the ASC header reader, from a named file and from streams.
#include "qbl/filesys/ascheader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qbl/rtl/exception.h"
#include "qbl/rtl/stream.h"
#include "streams/anystream.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// The fields of one read, with the caller's values preset to show what is left alone.
struct THeader {
  // Each field starts at a value the reader is not expected to give, so a case can tell a field
  // that was left alone from one that was written.
  int32_t Status = 99;
  String FirstLine = u"caller";
  int32_t Value1 = 111;
  int32_t Value2 = 222;
  // All four flags start true, so an expected "TTTT" can mean either untouched or read as four
  // TRUE words.
  bool Flags[4] = {true, true, true, true};
};

THeader ReadFile(const std::string& Text) {
  test::TempDir T;
  test::WriteFile(T.File("h.asc"), Text);
  THeader H;
  // This variant takes a file name and does its own opening, which is why it can report statuses
  // -1 and -2 and throw on a missing file.
  H.Status = ReadHeaderOfASC(FromUtf8(T.File("h.asc")), H.FirstLine, H.Value1, H.Value2, H.Flags[0],
                             H.Flags[1], H.Flags[2], H.Flags[3]);
  return H;
}

THeader ReadStream(TStream& S) {
  THeader H;
  H.Status = ReadHeaderOfASC(S, H.FirstLine, H.Value1, H.Value2, H.Flags[0], H.Flags[1], H.Flags[2],
                             H.Flags[3]);
  return H;
}

// Reads Text from a memory stream; Rest receives what follows the header.
THeader ReadMemory(const std::string& Text, std::string* Rest = nullptr) {
  TStringStream S(Text);
  THeader H = ReadStream(S);
  // The stream's position after the read marks where the header ended, and the rest of the text
  // from there is what a caller would read next.
  if (Rest != nullptr) *Rest = Text.substr(static_cast<std::size_t>(S.Position()));
  return H;
}

std::string Flags(const THeader& H) {
  std::string R;
  // The flags are written in order, so {true, false, true, false} becomes "TFTF".
  for (const bool F : H.Flags) R += F ? 'T' : 'F';
  return R;
}

struct Case {
  const char* Name;
  std::string Text;
  int32_t Status;
  int32_t Value1;
  int32_t Value2;
  std::string Flags;
};

void Check(const Case& C, const THeader& H, const char* Variant) {
  EXPECT_EQ(H.Status, C.Status) << Variant << ": " << C.Name;
  EXPECT_EQ(H.Value1, C.Value1) << Variant << ": " << C.Name;
  EXPECT_EQ(H.Value2, C.Value2) << Variant << ": " << C.Name;
  EXPECT_EQ(Flags(H), C.Flags) << Variant << ": " << C.Name;
}

TEST(ReadHeaderOfASC, CasesBothVariantsAgreeOn) {
  // Flag words match TRUE and FALSE in any letter case. A bad word gives -3, keeps the flags
  // already read and sets the rest false: "TRUE FALSE YES TRUE" gives TFFF. An unknown fourth word
  // is read as false with status 0.
  const std::vector<Case> Cases = {
      {"example", "Spectra\r\n12\r\n  300 points\r\ntrue  False TRUE false\r\n", 0, 12, 300,
       "TFTF"},
      {"LF ends", "Spectra\n12\n  300 points\ntrue  False TRUE false\n", 0, 12, 300, "TFTF"},
      {"no separator", "x\n1\n2\nTRUEFALSE TRUE TRUE\n", 0, 1, 2, "TFTT"},
      {"bad third word", "x\n1\n2\nTRUE FALSE YES TRUE\n", -3, 1, 2, "TFFF"},
      {"bad first word", "x\n1\n2\nyes\n", -3, 1, 2, "FFFF"},
      {"fourth word other", "x\n1\n2\nTRUE FALSE TRUE maybe\n", 0, 1, 2, "TFTF"},
      {"fourth word missing", "x\n1\n2\n FALSE FALSE FALSE \n", 0, 1, 2, "FFFF"},
      {"signs", "x\n-5\n+7\nfalse true false TRUE", 0, -5, 7, "FTFT"},
      {"limits", "x\n-2147483648\n2147483647\nFALSE FALSE FALSE FALSE\n", 0, INT32_MIN, INT32_MAX,
       "FFFF"},
      {"flag line missing", "x\n1\n2\n", -3, 1, 2, "FFFF"},
  };
  // Each of these cases must give the same result through the file and through the memory stream.
  for (const Case& C : Cases) {
    Check(C, ReadFile(C.Text), "file");
    Check(C, ReadMemory(C.Text), "stream");
  }
}

TEST(ReadHeaderOfASC, FileVariantRules) {
  // In the file variant a line without a clean 32-bit integer stops the read with its own status.
  // Value1 becomes 0 on -1, and Value2 becomes 0 on -2.
  const std::vector<Case> Cases = {
      // Status -1 leaves Value2 and the flags as the caller had them; Value1 reads 0.
      {"no integer on line 2", "x\nabc\n2\nTRUE TRUE TRUE TRUE\n", -1, 0, 222, "TTTT"},
      {"text glued to the number", "x\n12abc\n2\nTRUE TRUE TRUE TRUE\n", -1, 0, 222, "TTTT"},
      {"sign alone", "x\n-\n2\nTRUE TRUE TRUE TRUE\n", -1, 0, 222, "TTTT"},
      {"beyond 32 bits", "x\n2147483648\n2\nTRUE TRUE TRUE TRUE\n", -1, 0, 222, "TTTT"},
      {"empty file", "", -1, 0, 222, "TTTT"},
      // Status -2 leaves the flags alone.
      {"no integer on line 3", "x\n1\n2.5\nTRUE TRUE TRUE TRUE\n", -2, 1, 0, "TTTT"},
      // Line ends before a number are skipped: line 3 gives Value1, line 4 fails.
      {"empty line 2", "x\n\n12\nTRUE FALSE TRUE FALSE\nnext\n", -2, 12, 0, "TTTT"},
      {"TABs around numbers", "x\n\t12\tcols\n\t 3\t\nTRUE\tFALSE\t\tTRUE\tTRUE\n", 0, 12, 3,
       "TFTT"},
      {"lone CR ends lines", "x\r1\r2\rFALSE TRUE FALSE TRUE\r", 0, 1, 2, "FTFT"},
  };
  for (const Case& C : Cases) Check(C, ReadFile(C.Text), "file");
  EXPECT_EQ(ReadFile("first line\n1\n2\nTRUE TRUE TRUE TRUE\n").FirstLine, u"first line");
  // The lone byte 0xE4, which is not UTF-8 by itself, comes back as u00e4, and the CR LF ending is
  // not part of the first line.
  EXPECT_EQ(ReadFile("a\xE4\r\n1\n").FirstLine, u"a\u00e4");
  THeader H;
  // A file that cannot be opened raises EInOutError instead of returning a status.
  EXPECT_THROW(ReadHeaderOfASC(u"/nonexistent/h.asc", H.FirstLine, H.Value1, H.Value2, H.Flags[0],
                               H.Flags[1], H.Flags[2], H.Flags[3]),
               EInOutError);
}

TEST(ReadHeaderOfASC, StreamVariantRules) {
  // The stream variant keeps the decimal parse, the value wrapping past 32 bits and ending at the
  // first non-digit. Only LF ends a line, and only spaces separate the flag words.
  const std::vector<Case> Cases = {
      // ScanStreamDecimal gives 0 for text without a number: no -1 or -2.
      {"no integer on line 2", "x\nabc\n2\nTRUE TRUE TRUE TRUE\n", 0, 0, 2, "TTTT"},
      {"text glued to the number", "x\n12abc\n2\nTRUE FALSE TRUE TRUE\n", 0, 12, 2, "TFTT"},
      {"sign alone", "x\n-\n2\nTRUE TRUE TRUE TRUE\n", 0, 0, 2, "TTTT"},
      {"wraps beyond 32 bits", "x\n2147483648\n2\nFALSE FALSE FALSE FALSE\n", 0, INT32_MIN, 2,
       "FFFF"},
      // TABs are no separators in the flag line.
      {"TAB before word 2", "x\n1\n2\nTRUE\tFALSE TRUE TRUE\n", -3, 1, 2, "TFFF"},
      {"TAB before word 4", "x\n1\n2\nTRUE FALSE TRUE\tTRUE\n", 0, 1, 2, "TFTF"},
      {"TAB before a number", "x\n\t12\n2\nTRUE TRUE TRUE TRUE\n", 0, 0, 2, "TTTT"},
      // The empty line 2: line 3 gives Value1, the flag line Value2 (0), line 5 the flags.
      {"empty line 2", "x\n\n12\nTRUE FALSE TRUE FALSE\nFALSE TRUE FALSE TRUE\n", 0, 12, 0, "FTFT"},
      {"empty stream", "", -3, 0, 0, "FFFF"},
      {"CR is no line end: all is line 1", "x\r1\r2\rFALSE TRUE FALSE TRUE\r", -3, 0, 0, "FFFF"},
  };
  for (const Case& C : Cases) Check(C, ReadMemory(C.Text), "stream");
}

// Whatever the outcome, the stream is left at the start of the line after the flag line, or at the
// end when the text stops earlier.
TEST(ReadHeaderOfASC, StreamIsLeftAtLineFive) {
  struct Where {
    std::string Text;
    std::string Rest;
  };
  const std::vector<Where> Cases = {
      {"x\n12\n300 points\nTRUE FALSE TRUE FALSE\nDATA\n", "DATA\n"},
      {"x\r\n12\r\n300\r\nTRUE FALSE TRUE FALSE\r\nDATA\r\n", "DATA\r\n"},
      {"x\n12\n300\nTRUE FALSE YES FALSE\nDATA\n", "DATA\n"},  // after -3 too
      {"x\n12 rest\n300\t\nTRUE TRUE TRUE TRUE\n\nDATA", "\nDATA"},
      {"x\n12\n300", ""},
  };
  for (const Where& W : Cases) {
    std::string Rest;
    ReadMemory(W.Text, &Rest);
    EXPECT_EQ(Rest, W.Rest) << W.Text;
  }
}

TEST(ReadHeaderOfASC, EveryKindOfStreamReadsTheSame) {
  const std::string Text = "Spectra\r\n12\r\n  300 points\r\ntrue  False TRUE false\r\nDATA\r\n";
  // The same header read through five kinds of stream must give the same fields and leave the same
  // unread rest.
  for (const test::TStreamKind Kind :
       {test::skMemory, test::skString, test::skFile, test::skPipe, test::skAdapter}) {
    test::AnyStream A(Kind, Text);
    const THeader H = ReadStream(A.S());
    EXPECT_EQ(H.Status, 0) << test::KindName(Kind);
    EXPECT_EQ(H.FirstLine, u"Spectra") << test::KindName(Kind);
    EXPECT_EQ(H.Value1, 12) << test::KindName(Kind);
    EXPECT_EQ(H.Value2, 300) << test::KindName(Kind);
    EXPECT_EQ(Flags(H), "TFTF") << test::KindName(Kind);
    EXPECT_EQ(A.Rest(), "DATA\r\n") << test::KindName(Kind);
  }
}

}  // namespace
}  // namespace qbl
