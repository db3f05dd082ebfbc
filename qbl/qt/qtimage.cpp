// SPDX-License-Identifier: MIT
// Bitmaps as Qt images and back, and the color conversions.
#include "qbl/qt/qtimage.h"

#include <QPainter>
#include <cstring>

namespace qbl::qt {

namespace {

// Rows have no padding, so the stride is 4 bytes per pixel; widening to qsizetype before
// multiplying avoids int overflow.
qsizetype RowBytes(const TBitmap& Bitmap) {
  return static_cast<qsizetype>(Bitmap.Width()) * 4;
}

}  // namespace

QImage BitmapAsQImage(TBitmap& Bitmap) {
  // This check is needed because ScanLine(0) throws on a bitmap with zero rows.
  if (Bitmap.Empty()) return QImage();
  // Rows are contiguous, so row 0's pointer addresses the whole picture.
  return QImage(reinterpret_cast<uchar*>(Bitmap.ScanLine(0)), Bitmap.Width(), Bitmap.Height(),
                RowBytes(Bitmap), QImage::Format_RGB32);
}

QImage BitmapAsQImage(const TBitmap& Bitmap) {
  if (Bitmap.Empty()) return QImage();
  // The const-pointer constructor makes the image read-only over the buffer; a write detaches it
  // into a copy.
  return QImage(reinterpret_cast<const uchar*>(Bitmap.ScanLine(0)), Bitmap.Width(), Bitmap.Height(),
                RowBytes(Bitmap), QImage::Format_RGB32);
}

QImage BitmapToQImage(const TBitmap& Bitmap) {
  // copy detaches the image from the bitmap's buffer.
  return BitmapAsQImage(Bitmap).copy();
}

void QImageToBitmap(const QImage& Image, TBitmap& Bitmap) {
  if (Image.isNull()) {
    Bitmap.SetSize(0, 0);
    return;
  }
  QImage Rgb;
  if (Image.format() == QImage::Format_RGB32) {
    // Qt's implicit sharing makes this assignment a reference, not a pixel copy.
    Rgb = Image;  // shared, no copy
  } else if (Image.hasAlphaChannel()) {
    Rgb = QImage(Image.size(), QImage::Format_RGB32);
    // A QImage that cannot allocate comes out null, and that is mapped to bad_alloc here.
    if (Rgb.isNull()) throw std::bad_alloc();
    // Painting onto a white canvas composites translucent pixels onto white and leaves opaque ones
    // exact.
    Rgb.fill(Qt::white);
    QPainter Painter(&Rgb);
    Painter.drawImage(0, 0, Image);
  } else {
    Rgb = Image.convertToFormat(QImage::Format_RGB32);
    if (Rgb.isNull()) throw std::bad_alloc();
  }
  // A bitmap of the new size first, so that a failure leaves the old one as it was.
  TBitmap Copy;
  Copy.SetSize(Rgb.width(), Rgb.height());
  for (int Row = 0; Row < Rgb.height(); ++Row) {
    const auto* Source = reinterpret_cast<const uint32_t*>(Rgb.constScanLine(Row));
    uint32_t* Target = Copy.ScanLine(Row);
    // RGB32 keeps 0xFF in the top byte, and the mask clears it to the bitmap's 0x00RRGGBB layout.
    for (int X = 0; X < Rgb.width(); ++X) Target[X] = Source[X] & 0x00FFFFFFu;
  }
  // Assign runs only after the whole copy succeeded, so a failure earlier leaves Bitmap untouched.
  Bitmap.Assign(Copy);
}

QColor ToQColor(TColor Color) {
  const TColor Rgb = ColorToRGB(Color);
  // TColor holds red in the low byte, so 0x0000FF becomes QColor(255, 0, 0).
  return QColor(static_cast<int>(Rgb & 0xFF), static_cast<int>((Rgb >> 8) & 0xFF),
                static_cast<int>((Rgb >> 16) & 0xFF));
}

TColor FromQColor(const QColor& Color) {
  // An invalid color maps to black, 0.
  if (!Color.isValid()) return 0;
  const QRgb Rgb = Color.rgb();
  return static_cast<TColor>(qRed(Rgb)) | static_cast<TColor>(qGreen(Rgb)) << 8 |
         static_cast<TColor>(qBlue(Rgb)) << 16;
}

}  // namespace qbl::qt
