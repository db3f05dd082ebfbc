// SPDX-License-Identifier: MIT
// Tests of the exact kinds of Variant, their equality, accessors and text forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qbl/rtl/exception.h"
#include "qbl/rtl/variant.h"

namespace qbl {
namespace {

// Each case pairs a value with the exact kind it must keep and the broader kind that Kind() groups
// it under. Copy construction and assignment must both keep the exact kind, so an int8_t stays
// vkShortInt rather than widening to vkInt64.
TEST(Variant, ExactKindsSurviveCopies) {
  struct Case {
    Variant V;
    TVariantKind Exact;
    TVarType Kind;
  };
  // A 1LL literal lands on vkInt64 just as int64_t does; float and double share varDouble but stay
  // apart as vkSingle and vkDouble.
  const Case Cases[] = {
      {Variant(), vkEmpty, varEmpty},
      {Variant::Null(), vkNull, varNull},
      {int8_t{1}, vkShortInt, varInteger},
      {int16_t{1}, vkSmallInt, varInteger},
      {int32_t{1}, vkInteger, varInteger},
      {int64_t{1}, vkInt64, varInteger},
      {1LL, vkInt64, varInteger},
      {uint8_t{1}, vkByte, varUInteger},
      {uint16_t{1}, vkWord, varUInteger},
      {uint32_t{1}, vkLongWord, varUInteger},
      {uint64_t{1}, vkUInt64, varUInteger},
      {1.0f, vkSingle, varDouble},
      {1.0, vkDouble, varDouble},
      {Variant::FromCurrency(1), vkCurrency, varCurrency},
      {Variant::FromDate(1), vkDate, varDate},
      {true, vkBoolean, varBoolean},
      {u"s", vkString, varString},
  };
  for (const Case& C : Cases) {
    const Variant Copy = C.V;
    Variant Assigned;
    Assigned = C.V;
    EXPECT_EQ(Copy.ExactKind(), C.Exact);
    EXPECT_EQ(Assigned.ExactKind(), C.Exact);
    EXPECT_EQ(Copy.Kind(), C.Kind);
    EXPECT_EQ(Copy, C.V);
  }
}

// Equality works on the class of value, not the exact kind. Signed integers of any width compare
// by value, but signed against unsigned (5 against 5u) are never equal, and neither are integer
// against double.
TEST(Variant, EqualityComparesTheClassOfValue) {
  EXPECT_EQ(Variant(int8_t{5}), Variant(int64_t{5}));
  EXPECT_EQ(Variant(uint8_t{5}), Variant(uint64_t{5}));
  EXPECT_NE(Variant(5), Variant(5u));
  EXPECT_EQ(Variant(0.5f), Variant(0.5));
  EXPECT_NE(Variant(1), Variant(1.0));
  // Empty and Null are distinct, so an unassigned Variant never equals Null.
  EXPECT_NE(Variant(), Variant::Null());
  EXPECT_EQ(Variant::Null(), Variant::Null());
  // Currency is held in units of 1/10000, so FromCurrency(10000) reads as 1.0 through AsDouble,
  // yet it still differs from the double 1.0.
  EXPECT_NE(Variant::FromCurrency(10000), Variant(1.0));
  EXPECT_NE(Variant::FromDate(1), Variant(1.0));
  EXPECT_EQ(Variant::FromDate(1), Variant::FromDate(1));
  // String comparison is case-sensitive.
  EXPECT_NE(Variant(u"a"), Variant(u"A"));
}

// AsInt64 takes integers of either sign, and AsDouble takes floats, currency and date.
// FromCurrency(-25000) reads as -2.5 through AsDouble because the scale is 10000, but as the raw
// -25000 through AsCurrency.
TEST(Variant, Accessors) {
  EXPECT_EQ(Variant(int8_t{-3}).AsInt64(), -3);
  EXPECT_EQ(Variant(uint16_t{65535}).AsInt64(), 65535);
  EXPECT_EQ(Variant(uint64_t{7}).AsUInt64(), 7u);
  EXPECT_EQ(Variant(0.25f).AsDouble(), 0.25);
  EXPECT_EQ(Variant::FromCurrency(-25000).AsDouble(), -2.5);
  EXPECT_EQ(Variant::FromCurrency(-25000).AsCurrency(), -25000);
  EXPECT_EQ(Variant::FromDate(1.5).AsDouble(), 1.5);
  EXPECT_EQ(Variant::FromDate(1.5).AsDate(), 1.5);
  // Other crossings raise EConvertError: a boolean, a fractional double or a currency to Int64, a
  // double to Currency or Date, and an integer to Bool. So does Null to String.
  EXPECT_THROW(Variant(true).AsInt64(), EConvertError);
  EXPECT_THROW(Variant(1.5).AsInt64(), EConvertError);
  EXPECT_THROW(Variant::FromCurrency(1).AsInt64(), EConvertError);
  EXPECT_THROW(Variant(true).AsDouble(), EConvertError);
  EXPECT_THROW(Variant(1.0).AsCurrency(), EConvertError);
  EXPECT_THROW(Variant(1.0).AsDate(), EConvertError);
  EXPECT_THROW(Variant(1).AsBool(), EConvertError);
  EXPECT_THROW(Variant::Null().AsString(), EConvertError);
}

TEST(Variant, TextForms) {
  struct Case {
    Variant V;
    String Text;
  };
  // Integers print in full even at the 64-bit extremes. Floats print the shortest text for their
  // own precision (0.1f gives 0.1) and use an E exponent when small. Currency drops trailing zeros
  // of its four decimals. Dates count days from day 0, add the time only when it is not midnight,
  // and outside years 1 to 9999 print the bare day count.
  const Case Cases[] = {
      {int8_t{-128}, u"-128"},
      {std::numeric_limits<int64_t>::min(), u"-9223372036854775808"},
      {std::numeric_limits<uint64_t>::max(), u"18446744073709551615"},
      {0.1f, u"0.1"},
      {16777216.0f, u"16777216"},
      {1e-7f, u"1E-7"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
      {Variant::FromCurrency(12345), u"1.2345"},
      {Variant::FromCurrency(-5000), u"-0.5"},
      {Variant::FromCurrency(70000), u"7"},
      {Variant::FromCurrency(1), u"0.0001"},
      {Variant::FromCurrency(std::numeric_limits<int64_t>::min()), u"-922337203685477.5808"},
      {Variant::FromDate(0), u"1899-12-30"},
      {Variant::FromDate(45000.5), u"2023-03-15 12:00:00"},
      {Variant::FromDate(2), u"1900-01-01"},
      {Variant::FromDate(-1.25), u"1899-12-29 06:00:00"},
      {Variant::FromDate(1.0 / 86400), u"1899-12-30 00:00:01"},
      {Variant::FromDate(0.99999999), u"1899-12-31"},  // rounds to the next midnight
      {Variant::FromDate(-693593), u"0001-01-01"},
      {Variant::FromDate(2958465.75), u"9999-12-31 18:00:00"},
      {Variant::FromDate(2958466), u"2958466"},  // beyond 9999: the number of days
      {Variant::FromDate(-693594), u"-693594"},
      {Variant::FromDate(std::numeric_limits<double>::quiet_NaN()), u"NAN"},
      {false, u"False"},
  };
  // The UTF-8 form of the expected text goes into the failure message so that it is readable.
  for (const Case& C : Cases) EXPECT_EQ(VarToStr(C.V), C.Text) << ToUtf8(C.Text);
}

}  // namespace
}  // namespace qbl
