// SPDX-License-Identifier: MIT
// The rasteriser under the canvas: spans, one-pixel and wide lines, ellipse rows and polygon
// fills on a 32-bit surface. The rules they implement are written down in qbl/rtl/canvas.h.
#ifndef QBL_RTL_RASTER_INTERNAL_H
#define QBL_RTL_RASTER_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qbl/rtl/types.h"

namespace qbl::detail {

// Width x Height pixels of 0x00RRGGBB, row after row.
struct TSurface {
  uint32_t* Bits = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;

  uint32_t* Row(int32_t Y) const { return Bits + static_cast<std::ptrdiff_t>(Y) * Width; }
  bool Contains(int64_t X, int64_t Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }
};

// The surface pixel of a color (system colors resolved), and the color of a pixel.
uint32_t PixelOf(TColor Color);
inline TColor ColorOfPixel(uint32_t Pixel) {
  return ((Pixel & 0xFF) << 16) | (Pixel & 0xFF00) | ((Pixel >> 16) & 0xFF);
}

inline void PutPixel(const TSurface& S, int64_t X, int64_t Y, uint32_t Pixel) {
  if (S.Contains(X, Y)) S.Row(static_cast<int32_t>(Y))[X] = Pixel;
}

// Paints X0 .. X1 (both inclusive) of row Y, clipped; nothing when X1 < X0.
void FillSpan(const TSurface& S, int64_t Y, int64_t X0, int64_t X1, uint32_t Pixel);
// Paints the box Left .. Right - 1 by Top .. Bottom - 1, clipped.
void FillBox(const TSurface& S, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom,
             uint32_t Pixel);

// Where the on/off pattern of a styled one-pixel pen stands. A solid style paints every pixel.
class TDash {
 public:
  // Starts the pattern of Style at Index with Left pixels to go (Left 0: at the start).
  TDash(TPenStyle Style, uint8_t Index, int32_t Left);
  bool Solid() const { return FPattern.empty(); }
  // Whether the next pixel is painted; moves on by one pixel.
  bool Next();
  // Moves on by Count pixels.
  void Skip(int64_t Count);
  uint8_t Index() const { return FIndex; }
  int32_t Left() const { return FLeft; }

 private:
  std::span<const uint8_t> FPattern;
  uint8_t FIndex = 0;
  int32_t FLeft = 0;
};

// A one-pixel line from (X0, Y0) towards (X1, Y1), the end point left out.
void ThinLine(const TSurface& S, int64_t X0, int64_t Y0, int64_t X1, int64_t Y1, uint32_t Pixel,
              TDash& Dash);

// A stroke of the given Width (at least 2) from A to B, both in pixel-centre coordinates, with
// round ends: every pixel whose centre lies within Width / 2 of the segment.
void ThickLine(const TSurface& S, double AX, double AY, double BX, double BY, double Width,
               uint32_t Pixel);

// A run of pixels of one row, Left .. Right inclusive; empty when Left > Right.
struct TSpan {
  int64_t Left = 0;
  int64_t Right = -1;
  bool Empty() const { return Left > Right; }
};

// The pixels whose centres lie in an ellipse, row by row. The ellipse is given in doubled
// coordinates so that centres and semi-axes on half pixels stay integers: a pixel (x, y) is
// inside when X^2 * B2^2 + Y^2 * A2^2 <= A2^2 * B2^2 with X = 2x - CX2 and Y = 2y - CY2.
class TEllipseRows {
 public:
  TEllipseRows(int64_t CX2, int64_t CY2, int64_t A2, int64_t B2);
  // The span of row Y (empty when no pixel of the row is inside).
  TSpan Row(int64_t Y) const;
  // The rows that can hold pixels: Top .. Bottom inclusive.
  int64_t Top() const { return FTop; }
  int64_t Bottom() const { return FBottom; }

 private:
  int64_t FCX2, FCY2, FA2, FB2;
  int64_t FTop, FBottom;
};

// The ellipse that a canvas box (Left, Top) .. (Right, Bottom), right and bottom exclusive,
// covers: the pixels whose centres lie in the ellipse touching the box's sides, every row of
// the box holding at least its middle pixel(s), the middle row(s) spanning the full width.
class TBoxEllipse {
 public:
  TBoxEllipse(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom);
  // The span of row Y; empty outside the box.
  TSpan Row(int64_t Y) const;

 private:
  TEllipseRows FRows;
  int64_t FLeft, FTop, FRight, FBottom;
};

// One edge of a polygon being filled, from its top vertex down (bottom row exclusive), with
// the exact crossing of the current row kept as Q + R / DY.
struct TEdge {
  int64_t YTop = 0;
  int64_t YBottom = 0;
  int64_t X0 = 0;
  int64_t DX = 0;
  int64_t DY = 0;
  int64_t Q = 0;
  int64_t R = 0;
  int64_t StepQ = 0;
  int64_t StepR = 0;
  int64_t Crossing = 0;  // the first pixel at or right of the crossing
};

// Fills the polygon through Points (even-odd rule): the pixels whose centres lie inside, a
// centre on a left or top edge counting as inside and on a right or bottom edge as outside.
// Edges is scratch storage, reused between calls.
void FillPolygon(const TSurface& S, std::span<const TPoint> Points, uint32_t Pixel,
                 std::vector<TEdge>& Edges);

}  // namespace qbl::detail

#endif  // QBL_RTL_RASTER_INTERNAL_H
