// FormatData: fixed form within nine digits, compact exponent form beyond.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "qbl/stringl/format.h"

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

// The width handed to strff for the exponent form, saturated to the int32 range.
int32_t Widened(int32_t Width, int32_t Extra) {
  const int64_t W = int64_t{Width} + Extra;
  return static_cast<int32_t>(std::clamp<int64_t>(W, INT32_MIN, INT32_MAX));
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
  return strff(Value, Widened(Width, 6), -2);
}

}  // namespace qbl
