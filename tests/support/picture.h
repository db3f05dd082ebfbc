// SPDX-License-Identifier: MIT
// Pixels of a canvas as text, so that pixel-exact tests read as pictures.
#ifndef QBL_TESTS_SUPPORT_PICTURE_H
#define QBL_TESTS_SUPPORT_PICTURE_H

#include <initializer_list>
#include <string>
#include <utility>

#include "qbl/rtl/canvas.h"

namespace qbl::test {

// The pixels of Area, one line per row ending in '\n': '.' for white, '#' for black, the
// legend's character for its colors, '?' for any other color.
inline std::string Picture(const TCanvas& C, TRect Area,
                           std::initializer_list<std::pair<TColor, char>> Legend = {}) {
  std::string Out;
  for (int32_t Y = Area.Top; Y < Area.Bottom; ++Y) {
    for (int32_t X = Area.Left; X < Area.Right; ++X) {
      const TColor P = C.Pixels(X, Y);
      char Ch = P == 0xFFFFFF ? '.' : P == 0 ? '#' : '?';
      for (const auto& [Color, Mark] : Legend) {
        if (P == Color) Ch = Mark;
      }
      Out += Ch;
    }
    Out += '\n';
  }
  return Out;
}

// Rows joined with '\n' after each, to write expected pictures one row per line.
inline std::string Rows(std::initializer_list<const char*> Lines) {
  std::string Out;
  for (const char* L : Lines) (Out += L) += '\n';
  return Out;
}

}  // namespace qbl::test

#endif  // QBL_TESTS_SUPPORT_PICTURE_H
