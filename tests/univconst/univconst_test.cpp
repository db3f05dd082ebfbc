// SPDX-License-Identifier: MIT
// Tests of the univconst constants and the ln(n!) table against independent values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>

#include "qbl/univconst/univconst.h"

namespace qbl {
namespace {

using Limits = std::numeric_limits<Extended>;

// Compares the library's Extended constants and its ln(n!) table with values computed here from
// std::numbers and the <cmath> functions. The mathematical constants must lie within two units in
// the last place of Extended, the machine limits must equal their round decimal values, their
// logarithms are checked at double precision, and each table entry must agree with lgamma(n + 1)
// in its first 15 significant digits.
TEST(Univconst, MathematicalConstantsAreWithinTwoUnitsOfTheExactValue) {
  constexpr Extended Pi = std::numbers::pi_v<Extended>;
  struct Case {
    const char* Name;
    Extended Stored;
    Extended Exact;
  };
  const Case Cases[] = {
      {"uc_e", uc_e, std::numbers::e_v<Extended>},
      {"uc_etom1", uc_etom1, 1 / std::numbers::e_v<Extended>},
      {"uc_lg2", uc_lg2, std::log10(2.0L)},
      {"uc_lg5", uc_lg5, std::log10(5.0L)},
      {"uc_lge", uc_lge, std::numbers::log10e_v<Extended>},
      {"uc_lgPi", uc_lgPi, std::log10(Pi)},
      {"uc_ln10", uc_ln10, std::numbers::ln10_v<Extended>},
      {"uc_ln2", uc_ln2, std::numbers::ln2_v<Extended>},
      {"uc_lnPi", uc_lnPi, std::log(Pi)},
      {"uc_PiH", uc_PiH, Pi / 2},
      {"uc_PiSqr", uc_PiSqr, Pi * Pi},
      {"uc_Pitom1", uc_Pitom1, std::numbers::inv_pi_v<Extended>},
      {"uc_sqrt2", uc_sqrt2, std::numbers::sqrt2_v<Extended>},
      {"uc_sqrt2pi", uc_sqrt2pi, std::sqrt(2 * Pi)},
      {"uc_sqrt2pitom1", uc_sqrt2pitom1, 1 / std::sqrt(2 * Pi)},
      {"uc_GoldenR", uc_GoldenR, std::numbers::phi_v<Extended>},
  };
  // 2 · |Exact| · epsilon is two units in the last place relative to the exact value, the most the
  // stored constant may differ by.
  for (const Case& C : Cases)
    EXPECT_LE(std::fabs(C.Stored - C.Exact), 2 * std::fabs(C.Exact) * Limits::epsilon()) << C.Name;
}

TEST(Univconst, LimitsAreTheRoundDecimalNumbers) {
  EXPECT_EQ(uc_MinReal, 2.9e-39L);
  EXPECT_EQ(uc_MaxReal, 1.7e38L);
  EXPECT_EQ(uc_MinSingle, 1.5e-45L);
  EXPECT_EQ(uc_MaxSingle, 3.4e38L);
  EXPECT_EQ(uc_MinDouble, 5.0e-324L);
  EXPECT_EQ(uc_MaxDouble, 1.7e308L);
  EXPECT_EQ(uc_MaxExtended, 1.1e4932L);
  // The smallest positive extended of all: the denormal 2^-16445.
  EXPECT_EQ(uc_MinExtended, Limits::denorm_min());
  EXPECT_GT(uc_MinExtended, 0.0L);
  // Halving it rounds to zero, so no smaller positive Extended exists.
  EXPECT_EQ(uc_MinExtended / 2, 0.0L);
  // 1.75e308 fits in a double, yet lies above the library's limit.
  EXPECT_LT(uc_MaxDouble, static_cast<Extended>(1.75e308));
  // The limit also lies below the largest double itself.
  EXPECT_LT(uc_MaxDouble, static_cast<Extended>(std::numeric_limits<double>::max()));
}

TEST(Univconst, LogarithmsOfTheLimitsMatchTheDecimalLimits) {
  // Each is the logarithm of the round decimal limit m * 10^k, computed as ln m + k ln 10.
  struct Case {
    const char* Name;
    Extended Stored;
    Extended Mantissa;
    int Exponent;
  };
  const Case Cases[] = {
      {"uc_lnMinDouble", uc_lnMinDouble, 5.0L, -324},
      {"uc_lnMaxDouble", uc_lnMaxDouble, 1.7L, 308},
      {"uc_lnMaxExtended", uc_lnMaxExtended, 1.1L, 4932},
      {"uc_lnMinExtended", uc_lnMinExtended, 3.6L, -4951},
      {"uc_lnMinReal", uc_lnMinReal, 2.9L, -39},
      {"uc_lnMaxReal", uc_lnMaxReal, 1.7L, 38},
      {"uc_lnMinSingle", uc_lnMinSingle, 1.5L, -45},
      {"uc_lnMaxSingle", uc_lnMaxSingle, 3.4L, 38},
  };
  for (const Case& C : Cases) {
    // For uc_lnMaxDouble: ln 1.7 + 308 · ln 10 ≈ 0.5306 + 709.1962 = 709.7268.
    const Extended Exact = std::log(C.Mantissa) + C.Exponent * std::numbers::ln10_v<Extended>;
    // Compared as doubles with a relative tolerance of 1e-15, a few units in the last place of a
    // double, not at full Extended precision.
    EXPECT_NEAR(static_cast<double>(C.Stored), static_cast<double>(Exact),
                std::fabs(static_cast<double>(Exact)) * 1e-15)
        << C.Name;
  }
}

// The text of a value rounded to 15 significant digits.
std::string FifteenDigits(long double V) {
  char Buf[64];
  // %.14Le gives one digit before the point and 14 after, 15 significant digits in exponent form,
  // as 6.93147180559945e-01 for ln 2.
  std::snprintf(Buf, sizeof Buf, "%.14Le", V);
  return Buf;
}

TEST(LnFactorial, EntriesAreLnFactorialRoundedTo15Digits) {
  // Entries run from n = 0 to n = 1000.
  ASSERT_EQ(uc_LnFactorial.size(), 1001u);
  EXPECT_EQ(uc_LnFactorial[0], 0.0);
  EXPECT_EQ(uc_LnFactorial[1], 0.0);
  EXPECT_EQ(uc_LnFactorial[2], 0.693147180559945);
  EXPECT_EQ(uc_LnFactorial[10], 15.1044125730755);
  EXPECT_EQ(uc_LnFactorial[100], 363.739375555563);
  EXPECT_EQ(uc_LnFactorial[1000], 5912.12817848816);
  for (int N = 2; N <= 1000; ++N) {
    // lgamma(n + 1) is ln n!, e.g. lgamma(3) = ln 2 ≈ 0.693147180559945.
    const long double Exact = std::lgamma(static_cast<long double>(N) + 1);
    // Comparing the 15-digit texts accepts entries stored as 15-digit decimals, which differ from
    // the exact value after those digits.
    EXPECT_EQ(FifteenDigits(uc_LnFactorial[N]), FifteenDigits(Exact)) << "n = " << N;
  }
}

}  // namespace
}  // namespace qbl
