// SPDX-License-Identifier: MIT
// ScanFPNum, and its fast path: well-formed numbers are rounded to the extended type and then to
// double exactly as the plain path rounds them, without the text. The commonest forms (integers,
// and short mantissas over a power of ten) take double arithmetic where that is sure to agree;
// the others a 192-bit product of the mantissa's first 19 significant digits with a 128-bit
// power of ten from a table over the whole range of double; the few that product cannot decide
// take exact extended operations, or two roundings where these cannot move the result across a
// rounding boundary of double, or go back to the plain path.
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

#include "qbl/qblbase/pow10_table_internal.h"
#include "qbl/qblbase/scan_internal.h"
#include "qbl/qblbase/scan_lex_internal.h"
#include "qbl/rtl/wideint_internal.h"
#include "qbl/univconst/univconst.h"

namespace qbl::detail {
namespace {

// Significand bits of the extended type that the exactness argument needs: every mantissa below
// 10^19 and 5^27 (the odd part of 10^27) must be exact in it.
constexpr bool kExactProducts = std::numeric_limits<Extended>::digits >= 64;

// The widest power of ten that is exact in the extended type (5^27 < 2^63).
constexpr int kMaxExactPower = 27;

constexpr auto kExactPow10 = ExactPowersOfTen<Extended, kMaxExactPower>();

// The powers of ten that double holds exactly: 10^0 .. 10^22 (5^22 < 2^53).
constexpr int kMaxDoublePower = 22;
constexpr auto kDoublePow10 = ExactPowersOfTen<double, kMaxDoublePower>();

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

// The greatest power of ten whose 128-bit factor holds 5^N exactly (5^55 < 2^128).
constexpr int kMaxExactFactor = 55;

// The bound the plain path clamps its results to, as the double it gives.
constexpr auto kClampedMax = static_cast<double>(uc_MaxDouble);

// The double nearest (ties to even) to the extended value Significand * 2^Exponent, with the
// significand's top bit set; false when it lies beyond the finite doubles.
bool ExtendedToDouble(uint64_t Significand, int Exponent, double& Value) {
  constexpr int kMinExponent = -1074;  // of the lowest bit of a subnormal double
  const int Biased = Exponent + 63 + 1023;
  if (Biased >= 1) {
    // A normal double: the 64-bit significand to 53 bits.
    uint64_t Mantissa = Significand >> 11;
    const uint64_t Dropped = Significand & 0x7FF;
    Mantissa += static_cast<uint64_t>(Dropped > 0x400) |
                (static_cast<uint64_t>(Dropped == 0x400) & Mantissa);
    // Rounding up to 2^53 carries into the exponent field, as it should.
    const uint64_t Bits = (static_cast<uint64_t>(Biased) << 52) + Mantissa - (uint64_t{1} << 52);
    if (Bits >= uint64_t{0x7FF} << 52) return false;
    Value = std::bit_cast<double>(Bits);
    return true;
  }
  // A subnormal double (or zero): the bits below 2^kMinExponent dropped, ties to even.
  const int Drop = kMinExponent - Exponent;  // at least 12 here
  if (Drop > 64) {
    Value = 0;  // below half the least subnormal
    return true;
  }
  const UInt128 Wide = Significand;
  const auto Mantissa = static_cast<uint64_t>(Wide >> Drop);
  const UInt128 Rest = Wide - (static_cast<UInt128>(Mantissa) << Drop);
  const UInt128 Half = UInt128{1} << (Drop - 1);
  const uint64_t Up =
      static_cast<uint64_t>(Rest > Half) | (static_cast<uint64_t>(Rest == Half) & Mantissa);
  // Rounding up to 2^52 gives the least normal double, as it should.
  Value = std::bit_cast<double>(Mantissa + Up);
  return true;
}

// Digits * 10^Exp10 rounded to the extended type's 64-bit significand and then to double, both
// to nearest with ties to even as the plain path rounds, from the 192-bit product of the
// mantissa and the 128-bit factor of 10^Exp10, then clamped to uc_MaxDouble as the plain path
// clamps. Where the factor is exact (0 <= Exp10 <= 55) so is the product. Elsewhere the factor
// is short of the power by less than one unit, so the product may be short by up to 2^65 units
// of its last bit after normalising: false when that could reach the rounding bit. Otherwise
// the value has bits below the extended type's significand (5^Exp10 has more than 64 bits, or
// 5^-Exp10 does not divide the mantissa, whose quotient has an endless binary expansion), so it
// lies on no midpoint, and its rounding bit decides; a quotient that is exact (5^-Exp10 divides
// the mantissa) always comes out next to the rounding bit, so it is refused as well.
bool WideScale(uint64_t Digits, int64_t Exp10, double& Value) {
  if (std::numeric_limits<Extended>::digits != 64) return false;  // it rounds as x87 does
  if (Exp10 < kFirstPow10Factor) {
    // Digits * 10^Exp10 < 10^19 * 10^-351, below half the least subnormal double.
    Value = 0;
    return true;
  }
  if (Exp10 > kLastPow10Factor) {
    Value = kClampedMax;  // at least 10^311
    return true;
  }
  // The sign of the exponent comes as often as not in data: no branch on it below.
  const uint64_t Exact = static_cast<uint64_t>(Exp10 >= 0 && Exp10 <= kMaxExactFactor);
  const TPow10Factor& F = kPow10Factors[static_cast<std::size_t>(Exp10 - kFirstPow10Factor)];
  const int Lz = std::countl_zero(Digits);
  const uint64_t Norm = Digits << Lz;
  // Norm * Factor in [2^190, 2^192) as P2:P1:P0.
  const UInt128 Low = static_cast<UInt128>(Norm) * F.Lo;
  const UInt128 High = static_cast<UInt128>(Norm) * F.Hi + (Low >> 64);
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
  if (!ExtendedToDouble(Significand, Exponent, Value) || Value > kClampedMax) Value = kClampedMax;
  return true;
}

// Digits * 10^Exp10 as the plain path rounds it (to extended, then to double), where that is
// sure without the text: false otherwise.
//
// Integers and short decimals take double arithmetic, most other numbers the wide product. Those
// it leaves (exact quotients, and the very rare quotient next to a rounding boundary) go to the
// checked double division and the exact extended operations.
//
// An integer below 2^64 (also a mantissa times a power of ten that stays below it) is exact in
// the extended type, so the plain path rounds it once, to double. So is the quotient of a mantissa
// below 2^53 by 10^K, K <= kShortDecimals: X - M, for a midpoint M = (2m + 1) 2^(e-1) between
// doubles in X's binade, is a multiple of 10^-K or of 2^(e-1) / 5^K; either is more than the
// extended type's half unit there (at most 2^(e-12)) when 5^K < 2^11, so X never rounds onto a
// midpoint, and one double division gives the result.
constexpr int64_t kShortDecimals = 4;

bool Scale(uint64_t Digits, int64_t Exp10, double& Value) {
  if (Exp10 == 0) {
    Value = static_cast<double>(Digits);
    return true;
  }
  uint64_t Whole = 0;
  if (Exp10 > 0 && Exp10 <= kMaxSignificant &&
      !__builtin_mul_overflow(Digits, kPow10[static_cast<std::size_t>(Exp10)], &Whole)) {
    Value = static_cast<double>(Whole);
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

  TLexedNumber M;
  if (!(HaveVectorLexer() && LexNumberVector(P, End, AllowExponent, DecSepMode, M)) &&
      !LexNumber(P, End, AllowExponent, DecSepMode, M))
    return false;
  // Whatever follows now (a blank, a sign, an exponent mark that is not allowed, any other
  // character or the end of the text) ends the number.
  double Magnitude = 0;
  if (M.Digits != 0) {
    if (!Scale(M.Digits, M.Exp10, Magnitude)) return false;
    // Dropped digits put the value between those of Digits and Digits + 1: where both give the
    // same double, so does every value between them (both roundings keep the order).
    double Above = 0;
    if (M.Truncated && !(Scale(M.Digits + 1, M.Exp10, Above) && Above == Magnitude)) return false;
  }
  const uint64_t SignBit = static_cast<uint64_t>(Negative) << 63;
  Value = std::bit_cast<double>(std::bit_cast<uint64_t>(Magnitude) | SignBit);
  Pos = static_cast<int32_t>(M.End - Begin) + 1;
  return true;
}

}  // namespace qbl::detail

namespace qbl {

double ScanFPNum(StringView Text, bool AllowExponent, int32_t DecSepMode, int32_t& Pos) {
  double Value = 0;
  if (detail::ScanFPNumFast(Text, AllowExponent, DecSepMode, Pos, Value)) return Value;
  return detail::ScanFPNumPlain(Text, AllowExponent, DecSepMode, Pos);
}

}  // namespace qbl
