// SPDX-License-Identifier: MIT
// Pictures and colors between qbl and Qt (library qbl::qt): `TBitmap` and `QImage`, `TColor`
// and `QColor`.
//
// A bitmap's pixels are 32-bit 0x00RRGGBB values, row after row with no padding: the layout of
// `QImage::Format_RGB32`, which ignores the top byte. `BitmapAsQImage` therefore shows a
// bitmap's pixels to Qt without copying them. `BitmapToQImage` copies (for an image that
// outlives the bitmap), and `QImageToBitmap` reads an image of any format (converted to
// RGB32 on the way when it is in another format, which is a copy).
//
// Colors: a `TColor` is $BBGGRR (red in the low byte), a Qt color 0xAARRGGBB; the conversions
// are exact for every 8-bit color.
//
//   qbl::TBitmap Chart;  ... draw on Chart.Canvas() ...
//   Painter.drawImage(0, 0, qbl::qt::BitmapAsQImage(Chart));  // no copy
#ifndef QBL_QT_QTIMAGE_H
#define QBL_QT_QTIMAGE_H

#include <QColor>
#include <QImage>

#include "qbl/rtl/api.h"
#include "qbl/rtl/bitmap.h"
#include "qbl/rtl/canvas.h"

namespace qbl::qt {

// A QImage (Format_RGB32) over the bitmap's own pixels, no copy: drawing on it with a QPainter
// changes the bitmap, and the bitmap's changes show in it. It is valid while the bitmap lives
// and keeps its size; copy it (`QImage::copy`) to keep it longer. A null image for an empty
// bitmap.
// Thread safety: one thread at a time per bitmap.
QBL_API QImage BitmapAsQImage(TBitmap& Bitmap);
// A read-only view as above, for a const bitmap (Qt copies the pixels before any write to it).
QBL_API QImage BitmapAsQImage(const TBitmap& Bitmap);

// A QImage (Format_RGB32) with a copy of the bitmap's pixels; a null image for an empty bitmap.
// Thread safety: one thread at a time per bitmap.
QBL_API QImage BitmapToQImage(const TBitmap& Bitmap);

// Makes Bitmap a copy of Image: its size and every pixel. An image of another format than
// RGB32 is converted first; transparent pixels are composited onto white (the bitmap has no
// transparency), opaque ones keep their exact color. A null image gives an empty bitmap. A
// picture too large for memory raises std::bad_alloc and leaves the bitmap as it was.
// Thread safety: one thread at a time per bitmap.
QBL_API void QImageToBitmap(const QImage& Image, TBitmap& Bitmap);

// The Qt color of a TColor: opaque, red, green and blue from the three low bytes; a system
// color (top byte $FF) is first resolved with `ColorToRGB`.
// Thread safety: safe from several threads (pure).
QBL_API QColor ToQColor(TColor Color);

// The TColor of a Qt color: its 8-bit red, green and blue (alpha is dropped); an invalid
// QColor gives black.
// Thread safety: safe from several threads (pure).
QBL_API TColor FromQColor(const QColor& Color);

}  // namespace qbl::qt

#endif  // QBL_QT_QTIMAGE_H
