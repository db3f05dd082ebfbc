// SPDX-License-Identifier: MIT
// Number and value formatting (part of stringl.h).
//
// Turns numbers, Booleans and durations into the short texts shown in tables, axis labels and
// reports. All functions are pure, keep no state, raise nothing and may be called from any
// thread at once.
//
// Two base conversions underlie the number formats. Both round the exact binary value of the
// number (not a shortened decimal copy of it) and round halves away from zero, so 2.5 becomes
// "3" and 0.125 at two decimals becomes "0.13". Digits are exact however many are asked for.
//
//   Fixed form, F(x, w, d): "-" for a negative value, the integer digits ("0" when none), and,
//   when d > 0, "." and exactly d digits; no grouping, the separator is always ".". The text is
//   right-aligned in w characters with blanks; a longer text is never cut. A negative value that
//   rounds to zero loses its "-" ("0.00", not "-0.00").
//
//   Exponent form, S(x, w): a sign position ("-" or a blank), one digit, ".", max(w, 10) - 9
//   digits, "E", the exponent sign and four exponent digits; exactly max(w, 10) characters.
//   A rounding carry moves into the exponent: 9.996 at two decimals gives " 1.00E+0001".
//
//   Compact form (Decimals = -2 in strff): as S, with two exponent digits; max(w, 8) characters
//   with max(w - 7, 1) decimals. An exponent of magnitude 100 or more fills the whole field with
//   "*".
//
// Widths and decimal counts above 255 count as 255. Values that are not numbers or are infinite
// are shown as "NAN", "INF" or "-INF", right-aligned with blanks in the width the number's form
// would have had; zero fill never applies to them.
//
// Thread safety: safe from several threads.
#ifndef QBL_STRINGL_FORMAT_H
#define QBL_STRINGL_FORMAT_H

#include <cstdint>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Formats Value in a field of |Width| characters:
//   Decimals >= 0   the fixed form with Decimals decimals;
//   Decimals = -2   the compact exponent form;
//   other Decimals  the exponent form with four exponent digits.
// A negative Width asks for zero fill: the leading blanks, the blank sign position of the
// exponent forms included, become "0", and a "-" moves to the front.
//   strff(3.14159, 8, 2)   == "    3.14"
//   strff(-3.14159, -8, 2) == "-0003.14"
//   strff(123.4, -10, -2)  == "01.234E+02"
//   strff(1e150, 10, -2)   == "**********"
QBL_API String strff(Extended Value, int32_t Width, int32_t Decimals);

// The same, written into Out (its old content is replaced, its capacity reused): the form for
// formatting many numbers without allocating for each.
QBL_API void strff(Extended Value, int32_t Width, int32_t Decimals, String& Out);

// strff with a "+" in front of values that are not negative: the last leading blank becomes
// "+" ("  +3.14"); without a leading blank a leading fill zero becomes "+" ("+0003.14"), else
// "+" is put in front and the text grows by one ("+0.5", "+0"). Negative values and NaN are
// returned as strff gives them.
QBL_API String strffForcePlus(Extended Value, int32_t Width, int32_t Decimals);

// The fixed form with Decimals (0 to 8) decimals when the value fits nine digits and at least
// one significant digit stays visible (for 2 decimals: 0.01 <= |Value| <= 999999.99, or
// Value = 0); otherwise, and for any Decimals outside 0..8, the compact exponent form
// strff(Value, Width + 6, -2), which shows Width significant digits (at least two). A negative
// Width gives the fixed form no padding, and the exponent form zero fill once Width + 6 is
// negative too.
//   FormatData(3.14159, 8, 2) == "    3.14"
//   FormatData(0.001, 8, 2)   == " 1.0000000E-03"
QBL_API String FormatData(double Value, int32_t Width, int32_t Decimals);

// Value with SigDigits significant digits in a field of Width characters: the fixed form where
// it fits (a number with more integer digits than SigDigits shows all of them, unrounded, when
// they fit in Width - 1), else the compact exponent form of width max(Width, SigDigits + 6).
// Zero is "0.00"-style with SigDigits - 1 decimals (the exponent form when SigDigits < 1). The
// leading-digit position is taken from ln|Value| / uc_ln10.
//   SigDigStr(3.14159, 10, 3)   == "      3.14"
//   SigDigStr(123456789, 8, 3)  == " 1.23E+08"
//   SigDigStr(0.000123, 8, 3)   == " 1.23E-04"
QBL_API String SigDigStr(double Value, int32_t Width, int32_t SigDigits);

// SigDigStr, trimmed of leading and trailing blanks when StripBlanks is true.
QBL_API String SigDigStr(double Value, int32_t Width, int32_t SigDigits, bool StripBlanks);

// The shortest fixed text with about SigDigits significant digits (SigDigits clamped to 2..16)
// for 0.1 < |Value| < 10^(SigDigits - 1), else the compact exponent form with SigDigits - 1
// decimals. Zero gives "0.0..." with SigDigits - 1 decimals.
//   AutoFormatData(3.14159, 4) == "3.142"
//   AutoFormatData(1234.4, 4)  == " 1.234E+03"
QBL_API String AutoFormatData(double Value, int32_t SigDigits);

// One word of the pair chosen by Mode:
//   0 TRUE/FALSE  1 T/F  2 .T./.F.  3 1/0  4 -1/0  5 FF/00  6 YES/NO  7 GOOD/BAD
// Any other Mode, negative ones included, gives TRUE/FALSE.
QBL_API String BoolToStr(bool Flag, int32_t Mode);

// TrueText when Flag is true, else FalseText.
QBL_API String BinString(bool Flag, const String& TrueText, const String& FalseText);

// Ch repeated Count times, Count clamped to 1..255: never empty, never longer than 255.
QBL_API String MultiChar(Char Ch, int32_t Count);

// A clock text for a duration of Seconds. Hours, minutes, seconds and hundredths are truncated,
// never rounded; hours are not reduced modulo 24 but wrap at 65536. A negative Seconds or one
// that is not a finite number counts as 0. Fields are two characters wide (a wider number is
// written whole); "zero-filled" fields show a leading zero. For 3723.5 s:
//   Mode 0  "01:02:03.50"   h:mm:ss.hh, all zero-filled
//   Mode 1  "01:02:03"      h:mm:ss, all zero-filled
//   Mode 2  " 1h02"         hours blank-padded, minutes zero-filled
//   Mode 3  " 1h02'03\""    hours blank-padded, minutes and seconds zero-filled
//   Mode 4  "01:02"         h:mm, both zero-filled
//   Mode 5  " 1:02a"        12-hour clock: "p" from 12 hours on, 0 hours shown as 12, hours
//                           above 12 lose 12 once (30 hours give "18:02p")
// Any other Mode gives the empty string.
QBL_API String TimeString(double Seconds, uint8_t Mode);

}  // namespace qbl

#endif  // QBL_STRINGL_FORMAT_H
