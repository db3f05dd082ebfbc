// SPDX-License-Identifier: MIT
// Mathematical constants and the ln(n!) table (module univconst).
//
// Every constant is an 80-bit extended value (`Extended`). The mathematical constants hold the
// extended value nearest to the exact number; the limits (`uc_MinReal` ... `uc_MaxExtended`)
// hold the extended value nearest to the round decimal number written below, which is the limit
// the library works with, not necessarily the exact limit of the type.
//
// Thread safety: safe from several threads (constants and pure functions).
#ifndef QBL_UNIVCONST_UNIVCONST_H
#define QBL_UNIVCONST_UNIVCONST_H

#include <array>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Mathematical constants
// ----------------------------------------------------------------------------------------------

inline constexpr Extended uc_e = 2.7182818284590452352L;             // e
inline constexpr Extended uc_etom1 = 0.36787944117144232161L;        // 1/e
inline constexpr Extended uc_lg2 = 0.30102999566398119520L;          // log10 2
inline constexpr Extended uc_lg5 = 0.69897000433601880480L;          // log10 5
inline constexpr Extended uc_lge = 0.43429448190325182765L;          // log10 e
inline constexpr Extended uc_lgPi = 0.49714987269413385437L;         // log10 pi
inline constexpr Extended uc_ln10 = 2.3025850929940456840L;          // ln 10
inline constexpr Extended uc_ln2 = 0.69314718055994530937L;          // ln 2
inline constexpr Extended uc_lnPi = 1.1447298858494001741L;          // ln pi
inline constexpr Extended uc_PiH = 1.5707963267948966193L;           // pi/2
inline constexpr Extended uc_PiSqr = 9.8696044010893586185L;         // pi squared
inline constexpr Extended uc_Pitom1 = 0.31830988618379067151L;       // 1/pi
inline constexpr Extended uc_sqrt2 = 1.4142135623730950489L;         // square root of 2
inline constexpr Extended uc_sqrt2pi = 2.5066282746310005023L;       // square root of 2 pi
inline constexpr Extended uc_sqrt2pitom1 = 0.39894228040143267793L;  // 1 / square root of 2 pi
inline constexpr Extended uc_GoldenR = 1.6180339887498948481L;       // golden ratio (1 + sqrt 5)/2

// ----------------------------------------------------------------------------------------------
// Limits of the floating-point types
// ----------------------------------------------------------------------------------------------

// Smallest positive and largest value of the 48-bit real type.
inline constexpr Extended uc_MinReal = 2.9e-39L;
inline constexpr Extended uc_MaxReal = 1.7e38L;
// Smallest positive (denormal) and largest single.
inline constexpr Extended uc_MinSingle = 1.5e-45L;
inline constexpr Extended uc_MaxSingle = 3.4e38L;
// Smallest positive (denormal) double.
inline constexpr Extended uc_MinDouble = 5.0e-324L;
// The largest double the library works with: 1.7e308, a little below the exact maximum of a
// double (1.797...e308). The number scanners clamp their results to +-uc_MaxDouble.
inline constexpr Extended uc_MaxDouble = 1.7e308L;
// The smallest positive extended value, the denormal 2^-16445 (about 3.6e-4951).
inline constexpr Extended uc_MinExtended = 0x1p-16445L;
// The largest extended the library works with: 1.1e4932.
inline constexpr Extended uc_MaxExtended = 1.1e4932L;

// Natural logarithms of the limits.
inline constexpr Extended uc_lnMinDouble = -744.42813221763670128L;
inline constexpr Extended uc_lnMaxDouble = 709.72683689322824108L;
inline constexpr Extended uc_lnMaxExtended = 11356.444988826437639L;
inline constexpr Extended uc_lnMinExtended = -11398.817861568058117L;
inline constexpr Extended uc_lnMinReal = -88.736107889775353331L;
inline constexpr Extended uc_lnMaxReal = 88.028861784835906394L;
inline constexpr Extended uc_lnMinSingle = -103.21086407662389140L;
inline constexpr Extended uc_lnMaxSingle = 88.722008965395851701L;

// ----------------------------------------------------------------------------------------------
// Table of ln(n!)
// ----------------------------------------------------------------------------------------------

// ln(n!) for n = 0 to 1000, each rounded to 15 significant decimal digits and stored as the
// nearest double (entries 0 and 1 are 0, entry 1000 is 5912.12817848816). There is no entry
// past 1000.
QBL_API extern const std::array<double, 1001> uc_LnFactorial;

}  // namespace qbl

#endif  // QBL_UNIVCONST_UNIVCONST_H
