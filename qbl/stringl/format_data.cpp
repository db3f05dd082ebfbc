// SPDX-License-Identifier: MIT
// FormatData, SigDigStr and AutoFormatData: fixed form where the value fits, compact exponent
// form beyond.
#include "qbl/stringl/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "qbl/stringl/edit.h"
#include "qbl/univconst/univconst.h"

namespace qbl {
namespace {

// The magnitudes shown in fixed form with D decimals: Lower <= |Value| <= Upper. Held in
// extended precision so that the double being compared decides, not a rounded bound.
struct FixedRange {
  Extended Upper;
  Extended Lower;
};

constexpr std::array<FixedRange, 9> kFixedRanges{{{999999999.0L, 1.0L},
                                                  {9999999.9L, 0.1L},
                                                  {999999.99L, 0.01L},
                                                  {99999.999L, 0.001L},
                                                  {9999.9999L, 0.0001L},
                                                  {999.99999L, 0.00001L},
                                                  {99.999999L, 0.000001L},
                                                  {9.9999999L, 0.0000001L},
                                                  {0.99999999L, 0.00000001L}}};

// A width or decimal count computed in 64 bits, saturated to the int32 range for strff.
int32_t Saturated(int64_t V) {
  return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
}

// log10 |Value| for a finite, non-zero Value, as ln|Value| / uc_ln10 in extended precision
// gives it where that matters. Callers only floor or truncate it or compare it with integers,
// and away from integers the double logarithm (within an ulp) settles all of those alike; near
// an integer, where the thresholds fall, the extended quotient decides.
Extended Log10(double Value) {
  const double Quick = std::log10(std::fabs(Value));
  const double Frac =
      std::fabs(Quick - static_cast<double>(static_cast<int>(Quick)));  // |Quick| < 400
  if (Frac > 1e-9 && Frac < 1 - 1e-9) return Quick;
  return std::log(std::fabs(static_cast<Extended>(Value))) / uc_ln10;
}

}  // namespace

String FormatData(double Value, int32_t Width, int32_t Decimals) {
  if (Decimals >= 0 && Decimals < static_cast<int32_t>(kFixedRanges.size())) {
    const FixedRange& R = kFixedRanges[static_cast<std::size_t>(Decimals)];
    const Extended Mag = std::fabs(static_cast<Extended>(Value));
    if (Mag <= R.Upper && (Mag >= R.Lower || Value == 0)) {
      return strff(Value, std::max(Width, 0), Decimals);
    }
  }
  return strff(Value, Saturated(int64_t{Width} + 6), -2);
}

String SigDigStr(double Value, int32_t Width, int32_t SigDigits) {
  // The fixed form pads to Width; a negative Width gives it no padding.
  const int32_t FixedWidth = std::max(Width, 0);
  const int32_t W2 = Saturated(std::max<int64_t>(Width, int64_t{SigDigits} + 6));
  if (Value == 0) return strff(0, FixedWidth, SigDigits >= 1 ? SigDigits - 1 : -1);
  if (!std::isfinite(Value)) return strff(Value, W2, -2);

  // The leading-digit position: the number of integer digits for |Value| >= 1, 0 or less below.
  const int64_t E = static_cast<int64_t>(std::floor(Log10(Value) + 1));
  if (SigDigits < E) {
    return E <= int64_t{Width} - 1 ? strff(Value, FixedWidth, 0) : strff(Value, W2, -2);
  }
  if (E >= int64_t{SigDigits} - Width + 3) {
    return strff(Value, FixedWidth, Saturated(SigDigits - E));
  }
  return strff(Value, W2, -2);
}

String SigDigStr(double Value, int32_t Width, int32_t SigDigits, bool StripBlanks) {
  String S = SigDigStr(Value, Width, SigDigits);
  return StripBlanks ? StripLTBlanks(S) : S;
}

String AutoFormatData(double Value, int32_t SigDigits) {
  const int32_t N = std::clamp(SigDigits, 2, 16);
  if (Value == 0) return strff(0, 1, N - 1);
  const double L = static_cast<double>(Log10(Value));
  if (N - 1 > L && L > -1) return strff(Value, 1, N - 1 - static_cast<int32_t>(std::trunc(L)));
  return strff(Value, N + 6, -2);
}

}  // namespace qbl
