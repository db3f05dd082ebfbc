// SPDX-License-Identifier: MIT
// The vector lexer of ScanFPNum's fast path (x86-64 with AVX-512 BW, VL and VBMI2): up to 32
// characters are loaded at once (a masked load, which never touches memory past the text), the
// digits, separators and the end of the number are found with compares on all of them, and the
// significant digits are gathered and converted with a few multiply-adds instead of a loop
// whose length changes from number to number.
#include "qbl/qblbase/scan_lex_internal.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QBL_HAVE_VECTOR_LEXER 1
#endif

namespace qbl::detail {

#if defined(QBL_HAVE_VECTOR_LEXER)
namespace {

#define QBL_LEX_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi,bmi2")))

constexpr uint32_t kWindow = 32;
// Exponents of up to three digits stay below the plain path's cut of 4200.
constexpr uint32_t kMaxExponentDigits = 3;
// The significant digits are aligned to end at this lane: three groups of eight.
constexpr uint32_t kDigitLanes = 24;

// The number of lanes from lane From on (From <= 32) up to the first one not in Mask.
QBL_LEX_TARGET inline uint32_t RunFrom(uint32_t Mask, uint32_t From) {
  return static_cast<uint32_t>(_tzcnt_u64(~(uint64_t{Mask} >> From)));
}

// The value of the digits (0..9 in 16-bit lanes) in lanes 0..23, lane 23 the last one.
QBL_LEX_TARGET inline uint64_t DigitsValue(__m512i Digits) {
  const __m256i Bytes = _mm512_maskz_cvtepi16_epi8(~__mmask32{0}, Digits);
  // Pairs (10 a + b), fours (100 p + q), eights (10000 f + g): each a sum of two products.
  const __m256i Pairs = _mm256_maddubs_epi16(Bytes, _mm256_set1_epi16(0x010A));
  const __m256i Fours = _mm256_madd_epi16(Pairs, _mm256_set1_epi32(0x00010064));
  const __m256i Packed = _mm256_packus_epi32(Fours, Fours);
  const __m256i Eights = _mm256_madd_epi16(Packed, _mm256_set1_epi32(0x00012710));
  // Lanes 0..7 and 8..15 in the low half, 16..23 first in the high half.
  const auto Low = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm256_castsi256_si128(Eights)));
  const auto High = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm256_extracti128_si256(Eights, 1)));
  return (Low & 0xFFFFFFFF) * 10000000000000000 + (Low >> 32) * 100000000 + High;
}

}  // namespace

const bool VectorLexerAvailable = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
}();

QBL_LEX_TARGET bool LexNumberVector(const Char* P, const Char* End, bool AllowExponent,
                                    int32_t DecSepMode, TLexedNumber& N) {
  const std::ptrdiff_t Left = End - P;
  const uint32_t Avail = Left < kWindow ? static_cast<uint32_t>(Left) : kWindow;
  // Lanes past the text read as 0, which is neither digit nor separator nor exponent mark.
  const __m512i Text = _mm512_maskz_loadu_epi16(_bzhi_u32(~0U, Avail), P);
  const __m512i Values = _mm512_sub_epi16(Text, _mm512_set1_epi16(u'0'));
  const uint32_t Digit = _mm512_cmple_epu16_mask(Values, _mm512_set1_epi16(9));
  uint32_t Separator = 0;
  if (DecSepMode == 1 || DecSepMode == 3)
    Separator |= _mm512_cmpeq_epi16_mask(Text, _mm512_set1_epi16(u'.'));
  if (DecSepMode == 2 || DecSepMode == 3)
    Separator |= _mm512_cmpeq_epi16_mask(Text, _mm512_set1_epi16(u','));

  // The mantissa: lanes [0, Length), the separator (if any) at lane IntegerDigits.
  const uint32_t IntegerDigits = RunFrom(Digit, 0);
  uint32_t FractionDigits = 0;
  uint32_t Length = IntegerDigits;
  if (IntegerDigits < kWindow && (Separator >> IntegerDigits & 1) != 0) {
    FractionDigits = RunFrom(Digit, IntegerDigits + 1);
    Length = IntegerDigits + 1 + FractionDigits;
    // A second separator is malformed; LexNumber says so.
    if (Length < kWindow && (Separator >> Length & 1) != 0) return false;
  }
  // A number that may go on past the window, or one without digits, is LexNumber's.
  if (Length >= kWindow || IntegerDigits + FractionDigits == 0) return false;

  // The significant digits: from the first that is not zero to the end of the mantissa.
  const uint32_t InMantissa = _bzhi_u32(Digit, Length);
  const uint32_t NonZero =
      _mm512_mask_cmpneq_epi16_mask(InMantissa, Values, _mm512_setzero_si512());
  const uint32_t Significant = InMantissa & ~(_blsmsk_u32(NonZero) >> 1);
  const auto Count = static_cast<uint32_t>(__builtin_popcount(Significant));
  if (NonZero == 0) {
    N.Digits = 0;
    N.Significant = 0;
  } else {
    if (Count > kMaxSignificant) return false;
    // Gathered into lanes 0..Count-1, then moved to end at lane 23.
    const __m512i Packed = _mm512_maskz_compress_epi16(Significant, Values);
    const __m512i Aligned =
        _mm512_maskz_expand_epi16(_bzhi_u32(~0U, Count) << (kDigitLanes - Count), Packed);
    N.Digits = DigitsValue(Aligned);
    N.Significant = static_cast<int>(Count);
  }
  N.Exp10 = -static_cast<int64_t>(FractionDigits);
  N.Truncated = false;

  uint32_t Stop = Length;
  if (AllowExponent && Stop < Avail && (P[Stop] == u'E' || P[Stop] == u'e')) {
    // Exponent signs come as often one way as the other: no branches on them.
    uint32_t Q = Stop + 1;
    const uint64_t Minus = _mm512_cmpeq_epi16_mask(Text, _mm512_set1_epi16(u'-'));
    const uint64_t Plus = _mm512_cmpeq_epi16_mask(Text, _mm512_set1_epi16(u'+'));
    const auto ExpNegative = static_cast<uint32_t>(Minus >> Q & 1);  // Q <= 32
    Q += static_cast<uint32_t>((Minus | Plus) >> Q & 1);
    const uint32_t ExpDigits = RunFrom(Digit, Q);
    // A mark without digits, an exponent that may reach the cut or go on past the window.
    if (ExpDigits == 0 || ExpDigits > kMaxExponentDigits || Q + ExpDigits >= kWindow) return false;
    // Its last digit, and the two characters before it: inside the text, as the mantissa
    // takes at least one character before the mark.
    const Char* const Units = P + Q + ExpDigits - 1;
    const int64_t Exponent = (Units[0] - u'0') + (ExpDigits >= 2 ? 10 * (Units[-1] - u'0') : 0) +
                             (ExpDigits >= 3 ? 100 * (Units[-2] - u'0') : 0);
    N.Exp10 += ExpNegative != 0 ? -Exponent : Exponent;
    Stop = Q + ExpDigits;
  }
  N.End = P + Stop;
  return true;
}

#else

const bool VectorLexerAvailable = false;

bool LexNumberVector(const Char*, const Char*, bool, int32_t, TLexedNumber&) {
  return false;
}

#endif

}  // namespace qbl::detail
