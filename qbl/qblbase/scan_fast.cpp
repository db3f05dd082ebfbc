// SPDX-License-Identifier: MIT
// The fast path of ScanFPNum: numbers of at most 19 significant digits and a power of ten up to
// 10^+-54 are rounded to the extended type and then to double exactly as the plain path rounds
// them, without the text. The commonest forms (integers, and short mantissas over a power of
// ten) take double arithmetic where that is sure to agree; most others a 192-bit product with a
// wide power of five; the few left take exact extended operations, or two roundings where these
// cannot move the result across a rounding boundary of double.
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/rtl/wideint_internal.h"

namespace qbl::detail {
namespace {

// Significand bits of the extended type that the exactness argument needs: every mantissa below
// 10^19 and 5^27 (the odd part of 10^27) must be exact in it.
constexpr bool kExactProducts = std::numeric_limits<Extended>::digits >= 64;

// The most significant digits a 64-bit mantissa holds whatever they are.
constexpr int kMaxSignificant = 19;
// The widest power of ten that is exact in the extended type (5^27 < 2^63).
constexpr int kMaxExactPower = 27;
// Exponent values above this make the plain path drop digits; left to it.
constexpr int kExponentCut = 4200;

constexpr auto kPow10 = [] {
  std::array<uint64_t, kMaxSignificant + 1> T{};
  T[0] = 1;
  for (std::size_t I = 1; I < T.size(); ++I) T[I] = T[I - 1] * 10;
  return T;
}();

constexpr auto kExactPow10 = [] {
  std::array<Extended, kMaxExactPower + 1> T{};
  T[0] = 1;
  for (std::size_t I = 1; I < T.size(); ++I) T[I] = T[I - 1] * 10;
  return T;
}();

// The powers of ten and five that double holds exactly: 10^0 .. 10^22 (5^22 < 2^53).
constexpr int kMaxDoublePower = 22;
constexpr auto kDoublePow10 = [] {
  std::array<double, kMaxDoublePower + 1> T{};
  T[0] = 1;
  for (std::size_t I = 1; I < T.size(); ++I) T[I] = T[I - 1] * 10;
  return T;
}();
constexpr auto kPow5 = [] {
  std::array<uint64_t, kMaxDoublePower + 1> T{};
  T[0] = 1;
  for (std::size_t I = 1; I < T.size(); ++I) T[I] = T[I - 1] * 5;
  return T;
}();

bool IsDigit(Char C) {
  return static_cast<unsigned>(C - u'0') < 10;
}

bool IsSeparator(Char C, int32_t DecSepMode) {
  return (C == u'.' && (DecSepMode == 1 || DecSepMode == 3)) ||
         (C == u',' && (DecSepMode == 2 || DecSepMode == 3));
}

// The decimal mantissa of a number: its significant digits and how many of them (and of the
// zeros after the first of them) stand after the separator.
struct TMantissa {
  uint64_t Digits = 0;
  int Significant = 0;
  int64_t Fraction = 0;
};

// Reads a run of digits into M, counting them as fraction digits when InFraction; false when the
// mantissa outgrows 64 bits.
[[gnu::always_inline]] inline bool ReadDigits(const Char*& P, const Char* End, bool InFraction,
                                              TMantissa& M) {
  const Char* const Start = P;
  if (M.Significant == 0) {
    while (P < End && *P == u'0') ++P;  // leading zeros
  }
  const Char* const First = P;
  const int Room = kMaxSignificant - M.Significant;  // digits the mantissa can still take
  // Past Room digits the mantissa wraps; it is not used then.
  for (; P < End && IsDigit(*P); ++P) M.Digits = M.Digits * 10 + static_cast<unsigned>(*P - u'0');
  if (P - First > Room) return false;
  M.Significant += static_cast<int>(P - First);
  if (InFraction) M.Fraction += P - Start;
  return true;
}

// Whether the layout below holds: the x87 format, its 64-bit significand (explicit integer bit)
// in the first eight bytes.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
constexpr bool kX87Layout = true;
#else
constexpr bool kX87Layout = false;
#endif

// How close (in units of the extended type's last place) a value rounded twice may come to a
// midpoint between two doubles and still be sure to round to double as the exact value does.
// Two roundings leave a relative error below 2^-63: within 2 units of the exact value's last
// place, 4 of the rounded value's (its unit is smaller below a power of two); 16 is ample.
constexpr uint64_t kMidpointMargin = 16;

// True when V, within 2 units in its last place of a value X, is far enough from every midpoint
// between two doubles that X rounded to the extended type and then to double gives (double) V.
bool FarFromDoubleMidpoints(Extended V) {
  uint64_t Significand = 0;
  std::memcpy(&Significand, &V, sizeof Significand);
  const uint64_t Below = Significand & 0x7FF;  // the 11 bits that double drops
  return Below + kMidpointMargin < 0x400 || Below > 0x400 + kMidpointMargin;
}

// Digits * 10^Exp10 with one rounding per exact power of ten, for 27 < |Exp10| <= 54: false when
// the result could differ from rounding the exact value (rare), or outside that range.
bool TwoStepScale(uint64_t Digits, int64_t Exp10, double& Value) {
  if (!kX87Layout || Exp10 > 2 * kMaxExactPower || Exp10 < -2 * kMaxExactPower) return false;
  const auto Mantissa = static_cast<Extended>(Digits);
  const Extended Rest =
      kExactPow10[static_cast<std::size_t>((Exp10 < 0 ? -Exp10 : Exp10) - kMaxExactPower)];
  const Extended Big = kExactPow10[kMaxExactPower];
  const Extended V = Exp10 > 0 ? Mantissa * Big * Rest : Mantissa / Big / Rest;
  if (!FarFromDoubleMidpoints(V)) return false;
  Value = static_cast<double>(V);
  return true;
}

// Digits * 10^Exp10 rounded once to the extended type, when that is exact: false otherwise.
bool ExactScale(uint64_t Digits, int64_t Exp10, Extended& Value) {
  if (Exp10 > kMaxExactPower && Exp10 - kMaxExactPower <= kMaxSignificant) {
    // Moves the surplus power into the mantissa while that stays exact.
    const uint64_t Scale = kPow10[static_cast<std::size_t>(Exp10 - kMaxExactPower)];
    if (Digits > std::numeric_limits<uint64_t>::max() / Scale) return false;
    Digits *= Scale;
    Exp10 = kMaxExactPower;
  }
  if (Exp10 > kMaxExactPower || Exp10 < -kMaxExactPower) return false;
  const auto Mantissa = static_cast<Extended>(Digits);
  Value = Exp10 >= 0 ? Mantissa * kExactPow10[static_cast<std::size_t>(Exp10)]
                     : Mantissa / kExactPow10[static_cast<std::size_t>(-Exp10)];
  return true;
}

// Digits / 10^K in double arithmetic, for a mantissa and a power that double holds exactly: the
// division rounds the exact quotient X once, to double. Rounding X to the extended type first
// (as the plain path does) gives the same double unless it lands on a midpoint between two
// doubles, which needs X within half a unit of the extended type (2^-12 of the double's unit)
// of that midpoint: false when X comes within twice that, or the quotient is a power of two
// (where the midpoint below is nearer).
bool DoubleQuotient(uint64_t Digits, int64_t K, double& Value) {
  constexpr uint64_t kImplicitBit = uint64_t{1} << 52;
  if (K > kMaxDoublePower || Digits >= kImplicitBit * 2) return false;
  const double Q = static_cast<double>(Digits) / kDoublePow10[static_cast<std::size_t>(K)];
  // Q = Sig * 2^E exactly; X / 2^E = Digits * 2^S / 5^K.
  const auto Bits = std::bit_cast<uint64_t>(Q);
  const uint64_t Sig = (Bits & (kImplicitBit - 1)) | kImplicitBit;
  const int E = static_cast<int>(Bits >> 52) - 1075;
  const int64_t S = -(E + K);
  if (Sig == kImplicitBit || S < 0 || S > 127 - 53) return false;
  // R = (X - Q) / 2^E * 5^K, an integer with |R| <= 5^K / 2; the midpoints lie at +-5^K / 2.
  const uint64_t Pow5 = kPow5[static_cast<std::size_t>(K)];
  const UInt128 Scaled = static_cast<UInt128>(Digits) << S;
  const UInt128 Near = static_cast<UInt128>(Sig) * Pow5;
  const auto TwiceR = static_cast<uint64_t>(2 * (Scaled > Near ? Scaled - Near : Near - Scaled));
  const uint64_t Gap = Pow5 - TwiceR;  // 2 * distance to the midpoint, in units of 2^E / 5^K
  if ((static_cast<UInt128>(Gap) << 10) < Pow5) return false;
  Value = Q;
  return true;
}

// The powers of ten that the wide products below reach: 10^-54 .. 10^54 (5^54 < 2^126).
constexpr int kMaxWidePower = 54;

constexpr int BitLength(UInt128 V) {
  int Length = 0;
  for (; V != 0; V >>= 1) ++Length;
  return Length;
}

// 10^Exp10 for Exp10 = -kMaxWidePower .. kMaxWidePower, at index Exp10 + kMaxWidePower, as a
// 128-bit factor F with its top bit set and the power of two that makes its value. Upwards
// 10^N = F * 2^Shift exactly, with F = 5^N * 2^(128-L) (L the bit length of 5^N); downwards
// 10^-N = (F + e) * 2^Shift with 0 <= e < 1, F = floor(2^(127+L) / 5^N).
struct TWideFactor {
  UInt128 Factor;
  int Shift;
};
constexpr auto kWideFactors = [] {
  std::array<TWideFactor, 2 * kMaxWidePower + 1> T{};
  UInt128 Pow5 = 1;
  for (int N = 0; N <= kMaxWidePower; ++N, Pow5 *= 5) {
    const int L = BitLength(Pow5);
    T[kMaxWidePower + N] = {Pow5 << (128 - L), N - (128 - L)};
    // floor(2^(127+L) / 5^N) by long division: 2^I = Quotient * 5^N + Rest at every step.
    UInt128 Quotient = 0, Rest = 1;
    for (int I = 0; I < 127 + L; ++I) {
      Rest <<= 1;
      Quotient <<= 1;
      if (Rest >= Pow5) {
        Rest -= Pow5;
        Quotient |= 1;
      }
    }
    if (N > 0) T[kMaxWidePower - N] = {Quotient, -N - (127 + L)};
  }
  return T;
}();

// Digits * 10^Exp10 rounded to the extended type's 64-bit significand and then to double, both
// to nearest with ties to even as the plain path rounds, from the 192-bit product of the
// mantissa and a wide factor, for |Exp10| <= 54. A positive power is exact. A negative one's
// factor is short of the reciprocal by less than one unit, so the product may be short by up
// to 2^65 units of its last bit after normalising: false when that could reach the rounding
// bit, which also covers a quotient that is exact (5^-Exp10 dividing the mantissa). Otherwise
// the quotient has an endless binary expansion and lies on no midpoint, and its rounding bit
// decides. False also for a result outside the normal doubles.
bool WideScale(uint64_t Digits, int64_t Exp10, double& Value) {
  if (std::numeric_limits<Extended>::digits != 64) return false;  // it rounds as x87 does
  if (Exp10 > kMaxWidePower || Exp10 < -kMaxWidePower) return false;
  // The sign of the exponent comes as often as not in data: no branch on it below.
  const uint64_t Exact = Exp10 >= 0;
  const TWideFactor& F = kWideFactors[static_cast<std::size_t>(Exp10 + kMaxWidePower)];
  const int Lz = std::countl_zero(Digits);
  const uint64_t Norm = Digits << Lz;
  // Norm * Factor in [2^190, 2^192) as P2:P1:P0.
  const UInt128 Low = static_cast<UInt128>(Norm) * static_cast<uint64_t>(F.Factor);
  const UInt128 High =
      static_cast<UInt128>(Norm) * static_cast<uint64_t>(F.Factor >> 64) + (Low >> 64);
  uint64_t P2 = static_cast<uint64_t>(High >> 64);
  uint64_t P1 = static_cast<uint64_t>(High);
  uint64_t P0 = static_cast<uint64_t>(Low);
  // Normalised to bit 191 without a branch (its direction is a coin toss).
  const uint64_t Short = (P2 >> 63) ^ 1;  // 1 when the product stops below bit 191
  P2 = P2 << Short | ((P1 >> 63) & Short);
  P1 = P1 << Short | ((P0 >> 63) & Short);
  P0 <<= Short;
  // X = P2:P1:P0 * 2^(Shift - Lz - Short), and P2 is its 64-bit significand before rounding.
  int Exponent = F.Shift - Lz - static_cast<int>(Short) + 128;
  constexpr uint64_t kRoundBit = uint64_t{1} << 63;
  const uint64_t Below = P1 & (kRoundBit - 1);
  const uint64_t Round = P1 >> 63;
  if (((Exact ^ 1) & static_cast<uint64_t>(Below >= kRoundBit - 2)) != 0) return false;
  // Exact: to nearest, ties to even. Otherwise there is always something below the rounding bit.
  const uint64_t Sticky = static_cast<uint64_t>(Below != 0) | static_cast<uint64_t>(P0 != 0);
  const uint64_t Up = Round & (Sticky | (P2 & 1) | (Exact ^ 1));
  uint64_t Significand = P2 + Up;
  if (Significand == 0) {  // rounded up to 2^64
    Significand = kRoundBit;
    ++Exponent;
  }
  // The 64-bit significand to 53 bits, ties to even.
  uint64_t Mantissa = Significand >> 11;
  const uint64_t Dropped = Significand & 0x7FF;
  Mantissa +=
      static_cast<uint64_t>(Dropped > 0x400) | (static_cast<uint64_t>(Dropped == 0x400) & Mantissa);
  Exponent += 11;
  if (Mantissa == uint64_t{1} << 53) {
    Mantissa >>= 1;
    ++Exponent;
  }
  const int Biased = Exponent + 52 + 1023;
  if (Biased < 1 || Biased > 2046) return false;
  Value = std::bit_cast<double>(static_cast<uint64_t>(Biased) << 52 |
                                (Mantissa & ((uint64_t{1} << 52) - 1)));
  return true;
}

// Digits * 10^Exp10 as the plain path rounds it (to extended, then to double), where that is
// sure without the text: false otherwise.
//
// Integers and short decimals take double arithmetic, most other numbers the wide product. Those
// it leaves (exact quotients, and the very rare quotient next to a rounding boundary) go to the
// checked double division and the exact extended operations.
//
// An integer below 2^64 is exact in the extended type, so the plain path rounds it once, to
// double. So is the quotient of a mantissa below 2^53 by 10^K, K <= kShortDecimals: X - M, for
// a midpoint M = (2m + 1) 2^(e-1) between doubles in X's binade, is a multiple of 10^-K or of
// 2^(e-1) / 5^K; either is more than the extended type's half unit there (at most 2^(e-12))
// when 5^K < 2^11, so X never rounds onto a midpoint, and one double division gives the result.
constexpr int64_t kShortDecimals = 4;

bool Scale(uint64_t Digits, int64_t Exp10, double& Value) {
  if (Exp10 == 0) {
    Value = static_cast<double>(Digits);
    return true;
  }
  if (Exp10 < 0 && Exp10 >= -kShortDecimals && Digits < uint64_t{1} << 53) {
    Value = static_cast<double>(Digits) / kDoublePow10[static_cast<std::size_t>(-Exp10)];
    return true;
  }
  if (WideScale(Digits, Exp10, Value)) return true;
  if (Exp10 < 0 && DoubleQuotient(Digits, -Exp10, Value)) return true;
  Extended Exact = 0;
  if (ExactScale(Digits, Exp10, Exact)) {
    Value = static_cast<double>(Exact);
    return true;
  }
  return TwoStepScale(Digits, Exp10, Value);
}

}  // namespace

bool ScanFPNumFast(StringView Text, bool AllowExponent, int32_t DecSepMode, int32_t& Pos,
                   double& Value) {
  if (!kExactProducts || Pos < 1 || static_cast<std::size_t>(Pos) > Text.size()) return false;
  const Char* const Begin = Text.data();
  const Char* const End = Begin + Text.size();
  const Char* P = Begin + (Pos - 1);
  while (P < End && *P == u' ') ++P;
  if (P == End) return false;  // blanks up to the end break the number
  // Signs come as often one way as the other in data: no branches on them.
  const bool Negative = *P == u'-';
  P += static_cast<int>(Negative) | static_cast<int>(*P == u'+');

  TMantissa M;
  const Char* const MantissaStart = P;
  if (!ReadDigits(P, End, false, M)) return false;
  bool AnyDigit = P != MantissaStart;
  if (P < End && IsSeparator(*P, DecSepMode)) {
    const Char* const FractionStart = ++P;
    if (!ReadDigits(P, End, true, M)) return false;
    AnyDigit = AnyDigit || P != FractionStart;
    if (P < End && IsSeparator(*P, DecSepMode)) return false;  // a second separator
  }
  if (!AnyDigit) return false;

  int64_t Exponent = 0;
  if (AllowExponent && P < End && (*P == u'E' || *P == u'e')) {
    const Char* Q = P + 1;
    const bool ExpNegative = Q < End && *Q == u'-';
    Q += static_cast<int>(ExpNegative) | static_cast<int>(Q < End && *Q == u'+');
    if (Q == End || !IsDigit(*Q)) return false;  // a mark without digits: left to the plain path
    for (; Q < End && IsDigit(*Q); ++Q) {
      Exponent = Exponent * 10 + (*Q - u'0');
      if (Exponent > kExponentCut) return false;
    }
    Exponent = ExpNegative ? -Exponent : Exponent;
    P = Q;
  }
  // Whatever follows now (a blank, a sign, an exponent mark that is not allowed, any other
  // character or the end of the text) ends the number.
  double Magnitude = 0;
  if (M.Digits != 0 && !Scale(M.Digits, Exponent - M.Fraction, Magnitude)) return false;
  const uint64_t SignBit = static_cast<uint64_t>(Negative) << 63;
  Value = std::bit_cast<double>(std::bit_cast<uint64_t>(Magnitude) | SignBit);
  Pos = static_cast<int32_t>(P - Begin) + 1;
  return true;
}

}  // namespace qbl::detail
