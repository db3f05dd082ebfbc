// SPDX-License-Identifier: MIT
// Tests of the string scrambler.
#include "qbl/stringl/scramble.h"

#include <gtest/gtest.h>

#include "qbl/rtl/random.h"

namespace qbl {
namespace {

// Only codes 1 to 255 are checked for being hit exactly once; code 0 must map to itself, so the
// 256-character input yields 255 distinct nonzero codes, and DeScramble must restore the input.
TEST(Scramble, IsAPermutationOfOneTo255) {
  String All;
  for (int C = 0; C < 256; ++C) All += static_cast<Char>(C);
  const String S = Scramble(All);
  ASSERT_EQ(S.size(), All.size());
  EXPECT_EQ(S[0], u'\0');
  std::vector<bool> Seen(256);
  for (std::size_t I = 1; I < S.size(); ++I) {
    ASSERT_GE(S[I], 1);
    ASSERT_LE(S[I], 255);
    EXPECT_FALSE(Seen[S[I]]);
    Seen[S[I]] = true;
  }
  EXPECT_EQ(DeScramble(S), All);
}

TEST(Scramble, EdgeCases) {
  EXPECT_EQ(Scramble(u""), u"");
  EXPECT_EQ(Scramble(String(3, u'\0')), String(3, u'\0'));
  EXPECT_EQ(Scramble(u"\u4e2d\u20ac"), u"\u4e2d\u20ac");  // above 255: unchanged
}

// Setting RandSeed between two InitScramble(42) calls must not change the output, so the tables
// depend on the seed alone; the last line restores the startup tables for later tests.
TEST(Scramble, SeedDeterminesTablesAndResetsRandSeed) {
  InitScramble(42);
  const String A = Scramble(u"Hello, world");
  RandSeed = 7;
  InitScramble(42);
  EXPECT_EQ(Scramble(u"Hello, world"), A);
  InitScramble(43);
  EXPECT_NE(Scramble(u"Hello, world"), A);
  InitScramble(kStartupScrambleSeed);
}

}  // namespace
}  // namespace qbl
