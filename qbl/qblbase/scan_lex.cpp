// SPDX-License-Identifier: MIT
// The scalar lexer of ScanFPNum's fast path: the digits are read four at a time where four
// follow, the rest one by one.
#include <bit>
#include <cstring>

#include "qbl/qblbase/scan_lex_internal.h"

namespace qbl::detail {
namespace {

bool IsDigit(Char C) {
  return static_cast<unsigned>(C - u'0') < 10;
}

bool IsSeparator(Char C, int32_t DecSepMode) {
  return (C == u'.' && (DecSepMode == 1 || DecSepMode == 3)) ||
         (C == u',' && (DecSepMode == 2 || DecSepMode == 3));
}

// Four UTF-16 characters as one little-endian word, the first in the low 16 bits.
constexpr bool kSwarDigits = std::endian::native == std::endian::little;
constexpr uint64_t kLanes = 0x0001000100010001;

// The value of four decimal digits packed as by the word above; false when one of them is not a
// digit.
[[gnu::always_inline]] inline bool FourDigits(const Char* P, uint64_t& Value) {
  uint64_t Word = 0;
  std::memcpy(&Word, P, sizeof Word);
  // Every lane in 0x30..0x3F, and still below 0x40 after adding 6: "0".."9".
  constexpr uint64_t kHigh = 0xFFF0 * kLanes;
  constexpr uint64_t kDigitHigh = 0x30 * kLanes;
  if ((((Word & kHigh) ^ kDigitHigh) | (((Word + 6 * kLanes) & kHigh) ^ kDigitHigh)) != 0)
    return false;
  const uint64_t D = Word - 0x30 * kLanes;
  // Pairs in lanes 0 and 2 (10 d0 + d1, 10 d2 + d3), then the pairs joined in bits 32..63.
  const uint64_t Pairs = (D * 10 + (D >> 16)) & 0x0000FFFF0000FFFF;
  Value = (Pairs * (100 * (uint64_t{1} << 32) + 1)) >> 32 & 0xFFFF;
  return true;
}

// Reads a run of digits into N, as fraction digits when InFraction. Digits past the 19th
// significant one only count.
[[gnu::always_inline]] inline void ReadDigits(const Char*& P, const Char* End, bool InFraction,
                                              TLexedNumber& N) {
  const Char* const Start = P;
  if (N.Significant == 0) {
    while (P < End && *P == u'0') ++P;  // leading zeros
  }
  const Char* const First = P;
  const Char* const Stop =
      First + (End - First < kMaxSignificant - N.Significant ? End - First
                                                             : kMaxSignificant - N.Significant);
  if constexpr (kSwarDigits) {
    for (uint64_t Four = 0; Stop - P >= 4 && FourDigits(P, Four); P += 4)
      N.Digits = N.Digits * 10000 + Four;
  }
  for (; P < Stop && IsDigit(*P); ++P) N.Digits = N.Digits * 10 + static_cast<unsigned>(*P - u'0');
  N.Significant += static_cast<int>(P - First);
  if (InFraction) N.Exp10 -= P - Start;
  const Char* const Rest = P;
  for (; P < End && IsDigit(*P); ++P) N.Truncated = N.Truncated || *P != u'0';
  if (!InFraction) N.Exp10 += P - Rest;
}

}  // namespace

bool LexNumber(const Char* P, const Char* End, bool AllowExponent, int32_t DecSepMode,
               TLexedNumber& N) {
  N = TLexedNumber{};
  const Char* const MantissaStart = P;
  ReadDigits(P, End, false, N);
  bool AnyDigit = P != MantissaStart;
  if (P < End && IsSeparator(*P, DecSepMode)) {
    const Char* const FractionStart = ++P;
    ReadDigits(P, End, true, N);
    AnyDigit = AnyDigit || P != FractionStart;
    if (P < End && IsSeparator(*P, DecSepMode)) return false;  // a second separator
  }
  if (!AnyDigit) return false;

  if (AllowExponent && P < End && (*P == u'E' || *P == u'e')) {
    const Char* Q = P + 1;
    const bool ExpNegative = Q < End && *Q == u'-';
    Q += static_cast<int>(ExpNegative) | static_cast<int>(Q < End && *Q == u'+');
    if (Q == End || !IsDigit(*Q)) return false;  // a mark without digits
    int64_t Exponent = 0;
    for (; Q < End && IsDigit(*Q); ++Q) {
      const int64_t Next = Exponent * 10 + (*Q - u'0');
      if (Next <= kExponentCut)
        Exponent = Next;
      else
        break;
    }
    while (Q < End && IsDigit(*Q)) ++Q;
    N.Exp10 += ExpNegative ? -Exponent : Exponent;
    P = Q;
  }
  N.End = P;
  return true;
}

}  // namespace qbl::detail
