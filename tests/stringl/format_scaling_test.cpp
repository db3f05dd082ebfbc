// SPDX-License-Identifier: MIT
// Tests of the exact scaling behind strff: the 128-bit fast path against the big-integer one.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "qbl/stringl/format_internal.h"
#include "qbl/univconst/univconst.h"
#include "support/testutil.h"

namespace qbl {
namespace {

using detail::TBinaryValue;

TEST(FloorLog10Pow2, MatchesTheFloatingPointFormOverTheWholeRange) {
  for (int E = -16500; E <= 16500; ++E) {
    ASSERT_EQ(detail::FloorLog10Pow2(E),
              static_cast<int>(std::floor(E * static_cast<double>(uc_lg2))))
        << E;
  }
}

// Random mantissas and exponents around the reach of the fast path: where it takes a value, it
// must give the big-integer digits, padded as asked.
TEST(ScaledDigits, FastPathAgreesWithBigIntegers) {
  std::mt19937_64 Gen(2024);
  const int64_t Cases = test::RandomCases(2000000);
  int64_t Taken = 0;
  for (int64_t Case = 0; Case < Cases; ++Case) {
    TBinaryValue X{0, Gen(), 0};
    switch (Case % 4) {
      case 0:  // narrow mantissas, as from doubles and small integers
        X.Lo >>= Gen() % 64;
        break;
      case 1:  // all 64 bits
        X.Lo |= uint64_t{1} << 63;
        break;
      default:
        X.Lo >>= Gen() % 16;
    }
    if (X.Lo == 0) X.Lo = 1;
    X.E = static_cast<int>(Gen() % 261) - 190;
    const int P = static_cast<int>(Gen() % 61) - 30;
    const std::size_t MinDigits = Gen() % 3 == 0 ? Gen() % 45 : 0;
    std::string Fast = "untouched";
    if (!detail::ScaledDigitsFast(X, P, MinDigits, Fast)) {
      ASSERT_EQ(Fast, "untouched");
      continue;
    }
    ++Taken;
    std::string Big;
    detail::ScaledDigitsBig(X, P, Big);
    if (Big.size() < MinDigits) Big.insert(0, MinDigits - Big.size(), '0');
    ASSERT_EQ(Fast, Big) << X.Lo << " * 2^" << X.E << " * 10^" << P << " min " << MinDigits;
  }
  EXPECT_GT(Taken, Cases / 3);  // the cases reach the fast path's every branch
}

TEST(ScaledDigits, FastPathDeclinesWhatItCannotDoExactly) {
  std::string D = "untouched";
  EXPECT_FALSE(detail::ScaledDigitsFast(TBinaryValue{1, 1, 0}, 1, 0, D));  // wider mantissa
  EXPECT_FALSE(detail::ScaledDigitsFast(TBinaryValue{0, 1, 0}, 28, 0, D));
  EXPECT_FALSE(detail::ScaledDigitsFast(TBinaryValue{0, 1, 0}, -28, 0, D));
  EXPECT_FALSE(detail::ScaledDigitsFast(TBinaryValue{0, ~uint64_t{0}, 64}, 1, 0, D));  // > 2^128
  EXPECT_EQ(D, "untouched");
  EXPECT_TRUE(detail::ScaledDigitsFast(TBinaryValue{0, 1, -200}, 27, 3, D));
  EXPECT_EQ(D, "000");
  EXPECT_TRUE(detail::ScaledDigitsFast(TBinaryValue{0, ~uint64_t{0}, 63}, 0, 0, D));
  EXPECT_EQ(D, "170141183460469231722463931679029329920");  // (2^64 - 1) * 2^63
}

}  // namespace
}  // namespace qbl
