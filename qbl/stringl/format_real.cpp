// strff and strffForcePlus: the fixed and exponent conversions, exact to the last digit.
//
// Both conversions expand the binary value exactly in decimal and round that expansion, so no
// digit depends on the C library's rounding (which rounds exact ties to even).
#include "qbl/stringl/format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace qbl {
namespace {

static_assert(std::numeric_limits<Extended>::radix == 2 &&
                  std::numeric_limits<Extended>::digits <= 64,
              "the exact expansion holds an extended mantissa in 64 bits");

// The widest field and the most decimals a conversion produces.
constexpr int kMaxField = 255;

constexpr uint32_t kChunk = 1000000000;  // 10^9: nine decimal digits per step
constexpr int kChunkDigits = 9;

// 32-bit limbs enough for the integer part of the largest extended (below 2^16384) and for the
// fraction of the smallest (2^-16445, with up to 95 bits after alignment).
constexpr int kMaxLimbs = 520;
// Decimal digits of the largest extended integer part (2^16384 has 4933), in whole chunks.
constexpr int kMaxIntDigits = 4950;

// Writes M * 2^Shift (0 <= Shift < 32) into three 32-bit limbs, least significant first.
void PutShifted(uint64_t M, int Shift, uint32_t* Limbs) {
  const uint64_t Low = M << Shift;
  const uint64_t High = Shift == 0 ? 0 : M >> (64 - Shift);
  Limbs[0] = static_cast<uint32_t>(Low);
  Limbs[1] = static_cast<uint32_t>(Low >> 32);
  Limbs[2] = static_cast<uint32_t>(High);
}

// Writes the nine digits of Chunk, leading zeros included.
void PutChunk(uint32_t Chunk, char* Out) {
  for (int I = kChunkDigits - 1; I >= 0; --I) {
    Out[I] = static_cast<char>('0' + Chunk % 10);
    Chunk /= 10;
  }
}

// The exact decimal expansion of a finite, non-negative extended value: the integer digits are
// produced at once, the fraction digits on demand.
class Expansion {
 public:
  explicit Expansion(Extended Magnitude) {
    if (Magnitude == 0) return;
    int E2 = 0;
    const Extended Mantissa = std::frexp(Magnitude, &E2);
    uint64_t M = static_cast<uint64_t>(std::ldexp(Mantissa, 64));
    int E = E2 - 64;
    const int Zeros = std::countr_zero(M);
    M >>= Zeros;
    E += Zeros;
    // Magnitude = M * 2^E from here on.
    if (E >= 0) {
      if (E + std::bit_width(M) <= 64) {
        SetInteger(M << E);
      } else {
        SetBigInteger(M, E);
      }
    } else if (E > -64) {
      SetInteger(M >> -E);
      SetFraction(M & ((uint64_t{1} << -E) - 1), -E);
    } else {
      SetFraction(M, -E);
    }
  }

  // The integer digits without leading zeros; empty when the integer part is 0.
  std::string_view IntegerDigits() const {
    return {FInt.data() + FIntStart, static_cast<std::size_t>(FIntEnd - FIntStart)};
  }

  // Writes the next Count fraction digits (zeros once the fraction is exhausted).
  void FractionDigits(char* Out, int Count) {
    while (Count > 0) {
      if (FPendingPos == kChunkDigits) Refill();
      const int N = std::min(Count, kChunkDigits - FPendingPos);
      std::copy_n(FPending.data() + FPendingPos, N, Out);
      FPendingPos += N;
      Out += N;
      Count -= N;
    }
  }

  // Consumes the zeros that open the fraction and returns their number. Call only for a
  // non-zero value whose integer part is 0, so that a non-zero digit follows.
  int SkipFractionZeros() {
    int Count = 0;
    for (;;) {
      if (FPendingPos == kChunkDigits && Refill() == 0) {
        Count += kChunkDigits;
        FPendingPos = kChunkDigits;
        continue;
      }
      if (FPending[FPendingPos] != '0') return Count;
      ++FPendingPos;
      ++Count;
    }
  }

 private:
  void SetInteger(uint64_t V) {
    const auto R = std::to_chars(FInt.data(), FInt.data() + FInt.size(), V);
    FIntStart = 0;
    FIntEnd = static_cast<int>(R.ptr - FInt.data());
    if (V == 0) FIntEnd = 0;
  }

  // M * 2^E for an integer too large for 64 bits: repeated division by 10^9.
  void SetBigInteger(uint64_t M, int E) {
    std::array<uint32_t, kMaxLimbs> Big{};
    PutShifted(M, E % 32, Big.data() + E / 32);
    int N = E / 32 + 3;
    while (N > 0 && Big[N - 1] == 0) --N;

    std::array<uint32_t, kMaxIntDigits / kChunkDigits + 2> Chunks;
    int NChunks = 0;
    while (N > 0) {
      uint64_t Rem = 0;
      for (int I = N - 1; I >= 0; --I) {
        const uint64_t Cur = (Rem << 32) | Big[I];
        Big[I] = static_cast<uint32_t>(Cur / kChunk);
        Rem = Cur % kChunk;
      }
      Chunks[NChunks++] = static_cast<uint32_t>(Rem);
      while (N > 0 && Big[N - 1] == 0) --N;
    }
    // Right-align the digits in FInt, then drop the leading zeros of the top chunk.
    FIntEnd = NChunks * kChunkDigits;
    for (int I = 0; I < NChunks; ++I) {
      PutChunk(Chunks[I], FInt.data() + FIntEnd - (I + 1) * kChunkDigits);
    }
    FIntStart = 0;
    while (FInt[FIntStart] == '0') ++FIntStart;
  }

  // The fraction Bits / 2^S, stored as Bits * 2^(32L - S) / 2^(32L) in L limbs, so that each
  // multiplication by 10^9 carries the next nine digits out of the top limb.
  void SetFraction(uint64_t Bits, int S) {
    if (Bits == 0) return;
    FLimbs = (S + 31) / 32;
    PutShifted(Bits, 32 * FLimbs - S, FFrac.data());
    FLo = 0;
    FHi = std::min(3, FLimbs);
    Trim();
  }

  void Trim() {
    while (FLo < FHi && FFrac[FLo] == 0) ++FLo;
    while (FHi > FLo && FFrac[FHi - 1] == 0) --FHi;
  }

  // The next nine fraction digits as a number; limbs outside [FLo, FHi) are zero.
  uint32_t NextChunk() {
    if (FLo >= FHi) return 0;
    uint64_t Carry = 0;
    for (int I = FLo; I < FHi; ++I) {
      const uint64_t T = uint64_t{FFrac[I]} * kChunk + Carry;
      FFrac[I] = static_cast<uint32_t>(T);
      Carry = T >> 32;
    }
    uint32_t Digits = 0;
    if (FHi < FLimbs) {
      FFrac[FHi++] = static_cast<uint32_t>(Carry);
    } else {
      Digits = static_cast<uint32_t>(Carry);
    }
    Trim();
    return Digits;
  }

  // Loads the next chunk into the pending digits and returns it.
  uint32_t Refill() {
    const uint32_t Chunk = NextChunk();
    PutChunk(Chunk, FPending.data());
    FPendingPos = 0;
    return Chunk;
  }

  std::array<char, kMaxIntDigits> FInt;
  int FIntStart = 0;
  int FIntEnd = 0;
  std::array<uint32_t, kMaxLimbs> FFrac;
  int FLimbs = 0;
  int FLo = 0;
  int FHi = 0;
  std::array<char, kChunkDigits> FPending;
  int FPendingPos = kChunkDigits;
};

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
  Expansion E(std::fabs(X));
  const std::string_view Int = E.IntegerDigits();
  // Room for a sign, a carry digit, the integer digits, the point and the decimals plus one.
  std::array<char, kMaxIntDigits + kMaxField + 4> Buf;
  char* const Digits = Buf.data() + 2;
  int IntLen = 1;
  if (Int.empty()) {
    Digits[0] = '0';
  } else {
    IntLen = static_cast<int>(Int.size());
    std::copy(Int.begin(), Int.end(), Digits);
  }
  E.FractionDigits(Digits + IntLen, Decimals + 1);

  char* First = Digits;
  const int Len = IntLen + Decimals;
  if (Digits[Len] >= '5' && RoundUp(Digits, Digits + Len)) *--First = '1';
  char* const Last = Digits + Len;
  // A value that rounds to zero shows no sign.
  if (X < 0 && std::any_of(First, Last, [](char C) { return C != '0'; })) *--First = '-';
  if (Decimals > 0) {
    std::copy_backward(Last - Decimals, Last, Last + 1);
    Last[-Decimals] = '.';
    return Field(std::string_view(First, static_cast<std::size_t>(Last + 1 - First)), Width);
  }
  return Field(std::string_view(First, static_cast<std::size_t>(Last - First)), Width);
}

// S(X, Width) for a finite X and 10 <= Width <= kMaxField + 2.
String ScientificText(Extended X, int Width) {
  const int K = Width - 9;             // decimals of the mantissa
  std::array<char, kMaxField + 4> Dg;  // K + 1 digits kept and one that decides the rounding
  int Exp10 = 0;
  if (X == 0) {
    std::fill_n(Dg.data(), K + 2, '0');
  } else {
    Expansion E(std::fabs(X));
    const std::string_view Int = E.IntegerDigits();
    if (!Int.empty()) {
      Exp10 = static_cast<int>(Int.size()) - 1;
      const int FromInt = std::min<int>(static_cast<int>(Int.size()), K + 2);
      std::copy_n(Int.begin(), FromInt, Dg.data());
      E.FractionDigits(Dg.data() + FromInt, K + 2 - FromInt);
    } else {
      Exp10 = -(E.SkipFractionZeros() + 1);
      E.FractionDigits(Dg.data(), K + 2);
    }
    if (Dg[K + 1] >= '5' && RoundUp(Dg.data(), Dg.data() + K + 1)) {
      Dg[0] = '1';
      ++Exp10;
    }
  }

  std::array<char, kMaxField + 4> Text;
  char* P = Text.data();
  *P++ = X < 0 ? '-' : ' ';
  *P++ = Dg[0];
  *P++ = '.';
  P = std::copy_n(Dg.data() + 1, K, P);
  *P++ = 'E';
  *P++ = Exp10 < 0 ? '-' : '+';
  int Mag = std::abs(Exp10);
  for (int I = 3; I >= 0; --I) {
    P[I] = static_cast<char>('0' + Mag % 10);
    Mag /= 10;
  }
  P += 4;
  return Field(std::string_view(Text.data(), static_cast<std::size_t>(P - Text.data())), Width);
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
