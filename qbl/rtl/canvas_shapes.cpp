// SPDX-License-Identifier: MIT
// The canvas's shapes: rectangles, ellipses, polygons, filled rectangles and bitmap copies.
#include <algorithm>
#include <vector>

#include "qbl/rtl/bitmap.h"
#include "qbl/rtl/canvas.h"
#include "qbl/rtl/raster_internal.h"

namespace qbl {
namespace {

__extension__ typedef __int128 Int128;

// The source pixel under the centre of target pixel Offset of Dest pixels scaled from Source.
int64_t SourceIndex(int64_t Offset, int64_t Source, int64_t Dest, bool Mirror) {
  const auto Index =
      static_cast<int64_t>(static_cast<Int128>(2 * Offset + 1) * Source / (2 * Dest));
  return Mirror ? Source - 1 - Index : Index;
}

// The box of two corners given in any order: Left <= Right, Top <= Bottom.
struct TBox {
  int64_t Left, Top, Right, Bottom;
};

TBox Normalized(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  return TBox{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

// Paints the span's pixels outside Inner in Outline and those inside in Fill (when FillIt).
void PaintRing(const detail::TSurface& S, int64_t Y, detail::TSpan Span, detail::TSpan Inner,
               uint32_t Outline, bool StrokeIt, uint32_t Fill, bool FillIt) {
  if (Span.Empty()) return;
  if (Inner.Empty()) {
    if (StrokeIt) detail::FillSpan(S, Y, Span.Left, Span.Right, Outline);
    return;
  }
  if (StrokeIt) {
    detail::FillSpan(S, Y, Span.Left, Inner.Left - 1, Outline);
    detail::FillSpan(S, Y, Inner.Right + 1, Span.Right, Outline);
  }
  if (FillIt) detail::FillSpan(S, Y, Inner.Left, Inner.Right, Fill);
}

}  // namespace

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const TBox B = Normalized(X1, Y1, X2, Y2);
  if (B.Left == B.Right || B.Top == B.Bottom) return;
  const detail::TSurface S = Surface();
  if (BrushVisible())
    detail::FillBox(S, B.Left, B.Top, B.Right, B.Bottom, detail::PixelOf(FBrush.Color()));
  if (!PenVisible()) return;
  const uint32_t Pixel = detail::PixelOf(FPen.Color());
  const int32_t W = FPen.Width();
  if (W <= 1) {
    detail::TDash Dash(FPen.Style(), 0, 0);
    const int64_t R = B.Right - 1, Bt = B.Bottom - 1;
    if (R == B.Left && Bt == B.Top) {
      if (Dash.Next()) detail::PutPixel(S, B.Left, B.Top, Pixel);
      return;
    }
    detail::ThinLine(S, B.Left, B.Top, R, B.Top, Pixel, Dash);
    detail::ThinLine(S, R, B.Top, R, Bt, Pixel, Dash);
    detail::ThinLine(S, R, Bt, B.Left, Bt, Pixel, Dash);
    detail::ThinLine(S, B.Left, Bt, B.Left, B.Top, Pixel, Dash);
    return;
  }
  // The centre line of the stroke: through the outermost pixels, or half a pen width inside
  // the box's edges for psInsideFrame.
  double L, T, R, Bt;
  if (FPen.Style() == psInsideFrame) {
    const double Inset = W / 2.0 - 0.5;
    L = B.Left + Inset;
    R = B.Right - 1 - Inset;
    T = B.Top + Inset;
    Bt = B.Bottom - 1 - Inset;
    if (L > R) L = R = (B.Left + B.Right - 1) / 2.0;
    if (T > Bt) T = Bt = (B.Top + B.Bottom - 1) / 2.0;
  } else {
    const double Shift = W % 2 == 0 ? -0.5 : 0.0;
    L = B.Left + Shift;
    R = B.Right - 1 + Shift;
    T = B.Top + Shift;
    Bt = B.Bottom - 1 + Shift;
  }
  detail::ThickLine(S, L, T, R, T, W, Pixel);
  detail::ThickLine(S, R, T, R, Bt, W, Pixel);
  detail::ThickLine(S, R, Bt, L, Bt, W, Pixel);
  detail::ThickLine(S, L, Bt, L, T, W, Pixel);
}

void TCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const TBox B = Normalized(X1, Y1, X2, Y2);
  if (B.Left == B.Right || B.Top == B.Bottom) return;
  const detail::TSurface S = Surface();
  const bool StrokeIt = PenVisible();
  const bool FillIt = BrushVisible();
  if (!StrokeIt && !FillIt) return;
  const uint32_t Outline = detail::PixelOf(FPen.Color());
  const uint32_t Fill = detail::PixelOf(FBrush.Color());
  const int64_t YFirst = std::max<int64_t>(B.Top, 0);

  if (!StrokeIt || FPen.Width() <= 1) {
    // The outline is the region's pixels with a neighbour outside it: a pixel of the row is
    // inside the outline when the rows above and below both reach past it.
    const detail::TBoxEllipse Region(B.Left, B.Top, B.Right, B.Bottom);
    const int64_t YEnd = std::min<int64_t>(B.Bottom, S.Height);
    detail::TSpan Above = Region.Row(YFirst - 1), Here = Region.Row(YFirst);
    for (int64_t Y = YFirst; Y < YEnd; ++Y) {
      const detail::TSpan Below = Region.Row(Y + 1);
      detail::TSpan Inner{std::max({Above.Left, Below.Left, Here.Left + 1}),
                          std::min({Above.Right, Below.Right, Here.Right - 1})};
      if (Above.Empty() || Below.Empty()) Inner = detail::TSpan{};
      if (!StrokeIt) Inner = Here;
      PaintRing(S, Y, Here, Inner, Outline, StrokeIt, Fill, FillIt);
      Above = Here;
      Here = Below;
    }
    return;
  }
  // A wide pen: the ring between the ellipses half its width outside and inside the centre
  // line (for psInsideFrame, the box's own ellipse and the one a pen width inside it).
  const int64_t W = FPen.Width();
  const int64_t CX2 = B.Left + B.Right - 1, CY2 = B.Top + B.Bottom - 1;
  const int64_t BoxW = B.Right - B.Left, BoxH = B.Bottom - B.Top;
  const bool Inside = FPen.Style() == psInsideFrame;
  const detail::TEllipseRows Outer(CX2, CY2, Inside ? BoxW : BoxW - 1 + W,
                                   Inside ? BoxH : BoxH - 1 + W);
  const detail::TEllipseRows InnerRows(CX2, CY2, Inside ? BoxW - 2 * W : BoxW - 1 - W,
                                       Inside ? BoxH - 2 * W : BoxH - 1 - W);
  const int64_t YEnd = std::min<int64_t>(Outer.Bottom(), S.Height - 1);
  for (int64_t Y = std::max<int64_t>(Outer.Top(), 0); Y <= YEnd; ++Y)
    PaintRing(S, Y, Outer.Row(Y), InnerRows.Row(Y), Outline, true, Fill, FillIt);
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
  if (Points.empty()) return;
  if (BrushVisible() && Points.size() >= 3)
    detail::FillPolygon(Surface(), Points, detail::PixelOf(FBrush.Color()), FEdges);
  StrokePath(Points, true);
}

void TCanvas::FillRect(const TRect& Rect) {
  if (!BrushVisible()) return;
  detail::FillBox(Surface(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom,
                  detail::PixelOf(FBrush.Color()));
}

void TCanvas::Draw(int32_t X, int32_t Y, const TBitmap& Graphic) {
  StretchDraw(TRect{X, Y, X + Graphic.Width(), Y + Graphic.Height()}, Graphic);
}

void TCanvas::StretchDraw(const TRect& Rect, const TBitmap& Graphic) {
  const int64_t SW = Graphic.Width(), SH = Graphic.Height();
  const TBox B = Normalized(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  const int64_t DW = B.Right - B.Left, DH = B.Bottom - B.Top;
  if (SW == 0 || SH == 0 || DW == 0 || DH == 0) return;
  const bool MirrorX = Rect.Right < Rect.Left, MirrorY = Rect.Bottom < Rect.Top;
  // Drawing a bitmap onto its own canvas reads a copy.
  std::vector<uint32_t> Copy;
  const uint32_t* Source = Graphic.ScanLine(0);
  if (Source == FBits) {
    Copy.assign(Source, Source + SW * SH);
    Source = Copy.data();
  }
  const detail::TSurface S = Surface();
  const int64_t X0 = std::max<int64_t>(B.Left, 0), X1 = std::min<int64_t>(B.Right, S.Width);
  const int64_t Y0 = std::max<int64_t>(B.Top, 0), Y1 = std::min<int64_t>(B.Bottom, S.Height);
  // Each target pixel takes the source pixel under its centre.
  for (int64_t Y = Y0; Y < Y1; ++Y) {
    const uint32_t* From = Source + SourceIndex(Y - B.Top, SH, DH, MirrorY) * SW;
    uint32_t* To = S.Row(static_cast<int32_t>(Y));
    for (int64_t X = X0; X < X1; ++X) To[X] = From[SourceIndex(X - B.Left, SW, DW, MirrorX)];
  }
}

}  // namespace qbl
