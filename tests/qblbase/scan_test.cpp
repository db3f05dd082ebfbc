// SPDX-License-Identifier: MIT
// Tests of the shared scanners and IntToHexStr: tables of texts, values and end positions.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/univconst/univconst.h"

namespace qbl {
namespace {

// Digits is held to the range 1..8, and the value is written with exactly that many upper-case hex
// digits, padded with zeros on the left or cut from the high end. For example, 255 with 0 digits
// becomes the single digit "F", 0x12345678 with 4 digits keeps "5678", and a request for 9 or 255
// digits gives eight.
TEST(IntToHexStr, DigitsAreClampedAndHighDigitsDropped) {
  struct Case {
    uint32_t Value;
    uint8_t Digits;
    const char16_t* Expected;
  };
  const Case Cases[] = {
      {255, 0, u"F"},
      {255, 4, u"00FF"},
      {0xFFFFFFFFu, 9, u"FFFFFFFF"},
      {0xC0FFEE, 6, u"C0FFEE"},
      {0x12345678, 4, u"5678"},
      {0, 1, u"0"},
      {0, 255, u"00000000"},
      {0xABCDEF01u, 8, u"ABCDEF01"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(IntToHexStr(C.Value, C.Digits), C.Expected) << C.Value << " " << int{C.Digits};
}

// Positions are 1-based, as in the scanners. EndPos is where Pos must stand after the call: just
// past the last character consumed, or the start position when nothing is taken.
struct IntCase {
  const char16_t* Text;
  int32_t StartPos;
  int32_t Value;
  int32_t EndPos;
};

// Expectations: U+0020 blanks are skipped, but never the one in the last position. Then an
// optional sign, then digits. The value wraps modulo 2^32, so "4294967297" gives 1. A lone sign is
// consumed even with no digits after it. A start outside 1..length returns 0 and leaves Pos as it
// was.
TEST(ScanDecimal, ValuesAndEndPositions) {
  const IntCase Cases[] = {
      {u"  -42x", 1, -42, 6},
      {u"+7", 1, 7, 3},
      {u"-", 1, 0, 2},
      {u"abc", 1, 0, 1},
      {u"", 5, 0, 5},  // empty text: Pos unchanged
      {u"2147483648", 1, std::numeric_limits<int32_t>::min(), 11},
      {u"4294967297", 1, 1, 11},  // wraps silently
      {u"-2147483648", 1, std::numeric_limits<int32_t>::min(), 12},
      {u"12 34", 1, 12, 3},
      {u"12 34", 3, 34, 6},
      {u"   ", 1, 0, 3},  // the blank in the last position is not skipped
      {u"\t5", 1, 0, 1},  // only U+0020 is a blank
      {u"- 5", 1, 0, 2},
      {u"+-5", 1, 0, 2},
      {u"x=15;", 3, 15, 5},
      {u"007", 1, 7, 4},
      {u"\uFF15", 1, 0, 1},  // fullwidth digit is not a digit
      {u"15", 3, 0, 3},      // past the end
      {u"15", 0, 0, 0},      // before the start
      {u"15", -7, 0, -7},
  };
  for (const IntCase& C : Cases) {
    // Each case starts from its own copy, because the scanner moves Pos in place.
    int32_t Pos = C.StartPos;
    EXPECT_EQ(ScanDecimal(C.Text, Pos), C.Value) << ToUtf8(C.Text);
    EXPECT_EQ(Pos, C.EndPos) << ToUtf8(C.Text);
  }
}

// A "$" is skipped only when it sits at position 1, after which blanks are skipped and digits are
// read in either case. Only the low 32 bits are kept, so the nine digits "123456789" give
// 0x23456789, and "FFFFFFFF" reads as -1.
TEST(ScanHexNum, ValuesAndEndPositions) {
  const IntCase Cases[] = {
      {u"$1F", 1, 31, 4},
      {u"ff", 1, 255, 3},
      {u"123456789", 1, 0x23456789, 10},
      {u"$", 1, 0, 2},
      {u" $1F", 1, 0, 2},  // "$" is skipped only at position 1
      {u"FFFFFFFF", 1, -1, 9},
      {u"80000000", 1, std::numeric_limits<int32_t>::min(), 9},
      {u"$$1F", 1, 0, 2},
      {u"x$1F", 2, 0, 2},
      {u"  aBcG", 1, 0xABC, 6},
      {u"1F ", 1, 31, 3},
      {u"", 1, 0, 1},
      {u"  ", 1, 0, 2},
      {u"#C0FFEE", 2, 0xC0FFEE, 8},
      {u"\uFF21", 1, 0, 1},  // fullwidth A is not a hex digit
      {u"F", 0, 0, 0},
  };
  for (const IntCase& C : Cases) {
    int32_t Pos = C.StartPos;
    EXPECT_EQ(ScanHexNum(C.Text, Pos), C.Value) << ToUtf8(C.Text);
    EXPECT_EQ(Pos, C.EndPos) << ToUtf8(C.Text);
  }
}

struct FPCase {
  const char16_t* Text;
  bool AllowExponent;
  // DecSepMode, as the cases use it: 0 accepts no separator, 1 only the point, 2 only the comma,
  // and 3 either one.
  int32_t DecSepMode;
  int32_t StartPos;
  double Value;
  int32_t EndPos;
};

// Results beyond this bound in magnitude are clamped to it with their sign kept. This happens even
// for a representable value such as 1.75e308.
constexpr double kMaxD = static_cast<double>(uc_MaxDouble);

TEST(ScanFPNum, ValuesAndEndPositions) {
  // A second separator makes the whole number read as 0 and leaves Pos on that separator: in
  // "1,234.5" it stops at 6, the point. Unlike ScanDecimal, all blanks are skipped here, so "   "
  // ends at 4. An "E" with no digits after it is still consumed, together with its sign, and its
  // exponent is ignored.
  const FPCase Cases[] = {
      {u"12.5abc", true, 3, 1, 12.5, 5},
      {u"  -3,25E2;", true, 3, 1, -325.0, 10},
      {u"5.", true, 3, 1, 5.0, 3},
      {u".", true, 3, 1, 0.0, 2},
      {u"-", true, 3, 1, 0.0, 2},
      {u"E5", true, 3, 1, 0.0, 1},
      {u"1e4300", true, 3, 1, kMaxD, 7},
      {u"-1e4300", true, 3, 1, -kMaxD, 8},
      {u"1e-4300", true, 3, 1, 0.0, 8},
      {u"1E5000", true, 3, 1, kMaxD, 7},
      {u"1.75e308", true, 3, 1, kMaxD, 9},  // representable, but above the limit
      {u"1.5.3", true, 3, 1, 0.0, 4},
      {u"1,234.5", true, 3, 1, 0.0, 6},
      {u"2E3", false, 3, 1, 2.0, 2},
      {u"2,5", true, 1, 1, 2.0, 2},
      {u"2,5", true, 2, 1, 2.5, 4},
      {u"2.5", true, 2, 1, 2.0, 2},
      {u"2.5", true, 0, 1, 2.0, 2},  // no separator accepted
      {u"- 5", true, 3, 1, 0.0, 2},
      {u"3 4", true, 3, 1, 3.0, 2},
      {u"1.5e+3x", true, 3, 1, 1500.0, 7},
      {u"1.5E-3", true, 3, 1, 0.0015, 7},
      {u".5", true, 3, 1, 0.5, 3},
      {u"-.5", true, 3, 1, -0.5, 4},
      {u"x=0.25;", true, 3, 3, 0.25, 7},
      {u"", true, 3, 1, 0.0, 1},
      {u"   ", true, 3, 1, 0.0, 4},
      {u"1e308", true, 3, 1, 1e308, 6},
      {u"1.7e308", true, 3, 1, kMaxD, 8},
      {u"1e-320", true, 3, 1, 1e-320, 7},  // a denormal double survives
      {u"1E4201", true, 3, 1, kMaxD, 7},   // 420 kept: 1E420
      {u"1E4200", true, 3, 1, kMaxD, 7},
      {u"1E-4200", true, 3, 1, 0.0, 8},
      {u"12345678901234567890", true, 3, 1, 12345678901234567890.0, 21},
      {u"5.E2", true, 3, 1, 500.0, 5},
      {u"5E+", true, 3, 1, 5.0, 4},  // an exponent without digits is ignored
      {u"5E;", true, 3, 1, 5.0, 3},
      {u"1e5.5", true, 3, 1, 1e5, 4},
      {u"1e5e5", true, 3, 1, 1e5, 4},
      {u"\t1", true, 3, 1, 0.0, 1},
      {u"7", true, 3, 2, 0.0, 2},  // past the end
      {u"7", true, 3, 0, 0.0, 0},  // before the start
  };
  for (const FPCase& C : Cases) {
    int32_t Pos = C.StartPos;
    EXPECT_EQ(ScanFPNum(C.Text, C.AllowExponent, C.DecSepMode, Pos), C.Value)
        << ToUtf8(C.Text) << " mode " << C.DecSepMode;
    EXPECT_EQ(Pos, C.EndPos) << ToUtf8(C.Text) << " mode " << C.DecSepMode;
  }
}

TEST(ScanFPNum, LongExponentIsCutWhileItsValueStaysAtMost4200) {
  // Leading zeros keep the exponent value small, so they are all kept.
  int32_t Pos = 1;
  // The 25 leading zeros keep the running exponent at 0, so every digit is taken and the value is
  // 1E2.
  EXPECT_EQ(ScanFPNum(u"1E0000000000000000000000002", true, 3, Pos), 100.0);
  EXPECT_EQ(Pos, 28);
  Pos = 1;
  // Every digit is consumed, but the exponent stops growing once it passes 4200, so the result
  // underflows to 0.
  EXPECT_EQ(ScanFPNum(u"1E-99999999999999999999999", true, 3, Pos), 0.0);
  EXPECT_EQ(Pos, 27);
}

TEST(ScanFPNum, LongMantissaClampsInsteadOfOverflowing) {
  // 5000 nines lie far past the range of double; the result is clamped to kMaxD, and Pos still
  // ends after the last digit.
  const String Digits(5000, u'9');
  int32_t Pos = 1;
  EXPECT_EQ(ScanFPNum(Digits, true, 3, Pos), kMaxD);
  EXPECT_EQ(Pos, 5001);
  Pos = 1;
  EXPECT_EQ(ScanFPNum(u"-" + Digits, true, 3, Pos), -kMaxD);
}

TEST(ScanFPNum, ReadsThePointWhateverTheProcessLocale) {
  const char* Old = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied, since the string setlocale returns may be overwritten by the next
  // setlocale call.
  const std::string Saved = Old != nullptr ? Old : "C";
  bool Switched = false;
  // The first locale that can be set is used. Any of these is expected to use a comma as the
  // decimal separator, so a scanner that followed the process locale would misread "1.5".
  for (const char* Name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
    if (std::setlocale(LC_NUMERIC, Name) != nullptr) {
      Switched = true;
      break;
    }
  if (!Switched) GTEST_SKIP() << "no locale with a comma decimal separator installed";
  int32_t Pos = 1;
  const double Value = ScanFPNum(u"1.5", true, 3, Pos);
  Pos = 1;
  const double CommaValue = ScanFPNum(u"2,25", true, 3, Pos);
  // The saved locale is restored before the checks, so the rest of the test program runs in its
  // original locale.
  std::setlocale(LC_NUMERIC, Saved.c_str());
  EXPECT_EQ(Value, 1.5);
  EXPECT_EQ(CommaValue, 2.25);
}

TEST(ScanFPNum, CommonValuesComeBackExactly) {
  // The text is converted to extended first and then rounded to a double.
  const char16_t* Texts[] = {u"0.1", u"2.2250738585072014e-308", u"1.7976931348623157e308",
                             u"9007199254740993", u"3.141592653589793"};
  const double Expected[] = {0.1, 2.2250738585072014e-308, kMaxD, 9007199254740992.0,
                             3.141592653589793};
  for (std::size_t I = 0; I < std::size(Texts); ++I) {
    int32_t Pos = 1;
    EXPECT_EQ(ScanFPNum(Texts[I], true, 3, Pos), Expected[I]) << ToUtf8(Texts[I]);
  }
}

}  // namespace
}  // namespace qbl
