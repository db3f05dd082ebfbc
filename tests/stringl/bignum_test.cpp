// SPDX-License-Identifier: MIT
// Tests of the fixed-capacity natural numbers: each operation against 128-bit arithmetic on
// random values and on carry and edge cases, and round trips on numbers far wider than 128 bits.
#include "qbl/stringl/bignum_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace qbl::detail {
namespace {

__extension__ typedef unsigned __int128 U128;

constexpr U128 kAllOnes = ~U128{0};
constexpr int kRounds = 2000;

Nat FromU128(U128 V) {
  Nat A;
  Set(A, static_cast<uint64_t>(V >> 64), static_cast<uint64_t>(V));
  return A;
}

// The value of a number of up to four limbs; a wider one fails the test.
U128 ToU128(const Nat& A) {
  EXPECT_LE(A.N, 4);
  U128 V = 0;
  for (int I = std::min(A.N, 4) - 1; I >= 0; --I) V = (V << 32) | A.L[I];
  return V;
}

std::string Hex(U128 V) {
  std::string S;
  do {
    S.insert(S.begin(), "0123456789abcdef"[static_cast<int>(V & 15)]);
    V >>= 4;
  } while (V != 0);
  return "0x" + S;
}

std::string Decimal(U128 V) {
  std::string S;
  for (; V != 0; V /= 10) S.insert(S.begin(), static_cast<char>('0' + static_cast<int>(V % 10)));
  return S;
}

// The number's limbs, for comparing numbers of any width.
std::vector<uint32_t> LimbList(const Nat& A) {
  const std::span<const uint32_t> L = Limbs(A);
  return {L.begin(), L.end()};
}

// A = A - 1 for A > 0.
void Decrement(Nat& A) {
  int I = 0;
  while (A.L[I] == 0) A.L[I++] = 0xFFFFFFFF;
  --A.L[I];
  Trim(A);
}

// A = B * C through Mul.
Nat Product(const Nat& B, const Nat& C) {
  Nat A;
  A.N = Mul(Limbs(B), Limbs(C), A.L.data());
  return A;
}

// Random numbers whose width is itself random, so that every limb count and every position of
// the top bit comes up.
class RandomBits {
 public:
  // A number of Bits random bits, the top one set (zero for Bits = 0).
  U128 Exact(int Bits) {
    if (Bits == 0) return 0;
    const U128 V = (U128{FGen()} << 64) | FGen();
    const U128 Top = U128{1} << (Bits - 1);
    return (V & (Top - 1)) | Top;
  }
  // A number of at most MaxBits bits.
  U128 UpTo(int MaxBits) { return Exact(Width(0, MaxBits)); }
  int Width(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(FGen); }
  uint32_t Limb() { return static_cast<uint32_t>(FGen()); }
  // A number of exactly N limbs.
  Nat Wide(int N) {
    Nat A;
    for (int I = 0; I < N; ++I) A.L[I] = Limb();
    A.L[N - 1] |= 1u << Width(0, 31);
    A.N = N;
    return A;
  }

 private:
  std::mt19937_64 FGen{20240611};
};

// The multiplication runs at compile time: (2^64 - 1)^2 = 2^128 - 2^65 + 1.
constexpr std::array<uint32_t, 4> kSquare = [] {
  const std::array<uint32_t, 2> F = {0xFFFFFFFF, 0xFFFFFFFF};
  std::array<uint32_t, 4> Out{};
  Mul(F, F, Out.data());
  return Out;
}();
static_assert(kSquare == std::array<uint32_t, 4>{1, 0, 0xFFFFFFFE, 0xFFFFFFFF});

TEST(Bignum, SetDropsLeadingZeroLimbs) {
  const struct {
    U128 Value;
    int Limbs;
  } Cases[] = {
      {0, 0},
      {1, 1},
      {0xFFFFFFFF, 1},
      {U128{1} << 32, 2},
      {U128{1} << 64, 3},
      {U128{1} << 96, 4},
      {kAllOnes, 4},
  };
  for (const auto& C : Cases) {
    const Nat A = FromU128(C.Value);
    EXPECT_EQ(A.N, C.Limbs) << Hex(C.Value);
    EXPECT_EQ(ToU128(A), C.Value) << Hex(C.Value);
  }
}

TEST(Bignum, MulMatches128BitArithmetic) {
  const struct {
    U128 A;
    U128 B;
  } Cases[] = {
      {0, 0},
      {0, kAllOnes},
      {kAllOnes, 0},
      {1, kAllOnes},
      {kAllOnes, 1},
      {0xFFFFFFFF, 0xFFFFFFFF},                           // a carry into the second limb
      {~uint64_t{0}, ~uint64_t{0}},                       // carries through every limb
      {(U128{1} << 96) - 1, 0xFFFFFFFF},                  // a carry out of the top limb
      {U128{1} << 64, U128{1} << 63},                     // zero limbs below the product
      {U128{0xFFFFFFFF} << 64 | 0xFFFFFFFF, 0xFFFFFFFF},  // a zero limb inside
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ToU128(Product(FromU128(C.A), FromU128(C.B))), C.A * C.B)
        << Hex(C.A) << " * " << Hex(C.B);
  }
  RandomBits R;
  for (int I = 0; I < kRounds; ++I) {
    const int WA = R.Width(0, 128);
    const U128 A = R.UpTo(WA);
    const U128 B = R.UpTo(128 - WA);
    EXPECT_EQ(ToU128(Product(FromU128(A), FromU128(B))), A * B) << Hex(A) << " * " << Hex(B);
  }
}

TEST(Bignum, MulTakesLeadingZeroLimbsAndTheSameFactorTwice) {
  const std::array<uint32_t, 4> A = {0xFFFFFFFF, 7, 0, 0};
  const std::array<uint32_t, 3> B = {2, 0, 0};
  std::array<uint32_t, 7> Out;
  Out.fill(0xAAAAAAAA);
  ASSERT_EQ(Mul(A, B, Out.data()), 2);
  EXPECT_EQ(Out, (std::array<uint32_t, 7>{0xFFFFFFFE, 15, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Mul(A, std::span<const uint32_t>(), Out.data()), 0);

  RandomBits R;
  for (int I = 0; I < kRounds; ++I) {
    const U128 V = R.UpTo(64);
    const Nat A2 = FromU128(V);
    EXPECT_EQ(ToU128(Product(A2, A2)), V * V) << Hex(V);
  }
}

TEST(Bignum, MulLimbMatches128BitArithmetic) {
  const struct {
    U128 A;
    uint32_t F;
  } Cases[] = {
      {0, 5},
      {1, 0xFFFFFFFF},
      {(U128{1} << 96) - 1, 0xFFFFFFFF},  // the carry makes a fourth limb
      {U128{1} << 64, 1},
  };
  for (const auto& C : Cases) {
    Nat A = FromU128(C.A);
    MulLimb(A, C.F);
    EXPECT_EQ(ToU128(A), C.A * C.F) << Hex(C.A) << " * " << C.F;
  }
  RandomBits R;
  for (int I = 0; I < kRounds; ++I) {
    const int WF = R.Width(1, 32);
    const auto F = static_cast<uint32_t>(R.Exact(WF));
    const U128 A = R.UpTo(128 - WF);
    Nat N = FromU128(A);
    MulLimb(N, F);
    EXPECT_EQ(ToU128(N), A * F) << Hex(A) << " * " << F;
  }
}

TEST(Bignum, ShiftsMatch128BitArithmetic) {
  const struct {
    U128 A;
    int Bits;
  } LeftCases[] = {
      {0, 100},                                      // zero stays zero whatever the shift
      {1, 0},           {1, 127}, {0xFFFFFFFF, 96},  // whole limbs only
      {0xFFFFFFFF, 33},                              // a part limb that spills into a new limb
      {kAllOnes, 0},
  };
  for (const auto& C : LeftCases) {
    Nat A = FromU128(C.A);
    ShiftLeft(A, C.Bits);
    EXPECT_EQ(ToU128(A), C.A << C.Bits) << Hex(C.A) << " << " << C.Bits;
  }
  const struct {
    U128 A;
    int Bits;
    U128 Want;
  } RightCases[] = {
      {kAllOnes, 0, kAllOnes},
      {kAllOnes, 127, 1},
      {kAllOnes, 128, 0},  // exactly the width
      {kAllOnes, 500, 0},
      {U128{1} << 64, 64, 1},
      {U128{1} << 64, 65, 0},
      {U128{0xFFFFFFFF} << 32, 33, 0x7FFFFFFF},  // the top limb empties
      {0, 3, 0},
  };
  for (const auto& C : RightCases) {
    Nat A = FromU128(C.A);
    ShiftRight(A, C.Bits);
    EXPECT_EQ(ToU128(A), C.Want) << Hex(C.A) << " >> " << C.Bits;
  }
  RandomBits R;
  for (int I = 0; I < kRounds; ++I) {
    const int W = R.Width(0, 128);
    const U128 V = R.Exact(W);
    const int Left = R.Width(0, 128 - W);
    const int Right = R.Width(0, 140);
    Nat A = FromU128(V);
    ShiftLeft(A, Left);
    EXPECT_EQ(ToU128(A), V << Left) << Hex(V) << " << " << Left;
    Nat B = FromU128(V);
    ShiftRight(B, Right);
    EXPECT_EQ(ToU128(B), Right >= 128 ? 0 : V >> Right) << Hex(V) << " >> " << Right;
  }
}

TEST(Bignum, DivLimbMatches128BitArithmetic) {
  const struct {
    U128 A;
    uint32_t D;
  } Cases[] = {
      {0, 7},
      {6, 7},
      {kAllOnes, 1},
      {kAllOnes, 0xFFFFFFFF},
      {U128{1} << 96, 0xFFFFFFFF},
      {(U128{1} << 64) - 1, 1u << 31},
  };
  for (const auto& C : Cases) {
    Nat A = FromU128(C.A);
    EXPECT_EQ(DivLimb(A, C.D), static_cast<uint32_t>(C.A % C.D)) << Hex(C.A) << " / " << C.D;
    EXPECT_EQ(ToU128(A), C.A / C.D) << Hex(C.A) << " / " << C.D;
  }
  RandomBits R;
  for (int I = 0; I < kRounds; ++I) {
    const U128 V = R.UpTo(128);
    const auto D = static_cast<uint32_t>(R.Exact(R.Width(1, 32)));
    Nat A = FromU128(V);
    EXPECT_EQ(DivLimb(A, D), static_cast<uint32_t>(V % D)) << Hex(V) << " / " << D;
    EXPECT_EQ(ToU128(A), V / D) << Hex(V) << " / " << D;
  }
}

TEST(Bignum, DivMatches128BitArithmetic) {
  const struct {
    U128 A;
    U128 B;
  } Cases[] = {
      {0, U128{1} << 32},
      {(U128{1} << 32) - 1, U128{1} << 32},  // fewer limbs than the divisor
      {(U128{1} << 64) - 1, U128{1} << 63},  // as many limbs, smaller
      {U128{1} << 63, U128{1} << 63},
      {kAllOnes, U128{1} << 32},
      {kAllOnes, kAllOnes},
      {kAllOnes - 1, kAllOnes},
      {kAllOnes, (U128{1} << 64) + 1},
      {kAllOnes, U128{0x80000000} << 32},  // a divisor that needs no normalising
      // A quotient limb estimate that the divisor's second limb lowers.
      {U128{0x80000000} << 64 | U128{0xFFFFFFFE} << 32, U128{0x80000000} << 32 | 0xFFFFFFFF},
      // One that is still one too large after that: the divisor is added back.
      {U128{0x7FFFFFFF} << 96 | U128{0x80000000} << 64, U128{0x80000000} << 64 | 1},
  };
  for (const auto& C : Cases) {
    Nat A = FromU128(C.A);
    Div(A, FromU128(C.B));
    EXPECT_EQ(ToU128(A), C.A / C.B) << Hex(C.A) << " / " << Hex(C.B);
  }
  RandomBits R;
  for (int I = 0; I < kRounds; ++I) {
    const U128 B = R.Exact(R.Width(33, 128));
    const U128 V = R.UpTo(128);
    Nat A = FromU128(V);
    Div(A, FromU128(B));
    EXPECT_EQ(ToU128(A), V / B) << Hex(V) << " / " << Hex(B);
  }
}

TEST(Bignum, WideProductsDivideBackAndShiftBack) {
  RandomBits R;
  for (int I = 0; I < 200; ++I) {
    Nat A = R.Wide(R.Width(2, 300));
    const Nat B = R.Wide(R.Width(2, 250));
    Nat P = Product(A, B);
    ASSERT_GE(P.N, A.N + B.N - 1);
    Nat Q = P;
    Div(Q, B);
    EXPECT_EQ(LimbList(Q), LimbList(A)) << A.N << " by " << B.N << " limbs";
    // One below a multiple of B: (A - 1) * B + (B - 1).
    Decrement(P);
    Decrement(A);
    Q = P;
    Div(Q, B);
    EXPECT_EQ(LimbList(Q), LimbList(A)) << A.N << " by " << B.N << " limbs, less one";

    const int Bits = R.Width(0, 32 * (kMaxLimbs - P.N - 1));
    const int Width = P.N * 32 - std::countl_zero(P.L[P.N - 1]);
    Nat S = P;
    ShiftLeft(S, Bits);
    EXPECT_EQ(S.N, (Width + Bits + 31) / 32) << Bits;
    ShiftRight(S, Bits);
    EXPECT_EQ(LimbList(S), LimbList(P)) << Bits;
  }
}

TEST(Bignum, PowersOfFiveMatch128BitArithmetic) {
  U128 Power = 1;  // 5^55 is the last power below 2^128
  for (int P = 0; P <= 55; ++P, Power *= 5) {
    Nat A = FromU128(1);
    MulPowerOfFive(A, P);
    EXPECT_EQ(ToU128(A), Power) << "5^" << P;
    Nat B = FromU128(kAllOnes);
    DivPowerOfFive(B, P);
    EXPECT_EQ(ToU128(B), kAllOnes / Power) << "5^" << P;
  }
}

TEST(Bignum, WidePowersOfFiveAgreeWithRepeatedLimbProducts) {
  const int Exponents[] = {14, 27, 100, 256, 1000, 4096, 5000, 7000};
  for (int P : Exponents) {
    // 5^P by single-limb factors 5^13 and 5: no table involved.
    Nat Want = FromU128(3);
    for (int I = 0; I < P / 13; ++I) MulLimb(Want, 1220703125);
    for (int I = 0; I < P % 13; ++I) MulLimb(Want, 5);
    Nat A = FromU128(3);
    MulPowerOfFive(A, P);
    EXPECT_EQ(LimbList(A), LimbList(Want)) << "3 * 5^" << P;
    Nat Plus = A;
    MulLimb(Plus, 7);
    DivPowerOfFive(Plus, P);
    EXPECT_EQ(ToU128(Plus), 21) << "21 * 5^" << P << " / 5^" << P;
  }
}

TEST(Bignum, ToDecimalMatches128BitArithmetic) {
  const U128 Cases[] = {
      0,
      1,
      9,
      999999999,
      1000000000,
      ~uint64_t{0},  // the widest number of two limbs
      U128{1} << 64,
      U128{10000000000000000000u} * 10u,
      kAllOnes,
  };
  for (U128 V : Cases) {
    Nat A = FromU128(V);
    EXPECT_EQ(ToDecimal(A), Decimal(V)) << Hex(V);
  }
  RandomBits R;
  for (int I = 0; I < kRounds; ++I) {
    const U128 V = R.UpTo(128);
    Nat A = FromU128(V);
    EXPECT_EQ(ToDecimal(A), Decimal(V)) << Hex(V);
  }
}

TEST(Bignum, ToDecimalWritesPowersOfTenAndTheLargestNumber) {
  for (int P : {1, 9, 19, 20, 255, 4951, 5000}) {
    Nat A = FromU128(1);
    MulPowerOfFive(A, P);
    ShiftLeft(A, P);
    EXPECT_EQ(ToDecimal(A), "1" + std::string(static_cast<std::size_t>(P), '0')) << "10^" << P;
  }
  // 2^17920 - 1: every limb full.
  Nat Max;
  Max.L.fill(0xFFFFFFFF);
  Max.N = kMaxLimbs;
  const std::string D = ToDecimal(Max);
  ASSERT_EQ(D.size(), 5395u);
  EXPECT_EQ(D.substr(0, 30), "286762460795887851123228281490");
  EXPECT_EQ(D.substr(D.size() - 30), "808604388039325504549291032575");
}

}  // namespace
}  // namespace qbl::detail
