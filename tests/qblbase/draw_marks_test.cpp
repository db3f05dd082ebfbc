// SPDX-License-Identifier: MIT
// Tests of the point marks: the shapes pixel for pixel (on a bitmap, against a golden image, and
// on the printer's canvas), the character marks and a mark as a bitmap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qbl/qblbase/draw.h"
#include "qbl/rtl/printer.h"
#include "support/picture.h"

namespace qbl {
namespace {

using test::Picture;
using test::Rows;

// Colors keep red in the low byte and blue in the high byte.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// Tests treat 0xFFFFFF as untouched background, so a new bitmap is taken to start white.
std::unique_ptr<TBitmap> WhiteBitmap(int32_t W, int32_t H) {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(W, H);
  return B;
}

// The area of 11 x 11 pixels around (X, Y).
TRect Around(int32_t X, int32_t Y) {
  // The right and bottom edges are exclusive: X - 5 up to X + 6 gives 11 columns, with X in the
  // sixth.
  return TRect{X - 5, Y - 5, X + 6, Y + 6};
}

// Mark 7 fills a 3x3 block in the pen colour over x and y 9..11. Afterwards the brush still has
// its colour and solid style.
TEST(DrawMark, FilledSquareKeepsTheBrushColor) {
  auto B = WhiteBitmap(20, 20);
  TCanvas& C = B->Canvas();
  C.Pen().SetColor(kRed);
  C.Brush().SetColor(kBlue);
  DrawMarkOnCanvas(C, 7, 10, 10);
  EXPECT_EQ(Picture(C, TRect{7, 7, 14, 14}, {{kRed, 'r'}}),
            Rows({".......", ".......", "..rrr..", "..rrr..", "..rrr..", ".......", "......."}));
  EXPECT_EQ(C.Brush().Color(), kBlue);
  EXPECT_EQ(C.Brush().Style(), bsSolid);
}

// Each case draws one mark at the centre of a 21x21 bitmap and compares the 11x11 window around
// it. Mark 0 is a single pixel, and mark 37's stem reaches the top row of the window.
TEST(DrawMark, ShapesPixelByPixel) {
  struct Case {
    uint8_t Mark;
    std::string Expected;  // 11 x 11 around the point
  };
  const Case Cases[] = {
      {0, Rows({"...........", "...........", "...........", "...........", "...........",
                ".....#.....", "...........", "...........", "...........", "...........",
                "..........."})},
      {2, Rows({"...........", "...........", "...........", ".....#.....", ".....#.....",
                "...#####...", ".....#.....", ".....#.....", "...........", "...........",
                "..........."})},
      {6, Rows({"...........", "...........", "..#.....#..", "...#...#...", "....#.#....",
                ".....#.....", "....#.#....", "...#...#...", "..#.....#..", "...........",
                "..........."})},
      {12, Rows({"...........", "...........", "..#######..", "..#.....#..", "..#.....#..",
                 "..#.....#..", "..#.....#..", "..#.....#..", "..#######..", "...........",
                 "..........."})},
      {13, Rows({"...........", "...........", ".....#.....", "....#.#....", "...#...#...",
                 "..#..#..#..", "...#...#...", "....#.#....", ".....#.....", "...........",
                 "..........."})},
      {15, Rows({"...........", "...........", ".....#.....", "....###....", "...#####...",
                 "..#######..", "...#####...", "....###....", ".....#.....", "...........",
                 "..........."})},
      {17, Rows({"...........", "...........", "....###....", "...#...#...", "..#.....#..",
                 "..#.....#..", "..#.....#..", "...#...#...", "....###....", "...........",
                 "..........."})},
      {18, Rows({"...........", "...........", "..#.#.#.#..", "...#.#.#...", "..#.#.#.#..",
                 "...#.#.#...", "..#.#.#.#..", "...#.#.#...", "..#.#.#.#..", "...........",
                 "..........."})},
      {21, Rows({"...........", "...........", "...........", "...........", "...........",
                 ".....#.....", "....#.#....", "...#...#...", "..#.....#..", "...........",
                 "..........."})},
      {24, Rows({"...........", "...........", "....###....", "...#####...", "..#######..",
                 "..#######..", "..#######..", "...#####...", "....###....", "...........",
                 "..........."})},
      {25, Rows({"...........", "...........", "..##...##..", "..###.###..", "...#####...",
                 "....###....", "...#####...", "..###.###..", "..##...##..", "...........",
                 "..........."})},
      {27, Rows({"...........", "...........", "...........", "....##.....", "...#..#....",
                 "...#..#....", "....##.....", "...........", "...........", "...........",
                 "..........."})},
      {30, Rows({"...........", "...........", "...........", "...........", "...........",
                 "..#######..", "...#####...", "....###....", ".....#.....", "...........",
                 "..........."})},
      {33, Rows({"...........", "...........", ".#########.", "..#.....#..", "..#.....#..",
                 "...#...#...", "...#...#...", "....#.#....", "....#.#....", ".....#.....",
                 "..........."})},
      {37, Rows({".....#.....", ".....#.....", ".....#.....", ".....#.....", ".....#.....",
                 "..#######..", "...........", "...........", "...........", "...........",
                 "..........."})},
      {38, Rows({"...........", "...........", "...........", "..#######..", ".....#.....",
                 ".....#.....", ".....#.....", "..#######..", "...........", "...........",
                 "..........."})},
      {43, Rows({"...........", "...........", "........##.", "......####.", "....######.",
                 "..########.", "....######.", "......####.", "........##.", "...........",
                 "..........."})},
      {49, Rows({"...........", ".....#.....", ".....#.....", "...#####...", "...#.#.#...",
                 ".#########.", "...#.#.#...", "...#####...", ".....#.....", ".....#.....",
                 "..........."})},
      {51, Rows({"...........", ".....#.....", "....###....", ".....#.....", "..#..#..#..",
                 ".#########.", "..#..#..#..", ".....#.....", "....###....", ".....#.....",
                 "..........."})},
  };
  // A fresh bitmap per mark keeps earlier shapes out of the window.
  for (const Case& T : Cases) {
    auto B = WhiteBitmap(21, 21);
    DrawMarkOnCanvas(B->Canvas(), T.Mark, 10, 10);
    EXPECT_EQ(Picture(B->Canvas(), Around(10, 10)), T.Expected) << "mark " << int{T.Mark};
  }
}

// Mark 37 at (10, 12) puts black ink at x 10 from y 5 to 12, leaves y 4 white, and spreads its
// base over x 7..13 only.
TEST(DrawMark, PinStemEndsSevenPixelsAbove) {
  auto B = WhiteBitmap(20, 20);
  DrawMarkOnCanvas(B->Canvas(), 37, 10, 12);
  for (int32_t Y = 12 - 7; Y <= 12; ++Y) EXPECT_EQ(B->Canvas().Pixels(10, Y), 0u) << Y;
  EXPECT_EQ(B->Canvas().Pixels(10, 12 - 8), 0xFFFFFFu);
  EXPECT_EQ(B->Canvas().Pixels(7, 12), 0u);  // the base runs from x - 3 to x + 3
  EXPECT_EQ(B->Canvas().Pixels(13, 12), 0u);
  EXPECT_EQ(B->Canvas().Pixels(14, 12), 0xFFFFFFu);
}

// Marks 16, 31, 33 and 48 are drawn as outlines even with a clear brush, so the chosen inner point
// stays white. Afterwards the brush is solid again and keeps its colour.
TEST(DrawMark, ClearBrushMarksLeaveTheBrushSolid) {
  // Each mark with a point inside its outline.
  for (const auto& [Mark, Inside] : {std::pair{16, TPoint{10, 10}}, std::pair{31, TPoint{10, 11}},
                                     std::pair{33, TPoint{10, 10}}, std::pair{48, TPoint{9, 9}}}) {
    auto B = WhiteBitmap(20, 20);
    TCanvas& C = B->Canvas();
    C.Brush().SetColor(kBlue);
    C.Brush().SetStyle(bsClear);
    DrawMarkOnCanvas(C, static_cast<uint8_t>(Mark), 10, 10);
    EXPECT_EQ(C.Brush().Style(), bsSolid) << Mark;
    EXPECT_EQ(C.Brush().Color(), kBlue) << Mark;
    EXPECT_EQ(C.Pixels(Inside.X, Inside.Y), 0xFFFFFFu) << Mark;  // outlined only
  }
}

// On the printer canvas the window of mark 2 shows the bar over columns 2..7 and the stem over
// rows 2..7. Mark 5's window has no ink at the upper-right and lower-right tips.
TEST(DrawMark, PatternMarksAreLinesOnThePrinter) {
  TPrinter& P = Printer();
  P.BeginDoc();
  TCanvas& C = P.Canvas();
  ASSERT_TRUE(C.IsPrinterCanvas());
  DrawMarkOnCanvas(C, 2, 100, 100);
  EXPECT_EQ(Picture(C, Around(100, 100)),
            Rows({"...........", "...........", ".....#.....", ".....#.....", ".....#.....",
                  "..######...", ".....#.....", ".....#.....", "...........", "...........",
                  "..........."}));
  DrawMarkOnCanvas(C, 5, 200, 100);
  EXPECT_EQ(Picture(C, Around(200, 100)),
            Rows({"...........", "...........", "..#........", "...#...#...", "....#.#....",
                  ".....#.....", "....#.#....", "...#...#...", "..#........", "...........",
                  "..........."}));
  // The checkerboard is zero-length lines: nothing with a thin pen, dots with a wide one.
  DrawMarkOnCanvas(C, 18, 300, 100);
  // A thin-pen checkerboard matches an untouched area, so it leaves no ink. With width 3, dots
  // appear at the diagonal offsets of 3 pixels.
  EXPECT_EQ(Picture(C, Around(300, 100)), Picture(C, Around(400, 400)));
  C.Pen().SetWidth(3);
  DrawMarkOnCanvas(C, 18, 300, 100);
  EXPECT_EQ(C.Pixels(297, 97), 0u);
  EXPECT_EQ(C.Pixels(303, 103), 0u);
  // Abort ends the document begun by BeginDoc.
  P.Abort();
}

// Each mark is drawn as the paired character: 65 as "A", 200 as "0", 203 as "3" and 215 as U+00D7.
// The canvas is left with the font colour set to the pen colour and the brush clear.
TEST(DrawMark, CharacterMarksAreCentredAndLeaveFontColorAndClearBrush) {
  for (const auto& [Mark, Text] :
       {std::pair{uint8_t{65}, String(u"A")}, std::pair{uint8_t{203}, String(u"3")},
        std::pair{uint8_t{200}, String(u"0")}, std::pair{uint8_t{215}, String(u"\u00D7")}}) {
    auto B = WhiteBitmap(40, 40);
    TCanvas& C = B->Canvas();
    C.Pen().SetColor(kRed);
    DrawMarkOnCanvas(C, Mark, 20, 20);
    EXPECT_EQ(C.Font().Color(), kRed);
    EXPECT_EQ(C.Brush().Style(), bsClear);

    // The same as writing the character at (x - w div 2, y - h div 2).
    auto Ref = WhiteBitmap(40, 40);
    TCanvas& R = Ref->Canvas();
    R.Font().SetColor(kRed);
    R.Brush().SetStyle(bsClear);
    // Integer halving places the text's top left at (20 - w / 2, 20 - h / 2), and the whole canvas
    // must match pixel for pixel.
    R.TextOut(20 - R.TextWidth(Text) / 2, 20 - R.TextHeight(Text) / 2, Text);
    EXPECT_EQ(Picture(C, C.ClipRect()), Picture(R, R.ClipRect())) << int{Mark};
  }
}

// The non-white bounding box gives the ink's extent. (Min + Max) - 40 within 2 means its centre
// lies within one pixel of 20.
TEST(DrawMark, CharacterCellIsCentredWithinOnePixel) {
  auto B = WhiteBitmap(40, 40);
  TCanvas& C = B->Canvas();
  C.Brush().SetColor(kBlue);  // the brush becomes clear before the cell is written
  DrawMarkOnCanvas(C, 'H', 20, 20);
  // The ink of "H" (no descender, no overhang) has its centre within a pixel of the point.
  int32_t MinX = 40, MaxX = -1, MinY = 40, MaxY = -1;
  for (int32_t Y = 0; Y < 40; ++Y) {
    for (int32_t X = 0; X < 40; ++X) {
      if (C.Pixels(X, Y) == 0xFFFFFF) continue;
      MinX = std::min(MinX, X), MaxX = std::max(MaxX, X);
      MinY = std::min(MinY, Y), MaxY = std::max(MaxY, Y);
    }
  }
  ASSERT_GE(MaxX, MinX);
  EXPECT_LE(std::abs((MinX + MaxX) - 40), 2) << MinX << ".." << MaxX;
  EXPECT_LE(std::abs((MinY + MaxY) - 40), 2) << MinY << ".." << MaxY;
}

// Mark 9 with margin 2 gives an 11x11 bitmap, a 7-pixel square plus 2 pixels on each side. The
// size is 7 + 2 * margin, with the margin held to 0..255: -5 gives 7, and 100000 gives 517.
TEST(CreateMarkAsBitmap, SizeBackgroundAndMark) {
  const auto B = CreateMarkAsBitmap(9, kRed, 0xFFFFFF, 2);
  ASSERT_EQ(B->Width(), 11);
  ASSERT_EQ(B->Height(), 11);
  EXPECT_EQ(Picture(B->Canvas(), B->Canvas().ClipRect(), {{kRed, 'r'}}),
            Rows({"...........", "...........", "..rrrrrrr..", "..rrrrrrr..", "..rrrrrrr..",
                  "..rrrrrrr..", "..rrrrrrr..", "..rrrrrrr..", "..rrrrrrr..", "...........",
                  "..........."}));
  EXPECT_FALSE(B->Canvas().IsPrinterCanvas());

  struct Case {
    int32_t Margin, Size;
  };
  for (const Case& T : {Case{-5, 7}, Case{0, 7}, Case{255, 517}, Case{100000, 517}}) {
    const auto M = CreateMarkAsBitmap(2, kRed, kBlue, T.Margin);
    EXPECT_EQ(M->Width(), T.Size) << T.Margin;
    EXPECT_EQ(M->Height(), T.Size) << T.Margin;
    EXPECT_EQ(M->Canvas().Pixels(0, 0), kBlue);
    // The size is always odd, so Size / 2 is the exact centre pixel, such as 258 for 517.
    const int32_t Centre = T.Size / 2;
    EXPECT_EQ(M->Canvas().Pixels(Centre, Centre), kRed);  // the pattern's middle
  }
}

// Marks 0 to 51, 13 to a row in cells of 20 pixels, black on white, drawn on one canvas one
// after the other.
std::unique_ptr<TBitmap> MarkSheet() {
  // The sheet is 13 cells by 4 cells of 20 pixels, 260x80 in all. Mark m is centred at (m % 13 *
  // 20 + 10, m / 13 * 20 + 10), so mark 14 sits at (30, 30).
  auto B = WhiteBitmap(13 * 20, 4 * 20);
  for (int Mark = 0; Mark <= 51; ++Mark)
    DrawMarkOnCanvas(B->Canvas(), static_cast<uint8_t>(Mark), Mark % 13 * 20 + 10,
                     Mark / 13 * 20 + 10);
  return B;
}

TEST(DrawMark, ShapeMarksMatchTheGoldenImage) {
  const std::string Golden = std::string(QBL_TEST_DATA_DIR) + "/marks_0_51.png";
  const auto Sheet = MarkSheet();
  // With QBL_UPDATE_GOLDEN set, the PNG is rewritten from the current drawing before it is read
  // back, so the comparison passes by construction.
  if (std::getenv("QBL_UPDATE_GOLDEN") != nullptr) Sheet->SaveToFile(FromUtf8(Golden));
  TBitmap Expected;
  Expected.LoadFromFile(FromUtf8(Golden));
  ASSERT_EQ(Expected.Width(), Sheet->Width());
  ASSERT_EQ(Expected.Height(), Sheet->Height());
  int Differences = 0;
  for (int32_t Y = 0; Y < Sheet->Height(); ++Y) {
    for (int32_t X = 0; X < Sheet->Width(); ++X) {
      // Only the first five differing pixels are reported. Y / 20 * 13 + X / 20 recovers the mark
      // whose cell holds the pixel, reversing MarkSheet's placement.
      if (Sheet->Canvas().Pixels(X, Y) != Expected.Canvas().Pixels(X, Y) && ++Differences <= 5)
        ADD_FAILURE() << "pixel " << X << "," << Y << " of mark " << (Y / 20 * 13 + X / 20);
    }
  }
  EXPECT_EQ(Differences, 0);
}

}  // namespace
}  // namespace qbl
