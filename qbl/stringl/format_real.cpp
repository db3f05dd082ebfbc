// strff and strffForcePlus: the fixed and exponent conversions, exact to the last digit.
//
// Both conversions compute D = floor(|x| * 10^P) exactly in big-integer arithmetic, with P
// chosen so that D holds one digit more than the text shows, and round on that last digit. The
// exact binary value thus decides every digit, and halves round away from zero (the C library
// rounds exact ties to even).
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

#include "qbl/stringl/bignum_internal.h"
#include "qbl/univconst/univconst.h"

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

// The binary form of a finite, non-zero |X| = (Hi * 2^64 + Lo) * 2^E, with no trailing zero
// bits; Hi is 0 unless the mantissa is wider than 64 bits.
struct Binary {
  uint64_t Hi;
  uint64_t Lo;
  int E;
};

Binary Decompose(Extended X) {
  Binary B{0, 0, 0};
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

// floor(log2 |X|).
int FloorLog2(const Binary& B) {
  const int Bits = B.Hi != 0 ? 64 + std::bit_width(B.Hi) : std::bit_width(B.Lo);
  return B.E + Bits - 1;
}

// The decimal digits of floor(|X| * 10^P), without leading zeros (empty for zero), for
// -8192 < P < 8192.
std::string ScaledDigits(const Binary& X, int P) {
  detail::Nat D;
  detail::Set(D, X.Hi, X.Lo);
  if (P > 0) detail::MulPowerOfFive(D, P);
  const int Shift = X.E + P;
  if (Shift >= 0) {
    detail::ShiftLeft(D, Shift);
  } else {
    detail::ShiftRight(D, -Shift);
  }
  if (P < 0) detail::DivPowerOfFive(D, -P);
  return detail::ToDecimal(D);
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

// Text right-aligned in a field of Width characters with blanks.
String Field(std::string_view Text, int Width) {
  const std::size_t Pad = Width > 0 && static_cast<std::size_t>(Width) > Text.size()
                              ? static_cast<std::size_t>(Width) - Text.size()
                              : 0;
  String Out(Pad + Text.size(), u' ');
  std::copy(Text.begin(), Text.end(), Out.begin() + static_cast<std::ptrdiff_t>(Pad));
  return Out;
}

std::string_view NonFiniteText(Extended X) {
  if (std::isnan(X)) return "NAN";
  return X < 0 ? "-INF" : "INF";
}

// F(X, Width, Decimals) for a finite X and 0 <= Decimals <= kMaxField.
String FixedText(Extended X, int Width, int Decimals) {
  // floor(|X| * 10^(Decimals + 1)): every digit shown and one that decides the rounding,
  // padded with zeros up to the integer digit "0".
  std::string Digits = X == 0 ? std::string() : ScaledDigits(Decompose(X), Decimals + 1);
  const std::size_t MinLength = static_cast<std::size_t>(Decimals) + 2;
  if (Digits.size() < MinLength) Digits.insert(0, MinLength - Digits.size(), '0');
  const char Decider = Digits.back();
  Digits.pop_back();
  if (Decider >= '5' && RoundUp(Digits.data(), Digits.data() + Digits.size())) {
    Digits.insert(Digits.begin(), '1');
  }
  // A value that rounds to zero shows no sign.
  const bool Minus = X < 0 && Digits.find_first_not_of('0') != std::string::npos;
  if (Decimals > 0) Digits.insert(Digits.size() - static_cast<std::size_t>(Decimals), 1, '.');
  if (Minus) Digits.insert(Digits.begin(), '-');
  return Field(Digits, Width);
}

// S(X, Width) for a finite X and 10 <= Width <= kMaxField + 2.
String ScientificText(Extended X, int Width) {
  const int K = Width - 9;  // decimals of the mantissa
  // K + 1 digits kept and one that decides the rounding (one more may follow, ignored).
  std::string Dg;
  int Exp10 = 0;
  if (X == 0) {
    Dg.assign(static_cast<std::size_t>(K) + 2, '0');
  } else {
    const Binary B = Decompose(X);
    // A lower bound of floor(log10 |X|) that is off by at most one: 2^Log2 <= |X| < 2^(Log2+1).
    const int Log2 = FloorLog2(B);
    const int Estimate = static_cast<int>(std::floor(Log2 * static_cast<double>(uc_lg2)));
    Dg = ScaledDigits(B, K + 1 - Estimate);
    Exp10 = Estimate + (static_cast<int>(Dg.size()) - (K + 2));
    if (Dg[static_cast<std::size_t>(K) + 1] >= '5' && RoundUp(Dg.data(), Dg.data() + K + 1)) {
      Dg[0] = '1';
      ++Exp10;
    }
  }

  String Out(static_cast<std::size_t>(Width), u' ');
  if (X < 0) Out[0] = u'-';
  Out[1] = static_cast<Char>(Dg[0]);
  Out[2] = u'.';
  std::copy_n(Dg.begin() + 1, K, Out.begin() + 3);
  std::size_t At = static_cast<std::size_t>(K) + 3;
  Out[At++] = u'E';
  Out[At++] = Exp10 < 0 ? u'-' : u'+';
  int Mag = std::abs(Exp10);
  for (int I = 3; I >= 0; --I) {
    Out[At + static_cast<std::size_t>(I)] = static_cast<Char>(u'0' + Mag % 10);
    Mag /= 10;
  }
  return Out;
}

// The compact exponent form: S of width W + 2 with the two leading exponent digits dropped,
// or a row of "*" when they are not both zero.
String CompactText(Extended X, int Width) {
  String T = ScientificText(X, std::max(Width + 2, 10));
  const std::size_t E = T.find(u'E');
  if (E != String::npos && T.size() - E - 1 == 5) {
    const bool Fits = T[E + 2] == u'0' && T[E + 3] == u'0';
    T.erase(E + 2, 2);
    if (!Fits) T.assign(T.size(), u'*');
  }
  return T;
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

String strff(Extended Value, int32_t Width, int32_t Decimals) {
  const int W = static_cast<int>(std::min<int64_t>(std::llabs(int64_t{Width}), kMaxField));
  if (!std::isfinite(Value)) {
    const int FormWidth = Decimals >= 0 ? W : Decimals == -2 ? std::max(W, 8) : std::max(W, 10);
    return Field(NonFiniteText(Value), FormWidth);
  }
  String T;
  if (Decimals == -2) {
    T = CompactText(Value, W);
  } else if (Decimals >= 0) {
    T = FixedText(Value, W, std::min(Decimals, kMaxField));
  } else {
    T = ScientificText(Value, std::max(W, 10));
  }
  if (Width < 0) ZeroFill(T);
  return T;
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
