// SPDX-License-Identifier: MIT
// The exact scaling behind the digits of strff, exposed so that tests can hold its 128-bit fast
// path against the big-integer one.
#ifndef QBL_STRINGL_FORMAT_INTERNAL_H
#define QBL_STRINGL_FORMAT_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "qbl/rtl/text.h"

namespace qbl::detail {

// A finite, non-zero |X| as (Hi * 2^64 + Lo) * 2^E, with no trailing zero bits; Hi is 0 unless
// the mantissa of the extended type is wider than 64 bits.
struct TBinaryValue {
  uint64_t Hi;
  uint64_t Lo;
  int E;
};

// The binary form of a finite, non-zero X.
TBinaryValue Decompose(Extended X);

// floor(E * log10(2)) for -16500 <= E <= 16500, the range of the extended type's binary
// exponents; the same as floor(E * (double) uc_lg2) there.
int FloorLog10Pow2(int E);

// Digits = the decimal digits of floor(|X| * 10^P), without leading zeros (empty for zero),
// for -8192 < P < 8192, in big-integer arithmetic.
void ScaledDigitsBig(const TBinaryValue& X, int P, std::string& Digits);

// The same in 128-bit arithmetic, padded with leading zeros to MinDigits: exact when the
// mantissa has at most 64 bits, |P| is at most 27 (5^27 < 2^63) and the scaled value stays below
// 2^128; false, with Digits untouched, when that does not hold.
bool ScaledDigitsFast(const TBinaryValue& X, int P, std::size_t MinDigits, std::string& Digits);

}  // namespace qbl::detail

#endif  // QBL_STRINGL_FORMAT_INTERNAL_H
