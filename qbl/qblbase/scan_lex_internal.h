// SPDX-License-Identifier: MIT
// Reading the parts of a decimal number from its text for ScanFPNum's fast path: the digits of
// the mantissa, where the separator stands, and the exponent, before any rounding is done.
//
// Two lexers give the same result: a scalar one that reads every number, and one that looks at
// up to 32 characters at once with vector compares and converts the digits in one go, on
// processors that have the instructions for it. The vector lexer leaves the rarer numbers (more
// than 19 significant digits, exponents of four digits or more, numbers longer than its window)
// to the scalar one.
#ifndef QBL_QBLBASE_SCAN_LEX_INTERNAL_H
#define QBL_QBLBASE_SCAN_LEX_INTERNAL_H

#include <cstdint>

#include "qbl/rtl/text.h"

namespace qbl::detail {

// The most significant digits a 64-bit mantissa holds whatever they are.
inline constexpr int kMaxSignificant = 19;
// The plain path keeps the digits of an exponent while its value stays at or below this.
inline constexpr int kExponentCut = 4200;

// A number's text split into the parts its value needs.
struct TLexedNumber {
  // The first 19 significant digits (leading zeros skipped, also those after the separator).
  uint64_t Digits = 0;
  // How many significant digits Digits holds.
  int Significant = 0;
  // The power of ten that scales Digits to the number's value: fraction digits count -1,
  // integer digits past the 19th count +1, and the exponent is added (cut as the plain path
  // cuts it: digits count while its value stays at or below 4200).
  int64_t Exp10 = 0;
  // A digit past the 19th significant one is not zero.
  bool Truncated = false;
  // The first character after the number.
  const Char* End = nullptr;
};

// Reads the number that starts at P (after its blanks and sign) and ends before End: digits,
// an optional separator ("." for DecSepMode 1 or 3, "," for 2 or 3) with fraction digits, and
// with AllowExponent an exponent mark "E"/"e", an optional sign and digits. False for a text
// that is not such a number: no digit in the mantissa, a second separator, or an exponent mark
// without digits. Whatever follows the number ends it.
bool LexNumber(const Char* P, const Char* End, bool AllowExponent, int32_t DecSepMode,
               TLexedNumber& N);

// Whether this processor runs LexNumberVector: set while the library is initialised (false
// before that, so that a number read by another library's initialisation takes LexNumber).
extern const bool VectorLexerAvailable;

inline bool HaveVectorLexer() noexcept {
  return VectorLexerAvailable;
}

// The same as LexNumber for the numbers it takes, from one look at up to 32 characters; false
// (N unspecified) for every other text, which LexNumber then reads. Only where
// HaveVectorLexer() is true.
bool LexNumberVector(const Char* P, const Char* End, bool AllowExponent, int32_t DecSepMode,
                     TLexedNumber& N);

}  // namespace qbl::detail

#endif  // QBL_QBLBASE_SCAN_LEX_INTERNAL_H
