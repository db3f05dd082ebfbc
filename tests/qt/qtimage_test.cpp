// SPDX-License-Identifier: MIT
// Tests of bitmaps as Qt images and back, the colors, and the canvas widget.
#include "qbl/qt/qtimage.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "qbl/qt/canvaswidget.h"
#include "qtapp.h"

namespace qbl {
namespace {

// A bitmap whose every pixel differs from its neighbours, with every value of each channel.
void FillPattern(TBitmap& B) {
  // 61 * 37 gives 2257 pixels, more than 256, and each multiplier is odd, so every channel takes
  // all 256 values and neighbouring pixels differ.
  B.SetSize(61, 37);
  for (int32_t Y = 0; Y < B.Height(); ++Y) {
    uint32_t* Row = B.ScanLine(Y);
    for (int32_t X = 0; X < B.Width(); ++X) {
      const auto I = static_cast<uint32_t>(Y * B.Width() + X);
      // The bitmap holds each pixel as 0x00RRGGBB in its scan lines.
      Row[X] = ((I * 7) & 0xFF) << 16 | ((I * 13 + 5) & 0xFF) << 8 | ((I * 31 + 9) & 0xFF);
    }
  }
}

void ExpectSamePixels(const TBitmap& B, const QImage& Q) {
  ASSERT_EQ(Q.width(), B.Width());
  ASSERT_EQ(Q.height(), B.Height());
  for (int32_t Y = 0; Y < B.Height(); ++Y) {
    for (int32_t X = 0; X < B.Width(); ++X) {
      // QImage::pixel returns the pixel as opaque ARGB, so the bitmap's zero top byte is compared
      // as FF.
      ASSERT_EQ(Q.pixel(X, Y), 0xFF000000u | B.ScanLine(Y)[X]) << X << "," << Y;
    }
  }
}

TEST(QtImage, TheViewSharesThePixels) {
  TBitmap B;
  FillPattern(B);
  QImage View = qt::BitmapAsQImage(B);
  EXPECT_EQ(View.format(), QImage::Format_RGB32);
  // Both point to the same memory, so the view wraps the bitmap instead of copying it.
  EXPECT_EQ(static_cast<const void*>(View.constBits()), static_cast<const void*>(B.ScanLine(0)));
  ExpectSamePixels(B, View);
  // Drawing through Qt lands in the bitmap.
  {
    // The painter is closed at the end of the block, before the bitmap is read.
    QPainter P(&View);
    P.fillRect(0, 0, 2, 1, QColor(0x12, 0x34, 0x56));
  }
  // fillRect covers pixels 0 and 1 of row 0, and the color reads back in RRGGBB order.
  EXPECT_EQ(B.ScanLine(0)[1] & 0xFFFFFFu, 0x123456u);
}

TEST(QtImage, BitmapToImageToBitmapKeepsEveryPixel) {
  TBitmap B;
  FillPattern(B);
  const QImage Copy = qt::BitmapToQImage(B);
  // BitmapToQImage copies the pixels, so its memory differs from the bitmap's.
  EXPECT_NE(static_cast<const void*>(Copy.constBits()), static_cast<const void*>(B.ScanLine(0)));
  ExpectSamePixels(B, Copy);
  TBitmap Back;
  qt::QImageToBitmap(Copy, Back);
  ASSERT_EQ(Back.Width(), B.Width());
  ASSERT_EQ(Back.Height(), B.Height());
  for (int32_t Y = 0; Y < B.Height(); ++Y) {
    for (int32_t X = 0; X < B.Width(); ++X) ASSERT_EQ(Back.ScanLine(Y)[X], B.ScanLine(Y)[X]);
  }
}

TEST(QtImage, ImageToBitmapToImageKeepsEveryPixelOfEveryOpaqueFormat) {
  for (const auto Format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                            QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888}) {
    // The same opaque pattern is converted into each format, and the round trip must give back the
    // RGB32 original, including 24-bit, RGBA byte order and premultiplied input.
    QImage Q(53, 29, QImage::Format_RGB32);
    for (int Y = 0; Y < Q.height(); ++Y) {
      for (int X = 0; X < Q.width(); ++X) {
        const int I = Y * Q.width() + X;
        Q.setPixel(X, Y, qRgb((I * 11) & 0xFF, (I * 3 + 1) & 0xFF, (I * 17 + 2) & 0xFF));
      }
    }
    const QImage Source = Q.convertToFormat(Format);
    TBitmap B;
    qt::QImageToBitmap(Source, B);
    ExpectSamePixels(B, Q);
    EXPECT_EQ(qt::BitmapToQImage(B), Q) << Format;
  }
}

TEST(QtImage, TransparencyIsCompositedOntoWhite) {
  QImage Q(3, 1, QImage::Format_ARGB32);
  Q.setPixel(0, 0, qRgba(0, 0, 0, 0));      // clear
  Q.setPixel(1, 0, qRgba(255, 0, 0, 255));  // opaque red
  Q.setPixel(2, 0, qRgba(0, 0, 0, 128));    // half black
  TBitmap B;
  qt::QImageToBitmap(Q, B);
  // Alpha is composited onto white: a fully clear pixel becomes white, and half-transparent black
  // becomes a gray near 0x80 with equal channels.
  EXPECT_EQ(B.ScanLine(0)[0], 0xFFFFFFu);
  EXPECT_EQ(B.ScanLine(0)[1], 0xFF0000u);
  const uint32_t Grey = B.ScanLine(0)[2];
  EXPECT_EQ(Grey & 0xFF, (Grey >> 8) & 0xFF);
  EXPECT_GT(Grey & 0xFF, 0x70u);
  EXPECT_LT(Grey & 0xFF, 0x90u);
}

// An empty bitmap gives a null image both ways, and a null image empties a filled bitmap.
TEST(QtImage, EmptyBitmapsAndNullImages) {
  TBitmap B;
  EXPECT_TRUE(qt::BitmapAsQImage(B).isNull());
  EXPECT_TRUE(qt::BitmapToQImage(B).isNull());
  FillPattern(B);
  qt::QImageToBitmap(QImage(), B);
  EXPECT_TRUE(B.Empty());
}

TEST(QtColor, EveryChannelValueConvertsExactly) {
  for (uint32_t V = 0; V <= 255; ++V) {
    // TColor is $BBGGRR, while QColor takes red, green and blue by name; the alpha is always 255.
    const TColor C = V | (255 - V) << 8 | ((V * 7) & 0xFF) << 16;  // $BBGGRR
    const QColor Q = qt::ToQColor(C);
    EXPECT_EQ(Q.red(), static_cast<int>(V));
    EXPECT_EQ(Q.green(), static_cast<int>(255 - V));
    EXPECT_EQ(Q.blue(), static_cast<int>((V * 7) & 0xFF));
    EXPECT_EQ(Q.alpha(), 255);
    EXPECT_EQ(qt::FromQColor(Q), C);
  }
  // An invalid QColor gives 0, and a system color converts as its ColorToRGB value.
  EXPECT_EQ(qt::FromQColor(QColor()), 0u);
  EXPECT_EQ(qt::ToQColor(0xFF000005), qt::ToQColor(ColorToRGB(0xFF000005)));
}

TEST(QtCanvasWidget, ShowsWhatTheHandlerDrewAtTheWidgetsSize) {
  test::QtEnvironment::App();
  qt::TCanvasWidget W;
  W.resize(40, 30);
  W.show();
  W.SetOnDraw([&](TCanvas& C) {
    // 0x0000FF is red in $BBGGRR, which is why qRgb(255, 0, 0) is expected below.
    C.Pen().SetColor(0x0000FF);
    C.MoveTo(0, 5);
    C.LineTo(C.ClipRect().Right, 5);
  });
  // The bitmap follows the widget's size, and OnDraw's line across row 5 reaches the right edge at
  // pixel 39, while row 6 stays white.
  EXPECT_EQ(W.Bitmap().Width(), 40);
  EXPECT_EQ(W.Bitmap().Height(), 30);
  const QImage Shown = W.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Shown.pixel(39, 5), qRgb(255, 0, 0));
  EXPECT_EQ(Shown.pixel(10, 6), qRgb(255, 255, 255));
  W.resize(50, 20);  // a shown widget gets its resize event at once
  EXPECT_EQ(W.Bitmap().Width(), 50);
  EXPECT_EQ(W.grab().toImage().pixel(49, 5), qRgb(255, 0, 0));
}

TEST(QtCanvasWidget, ShowsTheApplicationsBitmapAfterChanged) {
  test::QtEnvironment::App();
  qt::TCanvasWidget W;
  // Drawing directly into the widget's bitmap shows only after Changed(), and sizeHint reports the
  // bitmap's size.
  W.Bitmap().SetSize(20, 10);
  W.Canvas().SetPixels(3, 4, 0x00FF00);
  W.Changed();
  EXPECT_EQ(W.sizeHint(), QSize(20, 10));
  W.resize(W.sizeHint());
  EXPECT_EQ(W.grab().toImage().pixel(3, 4), qRgb(0, 255, 0));
  W.Canvas().SetPixels(3, 4, 0x0000FF);
  W.Changed();
  EXPECT_EQ(W.grab().toImage().pixel(3, 4), qRgb(255, 0, 0));
}

}  // namespace
}  // namespace qbl
