// SPDX-License-Identifier: MIT
// Tests of ScanFPNum's fast path against the plain path on random texts and values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/qblbase/scan_lex_internal.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// Random digits, Count of them.
std::string Digits(std::mt19937_64& Gen, int Count) {
  std::string S;
  for (int I = 0; I < Count; ++I) S.push_back(static_cast<char>('0' + Gen() % 10));
  return S;
}

// A random number text in the shapes the scanner meets, well-formed or not: blanks, a sign,
// integer digits (leading zeros included), a separator and fraction digits, an exponent, and
// something after it.
std::string RandomNumberText(std::mt19937_64& Gen) {
  static const char* const kPieces[] = {"", " ", "  ", "+", "-", ".", ",", "e", "E", "x", "1"};
  std::string S(Gen() % 4 == 0 ? Gen() % 3 : 0, ' ');
  if (Gen() % 3 == 0) S += Gen() % 2 ? "-" : "+";
  if (Gen() % 4 == 0) S += std::string(Gen() % 4, '0');
  const int Longest = Gen() % 4 == 0 ? 45 : 22;  // past the 19 digits a mantissa holds
  S += Digits(Gen, static_cast<int>(Gen() % Longest));
  if (Gen() % 2) {
    S += Gen() % 3 ? "." : ",";
    if (Gen() % 4 == 0) S += std::string(Gen() % 30, '0');
    S += Digits(Gen, static_cast<int>(Gen() % Longest));
  }
  if (Gen() % 2) {
    S += Gen() % 2 ? "e" : "E";
    const int Sign = static_cast<int>(Gen() % 3);
    if (Sign > 0) S += Sign == 1 ? "-" : "+";
    // Exponents over the range of double and past it, and past the cut of 4200.
    const uint64_t Reach[] = {50, 400, 5000, 100000};
    S += std::to_string(Gen() % Reach[Gen() % 4]);
  }
  if (Gen() % 8 == 0) S += kPieces[Gen() % std::size(kPieces)];
  return S;
}

// Both paths on one text; the fast path, where it takes the text, must give the same bits and
// the same end position. True when it took the text.
bool ExpectSameReading(const std::string& Narrow, bool AllowExponent, int32_t DecSepMode,
                       int32_t StartPos) {
  const String Text(Narrow.begin(), Narrow.end());
  int32_t PlainPos = StartPos;
  const double Plain = detail::ScanFPNumPlain(Text, AllowExponent, DecSepMode, PlainPos);
  int32_t FastPos = StartPos;
  double Fast = -1;
  const bool Taken = detail::ScanFPNumFast(Text, AllowExponent, DecSepMode, FastPos, Fast);
  int32_t Pos = StartPos;
  const double Combined = ScanFPNum(Text, AllowExponent, DecSepMode, Pos);
  EXPECT_EQ(std::bit_cast<uint64_t>(Combined), std::bit_cast<uint64_t>(Plain)) << Narrow;
  EXPECT_EQ(Pos, PlainPos) << Narrow;
  if (!Taken) {
    EXPECT_EQ(FastPos, StartPos) << Narrow;
    EXPECT_EQ(Fast, -1) << Narrow;
    return false;
  }
  EXPECT_EQ(std::bit_cast<uint64_t>(Fast), std::bit_cast<uint64_t>(Plain))
      << Narrow << " fast " << Fast << " plain " << Plain;
  EXPECT_EQ(FastPos, PlainPos) << Narrow;
  return true;
}

TEST(ScanFPNumFast, AgreesWithThePlainPathOnRandomTexts) {
  std::mt19937_64 Gen(19);
  const int64_t Cases = test::RandomCases(1000000);
  int64_t Taken = 0;
  for (int64_t Case = 0; Case < Cases && !HasFailure(); ++Case) {
    const std::string Text = RandomNumberText(Gen);
    const auto StartPos = static_cast<int32_t>(Gen() % 16 == 0 ? Gen() % (Text.size() + 3) : 1);
    Taken += ExpectSameReading(Text, Gen() % 8 != 0, static_cast<int32_t>(Gen() % 5), StartPos);
  }
  EXPECT_GT(Taken, Cases / 4);
}

// Values that the rounding decides: random doubles and random extended values written with
// their 17, 19 or 20 significant digits at every exponent the fast path reaches, mantissas
// near halfway between neighbours of the extended type, and mantissas below 2^53 with one to
// four decimals (one double division, taken without a midpoint check).
// Numbers over the whole range of double: random doubles with their 17 significant digits
// (subnormals included), mantissas of 1 to 19 digits at every power of ten down past the least
// subnormal and up past uc_MaxDouble, 20 to 40 significant digits near a midpoint between two
// doubles (the last digits decide), and values next to uc_MaxDouble.
TEST(ScanFPNumFast, AgreesWithThePlainPathOverTheWholeRange) {
  std::mt19937_64 Gen(2026);
  const int64_t Cases = test::RandomCases(1000000);
  int64_t Taken = 0;
  char Buf[128];
  for (int64_t Case = 0; Case < Cases && !HasFailure(); ++Case) {
    switch (Case % 5) {
      case 0: {
        uint64_t Bits = 0;
        do Bits = Gen() >> 1;
        while (!std::isfinite(std::bit_cast<double>(Bits)));
        std::snprintf(Buf, sizeof Buf, "%.*g", Case % 2 ? 17 : 16, std::bit_cast<double>(Bits));
        break;
      }
      case 1: {
        const std::string Mantissa = Digits(Gen, 1 + static_cast<int>(Gen() % 19));
        std::snprintf(Buf, sizeof Buf, "%sE%d", Mantissa.c_str(),
                      static_cast<int>(Gen() % 720) - 380);
        break;
      }
      case 2: {
        // A midpoint between two doubles (a subnormal now and then) with 20 to 40 digits.
        const uint64_t Exponent = Gen() % 8 == 0 ? 0 : 1 + Gen() % 2046;
        const double X = std::bit_cast<double>((Gen() >> 12) | Exponent << 52);
        const int Lowest = Exponent == 0 ? -1074 : static_cast<int>(Exponent) - 1075;
        const long double Half = static_cast<long double>(X) + std::ldexp(0.5L, Lowest);
        std::snprintf(Buf, sizeof Buf, "%.*Le", 19 + static_cast<int>(Gen() % 21), Half);
        break;
      }
      case 3: {
        // Next to the largest double and to the midpoint between two extended values.
        const long double Near =
            1.7e308L * (1 + (static_cast<long double>(Gen() % 2001) - 1000) * 0x1p-64L);
        std::snprintf(Buf, sizeof Buf, "%.*Le", 16 + static_cast<int>(Gen() % 8), Near);
        break;
      }
      default: {
        // Exactly halfway between two extended values, written out in full where that fits.
        const uint64_t Significand = Gen() | uint64_t{1} << 63;
        const long double Low =
            std::ldexp(static_cast<long double>(Significand), static_cast<int>(Gen() % 200) - 230);
        std::snprintf(Buf, sizeof Buf, "%.*Le", 19 + static_cast<int>(Gen() % 30),
                      Low + std::ldexp(static_cast<long double>(1), std::ilogb(Low) - 64));
      }
    }
    Taken += ExpectSameReading(Buf, true, 1, 1);
  }
  EXPECT_GT(Taken, Cases * 3 / 4);
}

TEST(ScanFPNumFast, AgreesWithThePlainPathOnHardRoundings) {
  std::mt19937_64 Gen(2019);
  const int64_t Cases = test::RandomCases(1000000);
  int64_t Taken = 0;
  char Buf[64];
  for (int64_t Case = 0; Case < Cases && !HasFailure(); ++Case) {
    switch (Case % 4) {
      case 0: {
        // A double of magnitude 2^-55 .. 2^9 with 17 or 19 significant digits.
        const double X = std::bit_cast<double>(Gen() >> 2 | (uint64_t{0x3C8} << 52));
        std::snprintf(Buf, sizeof Buf, "%.*g", Case % 2 ? 17 : 19, X);
        break;
      }
      case 1: {
        // A 19-digit mantissa times 10^E, |E| <= 60.
        const auto Mantissa = Gen() % 9000000000000000000u + 1000000000000000000u;
        std::snprintf(Buf, sizeof Buf, "%lluE%d", static_cast<unsigned long long>(Mantissa),
                      static_cast<int>(Gen() % 121) - 60);
        break;
      }
      case 2: {
        const uint64_t Mantissa = Gen() >> (11 + Gen() % 50);
        std::string Text = std::to_string(Mantissa);
        const auto Decimals = static_cast<std::size_t>(1 + Gen() % 4);
        if (Text.size() <= Decimals) Text.insert(0, Decimals + 1 - Text.size(), '0');
        Text.insert(Text.size() - Decimals, ".");
        std::snprintf(Buf, sizeof Buf, "%s", Text.c_str());
        break;
      }
      default: {
        // Halfway between two doubles, and one unit of the text either side: 19 digits for
        // magnitudes 2^-200 .. 2^200, 16 digits (a mantissa double may hold) for 2^-50 .. 2^50.
        const bool Long = Case % 2 != 0;
        const int Reach = Long ? 200 : 50;
        const uint64_t Exponent = 0x3FF - Reach + Gen() % (2 * Reach + 1);
        const double X = std::bit_cast<double>((Gen() >> 12) | Exponent << 52);
        const long double Half =
            static_cast<long double>(X) + std::ldexp(0.5L, static_cast<int>(Exponent) - 0x3FF - 52);
        std::snprintf(
            Buf, sizeof Buf, "%.*Le", Long ? 18 : 15,
            Half + (static_cast<long double>(Gen() % 3) - 1) * Half * (Long ? 0x1p-62L : 0x1p-52L));
      }
    }
    Taken += ExpectSameReading(Buf, true, 1, 1);
  }
  EXPECT_GT(Taken, Cases / 2);
}

// The vector lexer against the scalar one, on random numbers cut out of longer texts at every
// offset (so that numbers start and end anywhere in its window of 32 characters, and the text
// ends inside it) with each separator mode.
TEST(LexNumberVector, ReadsWhatTheScalarLexerReads) {
  if (!detail::HaveVectorLexer())
    GTEST_SKIP() << "the processor lacks the vector lexer's instructions";
  std::mt19937_64 Gen(32);
  const int64_t Cases = test::RandomCases(300000);
  int64_t Taken = 0;
  int64_t WellFormed = 0;
  for (int64_t Case = 0; Case < Cases && !HasFailure(); ++Case) {
    std::string Narrow = RandomNumberText(Gen);
    const std::size_t Skip = Narrow.find_first_not_of(" +-");
    Narrow.erase(0, Skip == std::string::npos ? Narrow.size() : Skip);
    if (Gen() % 2) Narrow += std::string(Gen() % 40, Gen() % 2 ? '7' : 'x');
    const String Text(Narrow.begin(), Narrow.end());
    const Char* const End =
        Text.data() + (Gen() % 4 == 0 ? Gen() % (Text.size() + 1) : Text.size());
    const bool AllowExponent = Gen() % 8 != 0;
    const auto DecSepMode = static_cast<int32_t>(Gen() % 5);
    detail::TLexedNumber Scalar;
    detail::TLexedNumber Vector;
    const bool ScalarTook = detail::LexNumber(Text.data(), End, AllowExponent, DecSepMode, Scalar);
    WellFormed += ScalarTook;
    if (!detail::LexNumberVector(Text.data(), End, AllowExponent, DecSepMode, Vector)) continue;
    ++Taken;
    ASSERT_TRUE(ScalarTook) << Narrow;
    EXPECT_EQ(Vector.Digits, Scalar.Digits) << Narrow;
    EXPECT_EQ(Vector.Significant, Scalar.Significant) << Narrow;
    EXPECT_EQ(Vector.Exp10, Scalar.Exp10) << Narrow;
    EXPECT_EQ(Vector.Truncated, Scalar.Truncated) << Narrow;
    EXPECT_EQ(Vector.End, Scalar.End) << Narrow;
  }
  // The vector lexer takes most well-formed numbers (it leaves those of over 19 significant
  // digits, four-digit exponents and numbers longer than its window).
  EXPECT_GT(Taken, WellFormed / 2);
}

TEST(ScanFPNumFast, LeavesMalformedAndUnusualTextsToThePlainPath) {
  // Malformed texts and numbers beyond the fast path's reach.
  const char* const Texts[] = {"",     "   ", "-",   "+.",  ".",  "1..2",
                               "1.2.", "2E",  "2E+", "2E ", "- 1"};
  for (const char* T : Texts) {
    const String Text(T, T + std::char_traits<char>::length(T));
    int32_t Pos = 1;
    double Value = -1;
    EXPECT_FALSE(detail::ScanFPNumFast(Text, true, 3, Pos, Value)) << T;
    EXPECT_EQ(Pos, 1) << T;
    ExpectSameReading(T, true, 3, 1);
  }
  // Taken: the edges of the exact powers, a value next to a midpoint between two doubles,
  // quotients that are exact (5^K divides the mantissa), which the wide product leaves to the
  // exact extended division, exponents past the range of double and past the cut, the edges of
  // the subnormals and of the clamp, and digits past the 19th.
  for (const char* T : {"1E46",
                        "-0",
                        "1e27",
                        "1E-27",
                        "1E54",
                        "9E-54",
                        "0.000000000000000000000000000001E30",
                        "2.283596316836595236e+46",
                        "9765625E-10",
                        "7450580596923828125E-27",
                        "1.5E-1",
                        "1E5000",
                        "1E55",
                        "99E55",
                        "1E-55",
                        "12345678901234567890",
                        "0.1E-54",
                        "-1E-5000",
                        "1E42011",
                        "4.9406564584124654E-324",
                        "2.4703282292062327E-324",
                        "2.4703282292062328E-324",
                        "2.2250738585072011E-308",
                        "1.7E308",
                        "1.70000000000000000001E308",
                        "1.8E308",
                        "-1.7976931348623157E308",
                        "1E310",
                        "123456789012345678901234567890E-50",
                        "0.00000000000000000000000000000000000000012345678901234567890123"})
    EXPECT_TRUE(ExpectSameReading(T, true, 3, 1)) << T;
}

}  // namespace
}  // namespace qbl
