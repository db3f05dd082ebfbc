// SPDX-License-Identifier: MIT
// The shared number scanners and the hexadecimal formatter that every qbl module uses.
//
// Internal to the library: the header is not installed and the functions are not exported from
// the shared library; the modules that declare this header reach them inside it, and the tool,
// tests, benchmarks and fuzzers through the static qbl_internal. Each exists once; modules call
// these and keep no copies.
//
// Positions are 1-based. A scanner starts at `Pos` and leaves `Pos` on the first character it
// did not take as part of the number (one past the last character when the number runs to the
// end of the text). A blank is U+0020 only; digits and hexadecimal letters are ASCII only.
// Nothing here raises: text without a number gives 0. A `Pos` outside the text (below 1 or past
// the end) reads no character: the scanners return 0 and leave `Pos` where it was.
#ifndef QBL_QBLBASE_SCAN_INTERNAL_H
#define QBL_QBLBASE_SCAN_INTERNAL_H

#include <cstdint>

#include "qbl/rtl/text.h"

namespace qbl {

// The low `Digits` hexadecimal digits of `Value`, upper case, with leading zeros. `Digits` is
// clamped to 1..8 first (0 gives one digit, 9 or more give eight). 0x12345678 with 4 digits
// gives "5678".
String IntToHexStr(uint32_t Value, uint8_t Digits);

// Reads a signed decimal integer at `Pos`: blanks before it are skipped (but a blank in the
// last position of the text is not), then one optional "+" or "-", then the digits "0".."9".
// Arithmetic is 32-bit and wraps silently ("2147483648" gives -2147483648). A sign without
// digits gives 0 with `Pos` after the sign; no digits at all gives 0 with `Pos` on the
// offending character; an empty text gives 0 with `Pos` unchanged.
int32_t ScanDecimal(StringView Text, int32_t& Pos);

// Reads a hexadecimal number at `Pos`: blanks are skipped as by `ScanDecimal`, then digits
// "0".."9", "A".."F" and "a".."f". A "$" is skipped only when it stands at position 1 of the
// text; anywhere else it ends the number. The 32 bits read come back as signed: "FFFFFFFF"
// gives -1, and more than eight digits keep only the low 32 bits.
int32_t ScanHexNum(StringView Text, int32_t& Pos);

// Reads a floating-point number at `Pos`: leading blanks, an optional sign, integer digits, an
// optional decimal separator with fraction digits, and (when `AllowExponent` is set) an
// exponent "E"/"e" with optional sign and digits. `DecSepMode` selects the decimal separator:
// 1 the point, 2 the comma, 3 either (the ordinals of dsDot, dsComma, dsBoth); any other value
// accepts none. A blank, sign or other character after the number ends it. A malformed number
// (a second separator, a blank between sign and digits, nothing but a sign or separator) gives
// 0 with `Pos` on the character that broke it. Exponent digits are kept only while their value
// stays at or below 4200 (the rest are read but dropped: 1E5000 reads as 1E500). An exponent
// mark with no digits after it is ignored ("2E" reads 2). The value is clamped to
// -uc_MaxDouble..+uc_MaxDouble; values too small for a double give 0.
double ScanFPNum(StringView Text, bool AllowExponent, int32_t DecSepMode, int32_t& Pos);

namespace detail {

// The two ways ScanFPNum reads a number, exposed so that tests can hold them against each other.

// The plain path: the number's text rounded to the extended type by the C library (in the "C"
// locale), then to double. Reads every number.
double ScanFPNumPlain(StringView Text, bool AllowExponent, int32_t DecSepMode, int32_t& Pos);

// The fast path: a well-formed number (its exponent cut as the plain path cuts it), rounded
// from its first 19 significant digits and a 128-bit power of ten (where digits past the 19th
// leave the result in doubt, from both ends of the interval they span). Gives what the plain
// path gives and returns true, or returns false with Pos and Value untouched for the rare value
// next to a rounding boundary that the product cannot decide, and for every other text
// (malformed numbers included).
bool ScanFPNumFast(StringView Text, bool AllowExponent, int32_t DecSepMode, int32_t& Pos,
                   double& Value);

}  // namespace detail
}  // namespace qbl

#endif  // QBL_QBLBASE_SCAN_INTERNAL_H
