// SPDX-License-Identifier: MIT
// The font object of the runtime layer: the typeface, size, color and style that text is drawn
// with.
//
// A font keeps its size as a height in pixels at its own resolution (`PixelsPerInch`), as the
// desktop platform the library comes from does: a negative height is the character height
// without internal leading, which is what a size in points gives; a positive height is the full
// cell height. The size in points is derived from the height and the resolution:
//
//   Height = -MulDiv(Size, PixelsPerInch, 72)      Size = -MulDiv(Height, 72, PixelsPerInch)
//
// where MulDiv rounds the exact quotient to the nearest integer, halves away from zero. A new
// font is "DejaVu Sans", 8 points (height -11 at 96 pixels per inch), black, no style.
//
// Changing the resolution keeps the height, so the same height shows at another point size:
// this is how text is scaled to look on one device as it would on another.
//
//   TFont F;                 // DejaVu Sans, Size() 8, Height() -11, PixelsPerInch() 96
//   F.SetPixelsPerInch(300);
//   F.Size();                // 3: the 11 pixels are 2.64 points at 300 pixels per inch
#ifndef QBL_RTL_FONT_H
#define QBL_RTL_FONT_H

#include <cstdint>

#include "qbl/rtl/api.h"
#include "qbl/rtl/changes.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/types.h"

namespace qbl {

// The typeface name of a new font, and the resolution of the screen in pixels per inch.
inline constexpr StringView kDefaultFontName = u"DejaVu Sans";
inline constexpr int32_t kScreenPixelsPerInch = 96;

// A * B / C rounded to the nearest integer, halves away from zero, computed without overflow;
// -1 when C is 0 or the result does not fit 32 bits.
// Thread safety: safe from several threads.
QBL_API int32_t MulDiv(int32_t A, int32_t B, int32_t C);

// A font: name, height (and size), color, style and resolution. Every setter that changes a
// value fires OnChange once; setting the value a font already has fires nothing.
// Thread safety: one thread at a time; fonts of different objects may be used in different threads.
class QBL_API TFont : public TNotifyingPersistent {
 public:
  TFont();

  // The typeface (family) name. An empty name is ignored.
  const String& Name() const { return FName; }
  void SetName(const String& Value);

  // The size in points, derived from the height (negative for a positive height).
  int32_t Size() const;
  // Sets the height to -MulDiv(Value, PixelsPerInch, 72).
  void SetSize(int32_t Value);

  // The height in pixels at the font's resolution (negative: character height).
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value);

  // The color of the text.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  // Bold, italic, underline, strike-out.
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);

  // The resolution the height is measured at; values below 1 are ignored. Changing it keeps the
  // height and so changes the size.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t Value);

  // From a TFont: copies name, color and style, and the height when both fonts have the same
  // resolution, else the size in points (the text keeps its point size). The resolution and the
  // OnChange handler stay this font's. Fires OnChange once when anything changed. Other sources
  // raise EConvertError.
  void Assign(const TPersistent& Source) override;

 private:
  String FName;
  int32_t FHeight;
  TColor FColor = 0;
  TFontStyles FStyle;
  int32_t FPixelsPerInch = kScreenPixelsPerInch;
};

}  // namespace qbl

#endif  // QBL_RTL_FONT_H
