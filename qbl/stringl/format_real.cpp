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
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "qbl/univconst/univconst.h"

namespace qbl {
namespace {

static_assert(std::numeric_limits<Extended>::radix == 2 &&
                  std::numeric_limits<Extended>::digits <= 128 &&
                  std::numeric_limits<Extended>::max_exponent <= 16384 &&
                  std::numeric_limits<Extended>::min_exponent -
                          std::numeric_limits<Extended>::digits >=
                      -16500,
              "the big-integer buffers are sized for binary formats up to 128-bit quad");

// The widest field and the most decimals a conversion produces.
constexpr int kMaxField = 255;

// 32-bit limbs enough for every D: the largest extended times 10^256 has 17 235 bits.
constexpr int kMaxLimbs = 560;
// Decimal digits of the largest D (5189), rounded up to whole chunks of nine.
constexpr int kMaxDigits = 5193;

constexpr uint32_t kChunk = 1000000000;  // 10^9: nine decimal digits per division
constexpr int kChunkDigits = 9;

// ---------------------------------------------------------------------------------------------
// Natural numbers of up to kMaxLimbs 32-bit limbs
// ---------------------------------------------------------------------------------------------

struct Nat {
  std::array<uint32_t, kMaxLimbs> L;  // least significant first; only [0, N) is defined
  int N = 0;                          // no leading zero limbs: N = 0 is the number 0
};

void Trim(Nat& A) {
  while (A.N > 0 && A.L[A.N - 1] == 0) --A.N;
}

// A = Hi * 2^64 + Lo.
void Set(Nat& A, uint64_t Hi, uint64_t Lo) {
  A.L[0] = static_cast<uint32_t>(Lo);
  A.L[1] = static_cast<uint32_t>(Lo >> 32);
  A.L[2] = static_cast<uint32_t>(Hi);
  A.L[3] = static_cast<uint32_t>(Hi >> 32);
  A.N = 4;
  Trim(A);
}

void MulLimb(Nat& A, uint32_t F) {
  uint64_t Carry = 0;
  for (int I = 0; I < A.N; ++I) {
    const uint64_t T = uint64_t{A.L[I]} * F + Carry;
    A.L[I] = static_cast<uint32_t>(T);
    Carry = T >> 32;
  }
  if (Carry != 0) A.L[A.N++] = static_cast<uint32_t>(Carry);
}

// Out = A * B (schoolbook); Out shares no storage with A or B.
void Mul(const uint32_t* A, int NA, const uint32_t* B, int NB, Nat& Out) {
  std::fill_n(Out.L.data(), NA + NB, 0);
  for (int I = 0; I < NA; ++I) {
    uint64_t Carry = 0;
    for (int J = 0; J < NB; ++J) {
      const uint64_t T = uint64_t{A[I]} * B[J] + Out.L[I + J] + Carry;
      Out.L[I + J] = static_cast<uint32_t>(T);
      Carry = T >> 32;
    }
    Out.L[I + NB] = static_cast<uint32_t>(Carry);
  }
  Out.N = NA + NB;
  Trim(Out);
}

void ShiftLeft(Nat& A, int Bits) {
  if (A.N == 0) return;
  const int Limbs = Bits / 32;
  const int Sh = Bits % 32;
  if (Sh != 0) {
    A.L[A.N] = 0;
    for (int I = A.N; I > 0; --I) A.L[I] = (A.L[I] << Sh) | (A.L[I - 1] >> (32 - Sh));
    A.L[0] <<= Sh;
    ++A.N;
  }
  std::copy_backward(A.L.data(), A.L.data() + A.N, A.L.data() + A.N + Limbs);
  std::fill_n(A.L.data(), Limbs, 0);
  A.N += Limbs;
  Trim(A);
}

// A = floor(A / 2^Bits).
void ShiftRight(Nat& A, int Bits) {
  const int Limbs = Bits / 32;
  const int Sh = Bits % 32;
  if (Limbs >= A.N) {
    A.N = 0;
    return;
  }
  std::copy(A.L.data() + Limbs, A.L.data() + A.N, A.L.data());
  A.N -= Limbs;
  if (Sh != 0) {
    for (int I = 0; I + 1 < A.N; ++I) A.L[I] = (A.L[I] >> Sh) | (A.L[I + 1] << (32 - Sh));
    A.L[A.N - 1] >>= Sh;
  }
  Trim(A);
}

// A = floor(A / D); returns the remainder.
uint32_t DivLimb(Nat& A, uint32_t D) {
  uint64_t Rem = 0;
  for (int I = A.N - 1; I >= 0; --I) {
    const uint64_t Cur = (Rem << 32) | A.L[I];
    A.L[I] = static_cast<uint32_t>(Cur / D);
    Rem = Cur % D;
  }
  Trim(A);
  return static_cast<uint32_t>(Rem);
}

// A = floor(A / B) for a B of two limbs or more: long division with normalised divisor, each
// quotient limb estimated from the top two limbs and corrected at most twice.
void Div(Nat& A, const Nat& B) {
  const int M = A.N;
  const int N = B.N;
  if (M < N) {
    A.N = 0;
    return;
  }
  const int S = std::countl_zero(B.L[N - 1]);
  const auto Hi = [S](uint32_t X) { return S == 0 ? 0u : X >> (32 - S); };
  std::array<uint32_t, kMaxLimbs> V;
  std::array<uint32_t, kMaxLimbs + 1> U;
  for (int I = N - 1; I > 0; --I) V[I] = (B.L[I] << S) | Hi(B.L[I - 1]);
  V[0] = B.L[0] << S;
  U[M] = Hi(A.L[M - 1]);
  for (int I = M - 1; I > 0; --I) U[I] = (A.L[I] << S) | Hi(A.L[I - 1]);
  U[0] = A.L[0] << S;

  constexpr uint64_t Base = uint64_t{1} << 32;
  for (int J = M - N; J >= 0; --J) {
    const uint64_t Top = (uint64_t{U[J + N]} << 32) | U[J + N - 1];
    uint64_t QHat = Top / V[N - 1];
    uint64_t RHat = Top % V[N - 1];
    while (QHat >= Base || QHat * V[N - 2] > ((RHat << 32) | U[J + N - 2])) {
      --QHat;
      RHat += V[N - 1];
      if (RHat >= Base) break;
    }
    // U[J .. J+N] -= QHat * V.
    int64_t Borrow = 0;
    uint64_t Carry = 0;
    for (int I = 0; I < N; ++I) {
      const uint64_t P = QHat * V[I] + Carry;
      Carry = P >> 32;
      const int64_t T = int64_t{U[I + J]} - Borrow - static_cast<int64_t>(P & 0xFFFFFFFFu);
      U[I + J] = static_cast<uint32_t>(T);
      Borrow = T < 0 ? 1 : 0;
    }
    const int64_t T = int64_t{U[J + N]} - Borrow - static_cast<int64_t>(Carry);
    U[J + N] = static_cast<uint32_t>(T);
    if (T < 0) {  // QHat was one too large: add V back
      --QHat;
      uint64_t C = 0;
      for (int I = 0; I < N; ++I) {
        const uint64_t Sum = uint64_t{U[I + J]} + V[I] + C;
        U[I + J] = static_cast<uint32_t>(Sum);
        C = Sum >> 32;
      }
      U[J + N] += static_cast<uint32_t>(C);
    }
    A.L[J] = static_cast<uint32_t>(QHat);
  }
  A.N = M - N + 1;
  Trim(A);
}

// ---------------------------------------------------------------------------------------------
// Powers of five
// ---------------------------------------------------------------------------------------------

// 5^(2^I) for I = 0 .. 12, enough for every exponent below 8192; entry I is
// Limbs[Start[I] .. Start[I + 1]).
constexpr int kFivePowerCount = 13;

template <int Capacity>
struct PackedPowers {
  std::array<uint32_t, Capacity> Limbs{};
  std::array<int, kFivePowerCount + 1> Start{};
};

// Squares its way up from 5 at compile time; Capacity may be too small to hold the limbs, in
// which case only Start is meaningful (used to size the real table).
template <int Capacity>
constexpr PackedPowers<Capacity> BuildFivePowers() {
  PackedPowers<Capacity> T;
  std::array<uint32_t, 300> Cur{};
  Cur[0] = 5;
  int N = 1;
  int At = 0;
  for (int I = 0; I < kFivePowerCount; ++I) {
    T.Start[I] = At;
    for (int J = 0; J < N; ++J, ++At) {
      if (At < Capacity) T.Limbs[At] = Cur[J];
    }
    if (I + 1 == kFivePowerCount) break;
    std::array<uint32_t, 300> Sq{};
    for (int A = 0; A < N; ++A) {
      uint64_t Carry = 0;
      for (int B = 0; B < N; ++B) {
        const uint64_t P = uint64_t{Cur[A]} * Cur[B] + Sq[A + B] + Carry;
        Sq[A + B] = static_cast<uint32_t>(P);
        Carry = P >> 32;
      }
      Sq[A + N] = static_cast<uint32_t>(Carry);
    }
    N *= 2;
    while (Sq[N - 1] == 0) --N;
    Cur = Sq;
  }
  T.Start[kFivePowerCount] = At;
  return T;
}

constexpr int kFivePowerLimbs = BuildFivePowers<1>().Start[kFivePowerCount];
constexpr PackedPowers<kFivePowerLimbs> kFivePowers = BuildFivePowers<kFivePowerLimbs>();

// 5^0 .. 5^13, the powers that fit one limb.
constexpr std::array<uint32_t, 14> kSmallFivePowers = {
    1,     5,      25,      125,     625,      3125,      15625,
    78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};

// A = A * 5^P for 0 <= P < 8192.
void MulPowerOfFive(Nat& A, int P) {
  if (P < static_cast<int>(kSmallFivePowers.size())) {
    MulLimb(A, kSmallFivePowers[static_cast<std::size_t>(P)]);
    return;
  }
  Nat Product;
  for (int I = 0; P != 0; ++I, P >>= 1) {
    if ((P & 1) == 0) continue;
    const uint32_t* F = kFivePowers.Limbs.data() + kFivePowers.Start[I];
    const int NF = kFivePowers.Start[I + 1] - kFivePowers.Start[I];
    Mul(A.L.data(), A.N, F, NF, Product);
    std::copy_n(Product.L.data(), Product.N, A.L.data());
    A.N = Product.N;
  }
}

// A = floor(A / 5^P) for 0 <= P < 8192.
void DivPowerOfFive(Nat& A, int P) {
  if (P < static_cast<int>(kSmallFivePowers.size())) {
    DivLimb(A, kSmallFivePowers[static_cast<std::size_t>(P)]);
    return;
  }
  Nat Divisor;
  Set(Divisor, 0, 1);
  MulPowerOfFive(Divisor, P);
  Div(A, Divisor);
}

// ---------------------------------------------------------------------------------------------
// Decimal digits
// ---------------------------------------------------------------------------------------------

// The decimal digits of D (destroyed), without leading zeros; empty for D = 0.
std::string ToDecimal(Nat& D) {
  std::array<uint32_t, kMaxDigits / kChunkDigits> Chunks;
  std::size_t NChunks = 0;
  while (D.N > 2) Chunks[NChunks++] = DivLimb(D, kChunk);
  const uint64_t Top = D.N == 0 ? 0 : D.N == 1 ? D.L[0] : (uint64_t{D.L[1]} << 32) | D.L[0];
  std::array<char, 20> TopDigits;
  const char* TopEnd = TopDigits.data();
  if (Top != 0) TopEnd = std::to_chars(TopDigits.data(), TopDigits.data() + 20, Top).ptr;
  std::string Out(TopDigits.data(), static_cast<std::size_t>(TopEnd - TopDigits.data()));
  std::size_t At = Out.size();
  Out.resize(At + NChunks * kChunkDigits);
  while (NChunks > 0) {
    uint32_t C = Chunks[--NChunks];
    for (int I = kChunkDigits - 1; I >= 0; --I) {
      Out[At + static_cast<std::size_t>(I)] = static_cast<char>('0' + C % 10);
      C /= 10;
    }
    At += kChunkDigits;
  }
  return Out;
}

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
  return ToDecimal(D);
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
