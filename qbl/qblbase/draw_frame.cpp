// SPDX-License-Identifier: MIT
// Rectangle outlines and the flat and three-dimensional frames.
#include "qbl/qblbase/draw.h"

namespace qbl {
namespace {

// The four colors of a 3D frame: outer left and top, outer right and bottom, inner left and
// top, inner right and bottom.
struct TFrameColors {
  TColor O1, O2, I1, I2;
};

void Draw3DFrame(TCanvas& C, const TFrameColors& F, int32_t L, int32_t T, int32_t R, int32_t B) {
  TPen& Pen = C.Pen();
  Pen.SetColor(F.O1);
  C.MoveTo(L, B);
  C.LineTo(L, T);
  C.LineTo(R + 1, T);
  C.MoveTo(R, T + 1);
  Pen.SetColor(F.O2);
  C.LineTo(R, B);
  C.LineTo(L - 1, B);
  Pen.SetColor(F.I1);
  C.MoveTo(L + 1, B - 1);
  C.LineTo(L + 1, T + 1);
  C.LineTo(R, T + 1);
  C.MoveTo(R - 1, T + 2);
  Pen.SetColor(F.I2);
  C.LineTo(R - 1, B - 1);
  C.LineTo(L, B - 1);
}

}  // namespace

void DrawRectangle(TCanvas& Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  Canvas.MoveTo(Left, Top);
  Canvas.LineTo(Left, Bottom);
  Canvas.LineTo(Right, Bottom);
  Canvas.LineTo(Right, Top);
  Canvas.LineTo(Left, Top);
}

void DrawFrame(TCanvas& Canvas, TFrameStyle FrameStyle, int32_t Left, int32_t Top, int32_t Right,
               int32_t Bottom, TColor Color1, TColor Color2, TColor Color3, TColor Color4,
               TColor Color5) {
  switch (FrameStyle) {
    case fsSimple:
      Canvas.Pen().SetColor(Color5);
      DrawRectangle(Canvas, Left, Top, Right, Bottom);
      break;
    case fsRaised:
      Draw3DFrame(Canvas, {Color1, Color4, Color2, Color3}, Left, Top, Right, Bottom);
      break;
    case fsLowered:
      Draw3DFrame(Canvas, {Color3, Color1, Color4, Color2}, Left, Top, Right, Bottom);
      break;
    case fsEmbossed:
      Draw3DFrame(Canvas, {Color1, Color3, Color3, Color1}, Left, Top, Right, Bottom);
      break;
    case fsEngraved:
      Draw3DFrame(Canvas, {Color3, Color1, Color1, Color3}, Left, Top, Right, Bottom);
      break;
    default:  // fsNone and values outside the six styles
      break;
  }
}

}  // namespace qbl
