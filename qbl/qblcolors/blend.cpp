// SPDX-License-Identifier: MIT
// Blending, inversion and channel swapping of colors.
#include "qbl/qblcolors/color_internal.h"

namespace qbl {
namespace {

// One channel of the blend from A (T = 0) to B (T = 1), T already within 0..1.
int64_t BlendChannel(int32_t A, int32_t B, Extended T) {
  return detail::Truncate(static_cast<Extended>(B - A) * T + A);
}

TColor Blend(TColor Color1, TColor Color2, Extended T) {
  using namespace detail;
  return MakeColor(BlendChannel(RedOf(Color1), RedOf(Color2), T),
                   BlendChannel(GreenOf(Color1), GreenOf(Color2), T),
                   BlendChannel(BlueOf(Color1), BlueOf(Color2), T));
}

}  // namespace

TColor InterpolateColor(TColor Color1, TColor Color2, double Ratio) {
  return Blend(Color1, Color2, detail::Clamp01(Ratio));
}

TColor Interpolate3Colors(TColor Color1, TColor Color2, TColor Color3, double Ratio) {
  const Extended R = detail::Clamp01(Ratio);
  if (R <= 0.5L) return Blend(Color1, Color2, 2 * R);
  return Blend(Color2, Color3, (R - 0.5L) * 2);
}

TColor MeanColor(TColor Color1, TColor Color2) {
  return InterpolateColor(Color1, Color2, 0.5);
}

TColor ReverseRGBColor(TColor Color) {
  using namespace detail;
  return MakeColor(BlueOf(Color), GreenOf(Color), RedOf(Color));
}

TColor InvertColor(TColor Color) {
  return ~Color & 0xFFFFFF;
}

}  // namespace qbl
