// SigDigStr and AutoFormatData: texts with a given number of significant digits.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "qbl/stringl/edit.h"
#include "qbl/stringl/format.h"
#include "qbl/univconst/univconst.h"

namespace qbl {
namespace {

int32_t Saturated(int64_t V) { return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX)); }

// log10 |Value| for a finite, non-zero Value, as ln|Value| / uc_ln10 in extended precision
// gives it where that matters. Callers only floor or truncate it or compare it with integers,
// and away from integers the double logarithm (within an ulp) settles all of those alike; near
// an integer, where the thresholds fall, the extended quotient decides.
Extended Log10(double Value) {
  const double Quick = std::log10(std::fabs(Value));
  if (std::fabs(Quick - std::round(Quick)) > 1e-9) return Quick;
  return std::log(std::fabs(static_cast<Extended>(Value))) / uc_ln10;
}

}  // namespace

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
