// SPDX-License-Identifier: MIT
// The canvas: pen and brush objects, system colors, the pen position, lines and pixels.
#include <array>

#include "qbl/rtl/canvas.h"
#include "qbl/rtl/fontface_internal.h"
#include "qbl/rtl/raster_internal.h"

namespace qbl {
namespace {

// The host's system colors by index, #RRGGBB (the platform's standard scheme).
constexpr std::array<uint32_t, 31> kSystemColors{
    0xC8C8C8,  // scroll bar
    0x000000,  // background (desktop)
    0x99B4D1,  // active caption
    0xBFCDDB,  // inactive caption
    0xF0F0F0,  // menu
    0xFFFFFF,  // window
    0x646464,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0x000000,  // caption text
    0xB4B4B4,  // active border
    0xF4F7FC,  // inactive border
    0xABABAB,  // application work space
    0x3399FF,  // highlight
    0xFFFFFF,  // highlight text
    0xF0F0F0,  // button face
    0xA0A0A0,  // button shadow
    0x6D6D6D,  // gray text
    0x000000,  // button text
    0x434E54,  // inactive caption text
    0xFFFFFF,  // button highlight
    0x696969,  // 3D dark shadow
    0xE3E3E3,  // 3D light
    0x000000,  // info text
    0xFFFFE1,  // info background
    0x000000,  // (unused)
    0x0066CC,  // hot light
    0xB9D1EA,  // gradient active caption
    0xD7E4F2,  // gradient inactive caption
    0x3399FF,  // menu highlight
    0xF0F0F0,  // menu bar
};

}  // namespace

TColor ColorToRGB(TColor Color) {
  if ((Color >> 24) != 0xFF) return Color & 0xFFFFFF;
  const uint32_t Index = Color & 0xFFFFFF;
  if (Index >= kSystemColors.size()) return 0;
  const uint32_t RGB = kSystemColors[Index];
  return ((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF);
}

// ---------------------------------------------------------------------------------------------
// Pen and brush

void TPen::SetColor(TColor Value) {
  Change(FColor, Value);
}

void TPen::SetWidth(int32_t Value) {
  if (Value < 1) Value = 1;
  Change(FWidth, Value);
}

void TPen::SetStyle(TPenStyle Value) {
  Change(FStyle, Value);
}

void TPen::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TPen*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  if (FColor == Other->FColor && FWidth == Other->FWidth && FStyle == Other->FStyle) return;
  FColor = Other->FColor;
  FWidth = Other->FWidth;
  FStyle = Other->FStyle;
  Changed();
}

void TBrush::SetColor(TColor Value) {
  if (Value == FColor && FStyle == bsSolid) return;
  FColor = Value;
  FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  Change(FStyle, Value);
}

void TBrush::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TBrush*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  if (FColor == Other->FColor && FStyle == Other->FStyle) return;
  FColor = Other->FColor;
  FStyle = Other->FStyle;
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Canvas: surface, pen position, lines, pixels

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(uint32_t* Bits, int32_t Width, int32_t Height) {
  FBits = Bits;
  FWidth = Bits != nullptr ? Width : 0;
  FHeight = Bits != nullptr ? Height : 0;
}

detail::TSurface TCanvas::Surface() const {
  return detail::TSurface{FBits, FWidth, FHeight};
}

void TCanvas::MoveTo(int32_t X, int32_t Y) {
  FPenPos = TPoint{X, Y};
  FDashIndex = 0;
  FDashLeft = 0;
}

void TCanvas::LineTo(int32_t X, int32_t Y) {
  if (PenVisible()) {
    const detail::TSurface S = Surface();
    const uint32_t Pixel = detail::PixelOf(FPen.Color());
    if (FPen.Width() <= 1) {
      detail::TDash Dash(FPen.Style(), FDashIndex, FDashLeft);
      detail::ThinLine(S, FPenPos.X, FPenPos.Y, X, Y, Pixel, Dash);
      FDashIndex = Dash.Index();
      FDashLeft = Dash.Left();
    } else {
      const double Shift = FPen.Width() % 2 == 0 ? -0.5 : 0.0;
      detail::ThickLine(S, FPenPos.X + Shift, FPenPos.Y + Shift, X + Shift, Y + Shift, FPen.Width(),
                        Pixel);
    }
  }
  FPenPos = TPoint{X, Y};
}

void TCanvas::StrokePath(std::span<const TPoint> Points, bool Closed) {
  if (Points.empty() || !PenVisible()) return;
  const detail::TSurface S = Surface();
  const uint32_t Pixel = detail::PixelOf(FPen.Color());
  const std::size_t Segments = Closed ? Points.size() : Points.size() - 1;
  if (FPen.Width() <= 1) {
    detail::TDash Dash(FPen.Style(), 0, 0);
    for (std::size_t I = 0; I < Segments; ++I) {
      const TPoint A = Points[I], B = Points[(I + 1) % Points.size()];
      detail::ThinLine(S, A.X, A.Y, B.X, B.Y, Pixel, Dash);
    }
    return;
  }
  const double Shift = FPen.Width() % 2 == 0 ? -0.5 : 0.0;
  for (std::size_t I = 0; I < std::max<std::size_t>(Segments, 1); ++I) {
    const TPoint A = Points[I], B = Points[(I + 1) % Points.size()];
    detail::ThickLine(S, A.X + Shift, A.Y + Shift, B.X + Shift, B.Y + Shift, FPen.Width(), Pixel);
  }
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  StrokePath(Points, false);
}

TColor TCanvas::Pixels(int32_t X, int32_t Y) const {
  const detail::TSurface S = Surface();
  if (!S.Contains(X, Y)) return kInvalidPixel;
  return detail::ColorOfPixel(S.Row(Y)[X]);
}

void TCanvas::SetPixels(int32_t X, int32_t Y, TColor Color) {
  detail::PutPixel(Surface(), X, Y, detail::PixelOf(Color));
}

}  // namespace qbl
