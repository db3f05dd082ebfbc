// SPDX-License-Identifier: MIT
// Bitmaps of the graphics layer: a picture of 32-bit pixels in memory with a canvas to draw on
// it, read from and written to PNG files and streams.
//
// A bitmap's pixels are 0x00RRGGBB values (blue in the low byte), row after row from the top.
// A new bitmap is empty (0 x 0); pixels that a resize adds are white. Its canvas has 96 pixels
// per inch, the screen's resolution, and is never the printer's.
//
//   TBitmap B;
//   B.SetSize(64, 32);
//   B.Canvas().Ellipse(0, 0, 64, 32);
//   B.SaveToFile(u"ellipse.png");
#ifndef QBL_RTL_BITMAP_H
#define QBL_RTL_BITMAP_H

#include <cstdint>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/canvas.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/text.h"

namespace qbl {

// A picture in memory.
// Thread safety: one thread at a time.
class QBL_API TBitmap : public TPersistent {
 public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // True when the bitmap has no pixels.
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // Resize; negative values count as 0. The pixels of the old picture that still fit keep their
  // place, new ones are white. A picture too large for memory raises std::bad_alloc.
  void SetWidth(int32_t Value) { SetSize(Value, FHeight); }
  void SetHeight(int32_t Value) { SetSize(FWidth, Value); }
  void SetSize(int32_t NewWidth, int32_t NewHeight);

  // The canvas drawing on the pixels.
  TCanvas& Canvas() { return FCanvas; }
  const TCanvas& Canvas() const { return FCanvas; }

  // The pixels of row Row (0 at the top), Width() values of 0x00RRGGBB. Raises
  // EInvalidGraphicOperation "Scan line index out of range" outside 0 .. Height - 1.
  uint32_t* ScanLine(int32_t Row);
  const uint32_t* ScanLine(int32_t Row) const;

  // Reads a PNG picture (any PNG color type and depth; transparent parts are composited onto
  // white in linear light), replacing size and pixels. A file that cannot be opened raises
  // EFOpenError; data that is not a valid PNG, or a picture of more than 2^28 pixels (16384 x
  // 16384), raises EInvalidGraphic and leaves the bitmap as it was. The stream is read from its
  // position to the end of the picture.
  void LoadFromFile(const String& FileName);
  void LoadFromStream(TStream& Stream);
  // Writes the picture as an 8-bit RGB PNG. A file that cannot be created raises EFOpenError,
  // a short write EWriteError; an empty bitmap raises EInvalidGraphic (PNG has no empty
  // picture).
  void SaveToFile(const String& FileName) const;
  void SaveToStream(TStream& Stream) const;

  // From a TBitmap: copies size and pixels (the canvas's pen, brush and font stay). Other
  // sources raise EConvertError.
  void Assign(const TPersistent& Source) override;

 private:
  std::vector<uint32_t> FPixels;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TCanvas FCanvas;
};

}  // namespace qbl

#endif  // QBL_RTL_BITMAP_H
