// SPDX-License-Identifier: MIT
// The two rounding rules and the channel access shared by the color sources.
#ifndef QBL_QBLCOLORS_COLOR_INTERNAL_H
#define QBL_QBLCOLORS_COLOR_INTERNAL_H

#include <cmath>
#include <cstdint>

#include "qbl/qblcolors/qblcolors.h"

namespace qbl::detail {

// The nearest integer, an exact half going to the even neighbour. Written out rather than left
// to the floating-point environment's rounding mode, which a client may have changed. X must
// lie well within the 64-bit range.
inline int64_t RoundHalfEven(Extended X) {
  Extended Lower = std::floor(X);
  const Extended Rest = X - Lower;
  if (Rest > 0.5L || (Rest == 0.5L && std::fmod(Lower, 2.0L) != 0)) Lower += 1;
  return static_cast<int64_t>(Lower);
}

// Truncation towards zero. X must lie well within the 64-bit range.
inline int64_t Truncate(Extended X) {
  return static_cast<int64_t>(X);
}

// X limited to 0..1; NaN becomes 0.
inline double Clamp01(double X) {
  if (!(X >= 0)) return 0;
  return X > 1 ? 1 : X;
}

inline int32_t RedOf(TColor C) {
  return static_cast<int32_t>(C & 0xFF);
}
inline int32_t GreenOf(TColor C) {
  return static_cast<int32_t>((C >> 8) & 0xFF);
}
inline int32_t BlueOf(TColor C) {
  return static_cast<int32_t>((C >> 16) & 0xFF);
}

// The RGB color of three channels, each cut to its low byte.
inline TColor MakeColor(int64_t R, int64_t G, int64_t B) {
  return static_cast<TColor>((R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16));
}

}  // namespace qbl::detail

#endif  // QBL_QBLCOLORS_COLOR_INTERNAL_H
