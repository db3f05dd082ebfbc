// SPDX-License-Identifier: MIT
// Printing a bitmap, the TrueType test and font sizes as the screen shows them.
#include "qbl/qblbase/draw.h"
#include "qbl/qblbase/exceptions.h"
#include "qbl/rtl/printer.h"
#include "qbl/rtl/screen.h"

namespace qbl {

void PrintBitmap(const TBitmap& Bitmap, int32_t xpos, int32_t ypos) {
  Printer().Canvas().Draw(xpos, ypos, Bitmap);
}

bool FontIsTrueType(const String& FontName) {
  if (Screen().Fonts().IndexOf(FontName) < 0)
    throw EQBLError(u"Font \"" + FontName + u"\" is not installed");
  // A canvas in memory, like the screen's, asked for the metrics of the font.
  TBitmap Memory;
  Memory.Canvas().Font().SetName(FontName);
  return (Memory.Canvas().TextMetric().tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

void SetCanvasFontSizeScaled(TCanvas& Canvas, int32_t Size) {
  TFont& Font = Canvas.Font();
  const int32_t ScreenPPI = Screen().PixelsPerInch();
  if (Font.PixelsPerInch() == ScreenPPI) {
    Font.SetSize(Size);
    return;
  }
  const int32_t OwnPPI = Font.PixelsPerInch();
  Font.SetPixelsPerInch(ScreenPPI);
  Font.SetSize(Size);
  Font.SetPixelsPerInch(OwnPPI);
}

}  // namespace qbl
