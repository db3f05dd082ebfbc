// SPDX-License-Identifier: MIT
// strff and strffForcePlus: the fixed and exponent conversions, exact to the last digit.
//
// Both conversions compute D = floor(|x| * 10^P) exactly, with P chosen so that D holds one
// digit more than the text shows, and round on that last digit. The exact binary value thus
// decides every digit, and halves round away from zero (the C library rounds exact ties to
// even). D comes from 128-bit arithmetic where that is exact (the usual widths and magnitudes),
// else from big-integer arithmetic.
#include "qbl/stringl/format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "qbl/qblbase/pow10_table_internal.h"
#include "qbl/rtl/wideint_internal.h"
#include "qbl/stringl/bignum_internal.h"
#include "qbl/stringl/format_internal.h"

namespace qbl {
namespace {

static_assert(std::numeric_limits<Extended>::radix == 2 &&
                  std::numeric_limits<Extended>::digits <= 128 &&
                  std::numeric_limits<Extended>::max_exponent <= 16384 &&
                  std::numeric_limits<Extended>::min_exponent -
                          std::numeric_limits<Extended>::digits >=
                      -16500,
              "the big-integer capacity is sized for binary formats up to 128-bit quad");

// The widest field and the most decimals a conversion produces.
constexpr int kMaxField = 255;

using detail::TBinaryValue;

// floor(log2 |X|).
int FloorLog2(const TBinaryValue& B) {
  const int Bits = B.Hi != 0 ? 64 + std::bit_width(B.Hi) : std::bit_width(B.Lo);
  return B.E + Bits - 1;
}

// Digits = the decimal digits of floor(|X| * 10^P), padded with leading zeros to MinDigits,
// for -8192 < P < 8192.
void ScaledDigits(const TBinaryValue& X, int P, std::size_t MinDigits, std::string& Digits) {
  if (detail::ScaledDigitsFast(X, P, MinDigits, Digits)) return;
  detail::ScaledDigitsBig(X, P, Digits);
  if (Digits.size() < MinDigits) Digits.insert(0, MinDigits - Digits.size(), '0');
}

// Adds one unit in the last place of the digits [First, Last); true when the carry runs out of
// the first digit (all digits were 9 and are now 0).
bool RoundUp(char* First, char* Last) {
  while (Last != First) {
    --Last;
    if (*Last != '9') {
      ++*Last;
      return false;
    }
    *Last = '0';
  }
  return true;
}

// Writes the N decimal digits of Value (N at least its digit count; leading zeros fill) so that
// they end at Last; returns where they start. Eight digits at a time in 32-bit arithmetic, in
// pairs, so that the divisions of different groups overlap.
char* WriteDigitsBefore(char* Last, uint64_t Value, std::size_t N) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  constexpr uint32_t kEight = 100000000;
  const auto Pairs = [&Last](uint32_t Group, std::size_t Count) {
    for (; Count >= 2; Count -= 2, Group /= 100) {
      Last -= 2;
      std::memcpy(Last, kPairs + 2 * (Group % 100), 2);
    }
    if (Count == 1) *--Last = static_cast<char>('0' + Group);
  };
  for (; N > 8; N -= 8, Value /= kEight) Pairs(static_cast<uint32_t>(Value % kEight), 8);
  Pairs(static_cast<uint32_t>(Value), N);
  return Last;
}

// Out = Text right-aligned in a field of Width characters with blanks.
void Field(std::string_view Text, int Width, String& Out) {
  const std::size_t Pad = Width > 0 && static_cast<std::size_t>(Width) > Text.size()
                              ? static_cast<std::size_t>(Width) - Text.size()
                              : 0;
  Out.assign(Pad, u' ');
  Out.append(Text.begin(), Text.end());
}

std::string_view NonFiniteText(Extended X) {
  if (std::isnan(X)) return "NAN";
  return X < 0 ? "-INF" : "INF";
}

// Out = F(X, Width, Decimals) for a finite X and 0 <= Decimals <= kMaxField.
void FixedText(Extended X, int Width, int Decimals, String& Out) {
  // floor(|X| * 10^(Decimals + 1)): every digit shown and one that decides the rounding,
  // padded with zeros up to the integer digit "0".
  const auto D = static_cast<std::size_t>(Decimals);
  std::string Digits;
  if (X == 0) {
    Digits.assign(D + 2, '0');
  } else {
    ScaledDigits(detail::Decompose(X), Decimals + 1, D + 2, Digits);
  }
  const char Decider = Digits.back();
  Digits.pop_back();
  const bool Carry = Decider >= '5' && RoundUp(Digits.data(), Digits.data() + Digits.size());
  // A value that rounds to zero shows no sign.
  const bool Minus = X < 0 && (Carry || Digits.find_first_not_of('0') != std::string::npos);
  // [blanks] ["-"] ["1"] integer digits ["." decimals]
  const std::size_t Length = Minus + Carry + Digits.size() + (D > 0);
  const std::size_t Pad =
      static_cast<std::size_t>(Width) > Length ? static_cast<std::size_t>(Width) - Length : 0;
  Out.resize(Pad + Length);
  Char* P = Out.data();
  P = std::fill_n(P, Pad, u' ');
  if (Minus) *P++ = u'-';
  if (Carry) *P++ = u'1';
  const std::size_t Whole = Digits.size() - D;
  P = std::copy_n(Digits.data(), Whole, P);
  if (D > 0) {
    *P++ = u'.';
    std::copy_n(Digits.data() + Whole, D, P);
  }
}

// Out = S(X, Width) for a finite X and 10 <= Width <= kMaxField + 2.
void ScientificText(Extended X, int Width, String& Out) {
  const int K = Width - 9;  // decimals of the mantissa
  // K + 1 digits kept and one that decides the rounding (one more may follow, ignored).
  std::string Dg;
  int Exp10 = 0;
  if (X == 0) {
    Dg.assign(static_cast<std::size_t>(K) + 2, '0');
  } else {
    const TBinaryValue B = detail::Decompose(X);
    // A lower bound of floor(log10 |X|) that is off by at most one: 2^Log2 <= |X| < 2^(Log2+1).
    const int Log2 = FloorLog2(B);
    const int Estimate = detail::FloorLog10Pow2(Log2);
    ScaledDigits(B, K + 1 - Estimate, 0, Dg);
    Exp10 = Estimate + (static_cast<int>(Dg.size()) - (K + 2));
    if (Dg[static_cast<std::size_t>(K) + 1] >= '5' && RoundUp(Dg.data(), Dg.data() + K + 1)) {
      Dg[0] = '1';
      ++Exp10;
    }
  }

  Out.resize(static_cast<std::size_t>(Width));
  Char* P = Out.data();
  *P++ = X < 0 ? u'-' : u' ';
  *P++ = static_cast<Char>(Dg[0]);
  *P++ = u'.';
  P = std::copy_n(Dg.data() + 1, K, P);
  *P++ = u'E';
  *P++ = Exp10 < 0 ? u'-' : u'+';
  int Mag = std::abs(Exp10);
  for (int I = 3; I >= 0; --I) {
    P[I] = static_cast<Char>(u'0' + Mag % 10);
    Mag /= 10;
  }
}

// Out = the compact exponent form: S of width W + 2 with the two leading exponent digits
// dropped, or a row of "*" when they are not both zero.
void CompactText(Extended X, int Width, String& Out) {
  ScientificText(X, std::max(Width + 2, 10), Out);
  const std::size_t E = Out.size() - 6;  // the "E" before the sign and four digits
  const bool Fits = Out[E + 2] == u'0' && Out[E + 3] == u'0';
  Out.erase(E + 2, 2);
  if (!Fits) Out.assign(Out.size(), u'*');
}

// Turns the leading blanks into "0" and moves a "-" that follows them to the front.
void ZeroFill(String& T) {
  std::size_t I = 0;
  while (I < T.size() && T[I] == u' ') T[I++] = u'0';
  if (I < T.size() && T[I] == u'-') {
    T[I] = u'0';
    T[0] = u'-';
  }
}

}  // namespace

namespace detail {

TBinaryValue Decompose(Extended X) {
  TBinaryValue B{0, 0, 0};
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
  // The x87 format: a 64-bit mantissa with explicit integer bit, then sign and a 15-bit
  // exponent biased by 16383 (0 for denormals, which scale like exponent 1).
  std::array<unsigned char, sizeof(Extended)> Bytes;
  std::memcpy(Bytes.data(), &X, sizeof(Extended));
  uint16_t SignExp = 0;
  std::memcpy(&B.Lo, Bytes.data(), 8);
  std::memcpy(&SignExp, Bytes.data() + 8, 2);
  const int Biased = SignExp & 0x7FFF;
  B.E = (Biased == 0 ? 1 : Biased) - 16383 - 63;
#else
  // Any binary format of up to 128 mantissa bits: two exact 64-bit slices of the fraction.
  int E2 = 0;
  const Extended High = std::ldexp(std::frexp(std::fabs(X), &E2), 64);
  B.Hi = static_cast<uint64_t>(High);
  B.Lo = static_cast<uint64_t>(std::ldexp(High - static_cast<Extended>(B.Hi), 64));
  B.E = E2 - 128;
  if (B.Lo == 0) {
    B.Lo = B.Hi;
    B.Hi = 0;
    B.E += 64;
  }
#endif
  const int Zeros = std::countr_zero(B.Lo);
  if (Zeros > 0) {
    B.Lo = (B.Lo >> Zeros) | (B.Hi << (64 - Zeros));
    B.Hi >>= Zeros;
    B.E += Zeros;
  }
  return B;
}

void ScaledDigitsBig(const TBinaryValue& X, int P, std::string& Digits) {
  Nat D;
  Set(D, X.Hi, X.Lo);
  if (P > 0) MulPowerOfFive(D, P);
  const int Shift = X.E + P;
  if (Shift >= 0) {
    ShiftLeft(D, Shift);
  } else {
    ShiftRight(D, -Shift);
  }
  if (P < 0) DivPowerOfFive(D, -P);
  Digits = ToDecimal(D);
}

int FloorLog10Pow2(int E) {
  // log10(2) * 2^32, rounded up; exact over the whole range (the tests check every E).
  return static_cast<int>((int64_t{E} * 1292913987) >> 32);
}

bool ScaledDigitsFast(const TBinaryValue& X, int P, std::size_t MinDigits, std::string& Digits) {
  constexpr int kMaxPower = static_cast<int>(kPow5.size()) - 1;
  if (X.Hi != 0 || P > kMaxPower || P < -kMaxPower) return false;
  // floor(|X| * 10^P) = floor(Lo * 5^P * 2^(E + P)); with P < 0 the division by 5^-P comes
  // last, and the floors of the two divisions make one.
  UInt128 V = X.Lo;
  if (P > 0) V *= kPow5[static_cast<std::size_t>(P)];  // below 2^64 * 2^63
  const int Shift = X.E + P;
  if (Shift >= 0) {
    const auto High = static_cast<uint64_t>(V >> 64);
    const int Bits =
        High != 0 ? 128 - std::countl_zero(High) : 64 - std::countl_zero(static_cast<uint64_t>(V));
    if (Bits + Shift > 128) return false;
    V <<= Shift;
  } else {
    V = -Shift >= 128 ? 0 : V >> -Shift;
  }
  if (P < 0) {
    const uint64_t Divisor = kPow5[static_cast<std::size_t>(-P)];
    V = V >> 64 == 0 ? static_cast<uint64_t>(V) / Divisor : V / Divisor;
  }
  // The value as pieces of nineteen digits, least significant first, below the top piece.
  std::array<uint64_t, 3> Pieces{};
  std::size_t NPieces = 0;
  for (; V >> 64 != 0; V /= kPow10[19]) Pieces[NPieces++] = static_cast<uint64_t>(V % kPow10[19]);
  const auto Top = static_cast<uint64_t>(V);
  // Digits of Top: from the bit width, less one when it falls short of the power of ten.
  const auto Guess = static_cast<std::size_t>(std::bit_width(Top) * 1233 >> 12);
  const std::size_t TopDigits = Top == 0 ? 0 : Guess + (Top >= kPow10[Guess]);
  const std::size_t Count = TopDigits + 19 * NPieces;
  Digits.resize(std::max(Count, MinDigits));
  char* Last = Digits.data() + Digits.size();
  for (std::size_t I = 0; I < NPieces; ++I) Last = WriteDigitsBefore(Last, Pieces[I], 19);
  Last = WriteDigitsBefore(Last, Top, TopDigits);
  std::fill(Digits.data(), Last, '0');
  return true;
}

}  // namespace detail

String strff(Extended Value, int32_t Width, int32_t Decimals) {
  String T;
  strff(Value, Width, Decimals, T);
  return T;
}

void strff(Extended Value, int32_t Width, int32_t Decimals, String& Out) {
  const int W = static_cast<int>(std::min<int64_t>(std::llabs(int64_t{Width}), kMaxField));
  if (!std::isfinite(Value)) {
    const int FormWidth = Decimals >= 0 ? W : Decimals == -2 ? std::max(W, 8) : std::max(W, 10);
    Field(NonFiniteText(Value), FormWidth, Out);
    return;
  }
  if (Decimals == -2) {
    CompactText(Value, W, Out);
  } else if (Decimals >= 0) {
    FixedText(Value, W, std::min(Decimals, kMaxField), Out);
  } else {
    ScientificText(Value, std::max(W, 10), Out);
  }
  if (Width < 0) ZeroFill(Out);
}

String strffForcePlus(Extended Value, int32_t Width, int32_t Decimals) {
  String T = strff(Value, Width, Decimals);
  if (Value < 0 || std::isnan(Value)) return T;
  std::size_t I = 0;
  while (I + 1 < T.size() && T[I] == u' ') ++I;
  if (I > 0) {
    T[I - 1] = u'+';
  } else if (T.size() >= 2 && T[0] == u'0' && T[1] != u'.') {
    T[0] = u'+';
  } else {
    T.insert(T.begin(), u'+');
  }
  return T;
}

}  // namespace qbl
