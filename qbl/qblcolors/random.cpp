// SPDX-License-Identifier: MIT
// Random colors from the process-wide generator.
#include "qbl/rtl/random.h"
#include "qbl/qblcolors/color_internal.h"

namespace qbl {
namespace {

// One channel within Low..High. The draw order of the callers is part of the contract: a seeded
// generator must give the same colors as it always has.
int32_t DrawChannel(uint8_t Low, uint8_t High) {
  return (Random(static_cast<int32_t>(High) - Low + 1) + Low) & 0xFF;
}

}  // namespace

TColor RandomColor() {
  const int32_t B = Random(256);
  const int32_t G = Random(256);
  const int32_t R = Random(256);
  return detail::MakeColor(R, G, B);
}

TColor RandomColor(uint8_t RLow, uint8_t RHigh, uint8_t GLow, uint8_t GHigh, uint8_t BLow,
                   uint8_t BHigh) {
  const int32_t B = DrawChannel(BLow, BHigh);
  const int32_t G = DrawChannel(GLow, GHigh);
  const int32_t R = DrawChannel(RLow, RHigh);
  return detail::MakeColor(R, G, B);
}

}  // namespace qbl
