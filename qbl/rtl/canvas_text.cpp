// SPDX-License-Identifier: MIT
// The canvas's text: writing, measuring and the metrics of the current font.
#include "qbl/rtl/canvas.h"
#include "qbl/rtl/fontface_internal.h"
#include "qbl/rtl/raster_internal.h"

namespace qbl {

// Returns the cached face, rebuilding it only when none exists or when the request derived from
// the current FFont differs from the cached face's request.
detail::TFontFace& TCanvas::Face() const {
  const detail::TFaceRequest Request = detail::RequestOf(FFont);
  if (FFace == nullptr || !(FFace->Request() == Request))
    FFace = std::make_unique<detail::TFontFace>(Request);
  return *FFace;
}

void TCanvas::TextOut(int32_t X, int32_t Y, const String& Text) {
  detail::TFontFace& F = Face();
  const int32_t Width = F.TextWidth(Text);
  const detail::TSurface S = Surface();
  // The brush box is as wide as the measured text and as tall as tmHeight; the 64-bit sums keep X
  // + Width from overflowing.
  if (BrushVisible()) {
    detail::FillBox(S, X, Y, static_cast<int64_t>(X) + Width,
                    static_cast<int64_t>(Y) + F.Metric().tmHeight, detail::PixelOf(FBrush.Color()));
  }
  F.Draw(S, X, Y, Text, detail::PixelOf(FFont.Color()), FFont.Style().Contains(fsUnderline),
         FFont.Style().Contains(fsStrikeOut));
  // The pen ends just after the text.
  MoveTo(static_cast<int32_t>(static_cast<int64_t>(X) + Width), Y);
}

int32_t TCanvas::TextWidth(const String& Text) const {
  return Face().TextWidth(Text);
}

// The text is ignored: every string gets the face's tmHeight.
int32_t TCanvas::TextHeight(const String&) const {
  return Face().Metric().tmHeight;
}

TTextMetric TCanvas::TextMetric() const {
  return Face().Metric();
}

}  // namespace qbl
