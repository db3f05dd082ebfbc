// SPDX-License-Identifier: MIT
// Tests of the string counter TStringAccu.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "qbl/dstruct/dstruct.h"

namespace qbl {
namespace {

// Indices run from 1 in the order of first addition, strings count as equal only when every code
// unit matches, and an index outside 1..Size gives the empty string and a count of 0.
TEST(StringAccu, CountsExactlyEqualStringsInOrderOfFirstAddition) {
  TStringAccu A;
  EXPECT_EQ(A.Size(), 0);
  // u"a" and u"A" stay apart, and so do u"a" and u"a " with its trailing space.
  for (const char16_t* S : {u"a", u"A", u"a", u"", u"a "}) A.Add(S);
  // The explicit length of 3 keeps the NUL unit, so these two strings differ only after it.
  A.Add(String(u"x\0y", 3));
  A.Add(String(u"x\0z", 3));
  ASSERT_EQ(A.Size(), 6);
  const std::pair<String, int32_t> Expected[] = {
      {u"a", 2}, {u"A", 1}, {u"", 1}, {u"a ", 1}, {String(u"x\0y", 3), 1}, {String(u"x\0z", 3), 1}};
  for (int32_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(A.GetString(i), Expected[i - 1].first) << i;
    EXPECT_EQ(A.GetCount(i), Expected[i - 1].second) << i;
  }
  EXPECT_EQ(A.GetString(0), u"");
  EXPECT_EQ(A.GetString(7), u"");
  EXPECT_EQ(A.GetCount(0), 0);
  EXPECT_EQ(A.GetCount(-1), 0);
  // After Clear the numbering starts again, so the next string added takes index 1.
  A.Clear();
  EXPECT_EQ(A.Size(), 0);
  A.Add(u"A");
  EXPECT_EQ(A.GetString(1), u"A");
  EXPECT_EQ(A.GetCount(1), 1);
}

TEST(StringAccu, ManyStringsThroughTheIndex) {
  TStringAccu A;
  constexpr int kDistinct = 5000;
  // Round 1 adds every i, round 2 every even i and round 3 every multiple of 3, so 6 is added
  // three times, 4 twice and 5 once.
  for (int Round = 1; Round <= 3; ++Round) {
    for (int i = 0; i < kDistinct; i += Round) A.Add(IntToStr(i));
  }
  ASSERT_EQ(A.Size(), kDistinct);
  for (int i = 0; i < kDistinct; ++i) {
    ASSERT_EQ(A.GetString(i + 1), IntToStr(i));
    // For i = 6 this is 1 + 1 + 1 = 3, and for i = 9 it is 1 + 0 + 1 = 2.
    const int Expected = 1 + (i % 2 == 0) + (i % 3 == 0);
    ASSERT_EQ(A.GetCount(i + 1), Expected) << i;
  }
}

// Random strings of 0..40 code units over a few values (so that many repeat, and long ones share
// their beginnings), held against a plain count in a std::map.
TEST(StringAccu, AgreesWithAPlainCountOnRandomStrings) {
  std::mt19937 Gen(7);
  const Char Units[] = {u'a', u'b', 0, 0xFFFF, 0xD800, u'\u00E9'};
  std::map<String, int32_t> Counts;
  std::vector<String> Order;
  TStringAccu A;
  for (int i = 0; i < 200000; ++i) {
    const std::size_t Length = Gen() % 41 < 20 ? Gen() % 4 : Gen() % 41;
    String S(Length, u'a');
    // Strings shorter than 4 draw from all six units, NUL and 0xD800 included, while longer ones
    // use only 'a' and 'b'.
    for (Char& C : S) C = Units[Gen() % (Length < 4 ? 6 : 2)];
    A.Add(S);
    // Order records each string when it is first seen, which matches the index the accumulator
    // gives it.
    if (Counts[S]++ == 0) Order.push_back(S);
  }
  ASSERT_EQ(A.Size(), static_cast<int32_t>(Order.size()));
  for (int32_t i = 1; i <= A.Size(); ++i) {
    ASSERT_EQ(A.GetString(i), Order[static_cast<std::size_t>(i - 1)]) << i;
    ASSERT_EQ(A.GetCount(i), Counts[Order[static_cast<std::size_t>(i - 1)]]) << i;
  }
}

}  // namespace
}  // namespace qbl
