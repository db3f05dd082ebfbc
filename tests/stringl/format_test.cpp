// SPDX-License-Identifier: MIT
// Tests of number and value formatting: strff and its forms, FormatData, SigDigStr,
// AutoFormatData, the Boolean words, MultiChar and TimeString.
#include "qbl/stringl/format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace qbl {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct StrffCase {
  Extended Value;
  int32_t Width;
  int32_t Decimals;
  const char* Want;
};

void ExpectStrff(String (*Fn)(Extended, int32_t, int32_t), const StrffCase& C) {
  EXPECT_EQ(ToUtf8(Fn(C.Value, C.Width, C.Decimals)), C.Want)
      << "value " << static_cast<double>(C.Value) << ", width " << C.Width << ", decimals "
      << C.Decimals;
}

TEST(Strff, FixedFormRoundsTheExactValueHalfAwayFromZero) {
  const StrffCase Cases[] = {
      {2.5, 1, 0, "3"},
      {-2.5, 1, 0, "-3"},
      {0.5, 0, 0, "1"},
      {1.5, 0, 0, "2"},
      {0.125, 1, 2, "0.13"},
      {-0.125, 0, 2, "-0.13"},
      {0.015625, 0, 5, "0.01563"},       // an exact tie that printf rounds to even
      {1.005, 0, 2, "1.00"},             // the double is just below 1.005
      {2.675, 0, 2, "2.67"},             // likewise
      {0.45, 0, 1, "0.5"},               // the double is just above 0.45
      {9.999755859375, 0, 3, "10.000"},  // the carry adds an integer digit
      {99.5, 0, 0, "100"},
      {3.14159, 8, 2, "    3.14"},
      {12345.678, 3, 2, "12345.68"},  // a text wider than the field is never cut
      {0, 5, 2, " 0.00"},
      {-0.0, 0, 1, "0.0"},
      {-0.004, 0, 2, "0.00"},  // a negative value rounding to zero shows no sign
      {-1e-300, 6, 2, "  0.00"},
      {-0.005, 0, 2, "-0.01"},  // the double is just beyond -0.005
      {1e20, 0, 0, "100000000000000000000"},
      {18446744073709551616.0L, 0, 1, "18446744073709551616.0"},
      {0.1, 0, 22, "0.1000000000000000055511"},   // all digits of the double are exact
      {0.1L, 0, 22, "0.1000000000000000000014"},  // extended input keeps its precision
      {1e-5, 0, 0, "0"},
  };
  for (const StrffCase& C : Cases) ExpectStrff(strff, C);
}

TEST(Strff, FixedFormLimits) {
  const String Max = strff(LDBL_MAX, 0, 0);
  EXPECT_EQ(Max.size(), 4933u);
  EXPECT_EQ(ToUtf8(Max.substr(0, 20)), "11897314953572317650");
  EXPECT_EQ(strff(LDBL_TRUE_MIN, 0, 3), u"0.000");
  // Widths and decimals beyond 255 count as 255.
  EXPECT_EQ(strff(1, 100000, 0), String(254, u' ') + u"1");
  EXPECT_EQ(strff(1, INT32_MIN, 0), String(254, u'0') + u"1");
  EXPECT_EQ(strff(1, 0, INT32_MAX), u"1." + String(255, u'0'));
}

TEST(Strff, ExponentForms) {
  const StrffCase Cases[] = {
      // Four exponent digits: any negative Decimals but -2.
      {9.996, 11, -1, " 1.00E+0001"},  // the carry moves into the exponent
      {-1234.5, 12, -1, "-1.235E+0003"},
      {0, 10, -1, " 0.0E+0000"},
      {1e-5, 3, -5, " 1.0E-0005"},  // at least ten characters
      {1e4000L, 12, -1, " 1.000E+4000"},
      {LDBL_MAX, 12, -1, " 1.190E+4932"},
      {LDBL_TRUE_MIN, 12, INT32_MIN, " 3.645E-4951"},
      // The compact form, Decimals = -2.
      {1e99, 10, -2, " 1.000E+99"},
      {1e-99, 10, -2, " 1.000E-99"},
      {1e150, 10, -2, "**********"},
      {1e-150, 10, -2, "**********"},
      {-1e100, 10, -2, "**********"},
      {9.96e99, 8, -2, "********"},  // the rounding carry reaches exponent 100
      {9.96, 8, -2, " 1.0E+01"},
      {2.5, 3, -2, " 2.5E+00"},  // at least eight characters
      {0, 0, -2, " 0.0E+00"},
      {-0.000123456, 10, -2, "-1.235E-04"},
      {1234567.891, 16, -2, " 1.234567891E+06"},
  };
  for (const StrffCase& C : Cases) ExpectStrff(strff, C);
}

TEST(Strff, ZeroFill) {
  const StrffCase Cases[] = {
      {-3.14159, -8, 2, "-0003.14"},   {-2.5, -8, 1, "-00002.5"},
      {2.5, -8, 1, "000002.5"},        {123.4, -10, -2, "01.234E+02"},
      {-123.4, -10, -2, "-1.234E+02"}, {123.4, -12, -1, "01.234E+0002"},
      {12345, -3, 0, "12345"},         {-12345, -3, 0, "-12345"},
      {1e150, -10, -2, "**********"},
  };
  for (const StrffCase& C : Cases) ExpectStrff(strff, C);
}

TEST(Strff, NonFiniteValuesPassThroughAsText) {
  const StrffCase Cases[] = {
      {kNaN, 6, 2, "   NAN"},
      {kInf, 0, 2, "INF"},
      {-kInf, 10, -1, "      -INF"},
      {kInf, 3, -2, "     INF"},
      {-kInf, 0, -1, "      -INF"},
      {kNaN, -6, 2, "   NAN"},  // zero fill would make it read as a number
  };
  for (const StrffCase& C : Cases) ExpectStrff(strff, C);
}

TEST(StrffForcePlus, PutsAPlusBeforeValuesThatAreNotNegative) {
  const StrffCase Cases[] = {
      {3.14159, 7, 2, "  +3.14"}, {123456, 9, -2, "+1.23E+05"},
      {2.5, -8, 1, "+00002.5"},   {123.4, -10, -2, "+1.234E+02"},
      {5, -4, 1, "+5.0"},         {0, 1, 0, "+0"},
      {0.5, 0, 1, "+0.5"},        {0.5, -3, 1, "+0.5"},
      {12, 0, 0, "+12"},          {-0.0, 0, 0, "+0"},
      {-3, 5, 0, "   -3"},        {-2.5, -8, 1, "-00002.5"},
      {kNaN, 5, 0, "  NAN"},      {kInf, 0, 0, "+INF"},
      {kInf, 5, 0, " +INF"},      {-kInf, 5, 0, " -INF"},
  };
  for (const StrffCase& C : Cases) ExpectStrff(strffForcePlus, C);
}

struct DataCase {
  double Value;
  int32_t Width;
  int32_t Decimals;
  const char* Want;
};

TEST(FormatData, FixedWithinNineDigitsElseCompactExponent) {
  const DataCase Cases[] = {
      {3.14159, 8, 2, "    3.14"},
      {-3.14159, 8, 2, "   -3.14"},
      {1234567.891, 10, 2, " 1.234567891E+06"},
      {0.001, 8, 2, " 1.0000000E-03"},
      {0.5, 6, 0, " 5.00000E-01"},
      {0, 8, 3, "   0.000"},
      {999999999, 12, 0, "   999999999"},
      {999999999.5, 12, 0, " 9.99999999500E+08"},
      {0.01, 8, 2, "    0.01"},  // the double lies above the extended bound 0.01
      // The double 9999999.9 lies above the extended bound: exponent form.
      {9999999.9, 10, 1, " 9.999999900E+06"},
      {9999999.8, 10, 1, " 9999999.8"},
      {0.00000001, 12, 8, "  0.00000001"},
      {3.14159, 8, 9, " 3.1415900E+00"},   // Decimals beyond 8: always exponent form
      {3.14159, 8, -1, " 3.1415900E+00"},  // negative Decimals likewise
      {3.14159, -8, 2, "3.14"},            // a negative width: no padding in fixed form
      {1e10, -8, 2, "01.0E+10"},           // and zero fill in exponent form
      {1e200, 8, 2, "**************"},
      {kNaN, 8, 2, "           NAN"},
      {-kInf, 8, 2, "          -INF"},
  };
  for (const DataCase& C : Cases) {
    EXPECT_EQ(ToUtf8(FormatData(C.Value, C.Width, C.Decimals)), C.Want)
        << "value " << C.Value << ", width " << C.Width << ", decimals " << C.Decimals;
  }
  EXPECT_EQ(FormatData(1, INT32_MAX, 9).size(), 255u);
}

TEST(SigDigStr, FixedWhereItFitsElseCompactExponent) {
  const DataCase Cases[] = {
      // {Value, Width, SigDigits, result}
      {3.14159, 10, 3, "      3.14"},
      {-3.14159, 10, 3, "     -3.14"},
      {123456, 8, 3, "  123456"},  // more integer digits than asked: all shown, unrounded
      {123456789, 8, 3, " 1.23E+08"},
      {0.00123, 8, 3, " 0.00123"},
      {0.000123, 8, 3, " 1.23E-04"},
      {1000, 8, 4, "    1000"},
      {99.96, 8, 3, "   100.0"},  // decimals are fixed before rounding
      {5, 8, 0, "       5"},
      {0, 8, 3, "    0.00"},
      {0, 8, 0, " 0.0E+0000"},  // zero without significant digits: the plain exponent form
      {0, -8, 3, "0.00"},
      {1e-300, 8, 3, "*********"},
      {kNaN, 8, 3, "      NAN"},
      {-kInf, 8, 3, "     -INF"},
  };
  for (const DataCase& C : Cases) {
    EXPECT_EQ(ToUtf8(SigDigStr(C.Value, C.Width, C.Decimals)), C.Want)
        << "value " << C.Value << ", width " << C.Width << ", digits " << C.Decimals;
  }
  EXPECT_EQ(SigDigStr(1.5, INT32_MAX, INT32_MAX).size(), 255u);
  EXPECT_EQ(SigDigStr(1.5, INT32_MIN, INT32_MIN).size(), 255u);
}

TEST(SigDigStr, StripBlanks) {
  EXPECT_EQ(SigDigStr(3.14159, 10, 3, true), u"3.14");
  EXPECT_EQ(SigDigStr(3.14159, 10, 3, false), u"      3.14");
  EXPECT_EQ(SigDigStr(0.000123, 8, 3, true), u"1.23E-04");
  EXPECT_EQ(SigDigStr(kNaN, 8, 3, true), u"NAN");
}

TEST(AutoFormatData, ShortestTextWithAboutSigDigits) {
  const struct {
    double Value;
    int32_t SigDigits;
    const char* Want;
  } Cases[] = {
      {3.14159, 4, "3.142"},  {12.345, 3, "12.3"},
      {-12.345, 3, "-12.3"},  {1234.4, 4, " 1.234E+03"},
      {0.05, 3, " 5.00E-02"}, {0.5, 3, "0.50"},
      {0.1, 3, " 1.00E-01"},  // log10 of the double 0.1 rounds to exactly -1
      {99.99, 2, " 1.0E+02"}, {0, 3, "0.00"},
      {3.14159, 0, "3.1"},                                         // SigDigits below 2 count as 2
      {3.14159, 1, "3.1"},    {3.14159, 40, "3.141590000000000"},  // and above 16 as 16
      {kNaN, 3, "      NAN"}, {kInf, 3, "      INF"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ToUtf8(AutoFormatData(C.Value, C.SigDigits)), C.Want)
        << "value " << C.Value << ", digits " << C.SigDigits;
  }
}

TEST(BoolToStr, WordPairs) {
  const struct {
    int32_t Mode;
    const char16_t* True;
    const char16_t* False;
  } Cases[] = {{0, u"TRUE", u"FALSE"},
               {1, u"T", u"F"},
               {2, u".T.", u".F."},
               {3, u"1", u"0"},
               {4, u"-1", u"0"},
               {5, u"FF", u"00"},
               {6, u"YES", u"NO"},
               {7, u"GOOD", u"BAD"},
               {8, u"TRUE", u"FALSE"},
               {-1, u"TRUE", u"FALSE"},
               {INT32_MIN, u"TRUE", u"FALSE"}};
  for (const auto& C : Cases) {
    EXPECT_EQ(BoolToStr(true, C.Mode), C.True) << "mode " << C.Mode;
    EXPECT_EQ(BoolToStr(false, C.Mode), C.False) << "mode " << C.Mode;
  }
}

TEST(BinString, ChoosesByFlag) {
  EXPECT_EQ(BinString(true, u"on", u"off"), u"on");
  EXPECT_EQ(BinString(false, u"on", u"off"), u"off");
  EXPECT_EQ(BinString(false, u"on", u""), u"");
}

TEST(MultiChar, CountClampedToOneTo255) {
  EXPECT_EQ(MultiChar(u'-', 3), u"---");
  EXPECT_EQ(MultiChar(u'-', 0), u"-");
  EXPECT_EQ(MultiChar(u'-', INT32_MIN), u"-");
  EXPECT_EQ(MultiChar(u'\u20ac', 300), String(255, u'\u20ac'));
}

TEST(TimeString, SixLayouts) {
  const struct {
    double Seconds;
    uint8_t Mode;
    const char* Want;
  } Cases[] = {
      {3723.5, 0, "01:02:03.50"},
      {3723.5, 1, "01:02:03"},
      {3723.5, 2, " 1h02"},
      {3723.5, 3, " 1h02'03\""},
      {3723.5, 4, "01:02"},
      {3723.5, 5, " 1:02a"},
      {3723.5, 6, ""},
      {3723.5, 255, ""},
      {59.999, 0, "00:00:59.99"},  // truncated, never rounded
      {-5, 0, "00:00:00.00"},
      {kNaN, 1, "00:00:00"},
      {kInf, 1, "00:00:00"},
      {359999.99, 1, "99:59:59"},
      {360000, 1, "100:00:00"},
      {360000, 2, "100h00"},
      {65535.0 * 3600, 1, "65535:00:00"},
      {65536.0 * 3600 + 3723.5, 0, "01:02:03.50"},  // hours wrap, the other fields do not
      {1e300, 4, "00:00"},                          // far beyond the 16-bit range: no crash
      {13 * 3600 + 120, 5, " 1:02p"},
      {12 * 3600 + 120, 5, "12:02p"},
      {120, 5, "12:02a"},
      {30 * 3600 + 120, 5, "18:02p"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ToUtf8(TimeString(C.Seconds, C.Mode)), C.Want)
        << "seconds " << C.Seconds << ", mode " << int{C.Mode};
  }
}

}  // namespace
}  // namespace qbl
