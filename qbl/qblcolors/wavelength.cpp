// SPDX-License-Identifier: MIT
// The approximate color of monochromatic light.
#include <cmath>

#include "qbl/qblcolors/color_internal.h"

namespace qbl {
namespace {

struct Weights {
  Extended R = 0, G = 0, B = 0;
};

// How much each channel takes part at wavelength W, from violet to deep red.
Weights ChannelWeights(int32_t W) {
  const Extended X = W;
  if (W < 380 || W >= 780) return {};
  if (W < 440) return {(440 - X) / 60, 0, 1};
  if (W < 490) return {0, (X - 440) / 50, 1};
  if (W < 510) return {0, 1, (510 - X) / 20};
  if (W < 580) return {(X - 510) / 70, 1, 0};
  if (W < 645) return {1, (645 - X) / 65, 0};
  return {1, 0, 0};
}

// The eye's sensitivity falls off towards both ends of the visible range.
Extended IntensityFactor(int32_t W) {
  const Extended X = W;
  Extended F = 1;
  if (W > 700) {
    F = (780 - X) * 0.7L / 80 + 0.3L;
  } else if (W < 420) {
    F = (X - 380) * 0.7L / 40 + 0.3L;
  }
  return F < 0 ? 0 : F;
}

int64_t Channel(Extended Weight, Extended F, double Gamma) {
  if (F == 0 || Weight == 0) return 0;
  const Extended Value = 255 * std::exp(Gamma * std::log(Weight * F));
  // A negative or huge Gamma would push the value out of a byte; a channel cannot give more
  // than full intensity.
  if (!(Value >= 0)) return 0;
  if (Value > 255) return 255;
  return detail::RoundHalfEven(Value);
}

}  // namespace

TColor WavelengthToColor(int32_t WaveLength, double Gamma) {
  const Weights W = ChannelWeights(WaveLength);
  const Extended F = IntensityFactor(WaveLength);
  return detail::MakeColor(Channel(W.R, F, Gamma), Channel(W.G, F, Gamma), Channel(W.B, F, Gamma));
}

}  // namespace qbl
