// SPDX-License-Identifier: MIT
// Tests of the rectangle outline and the frames: every edge's color, the styles that draw
// nothing, and the pen left at the last color.
#include <gtest/gtest.h>

#include <string>

#include "qbl/qblbase/draw.h"
#include "support/picture.h"

namespace qbl {
namespace {

using test::Picture;
using test::Rows;

constexpr TColor kColor1 = 0x000011, kColor2 = 0x000022, kColor3 = 0x000033, kColor4 = 0x000044,
                 kColor5 = 0x000055;

// The frame of style Style around (1, 1) .. (8, 8), colors shown as their digits.
std::string Frame(TFrameStyle Style, TColor* PenAfter = nullptr) {
  TBitmap B;
  B.SetSize(10, 10);
  DrawFrame(B.Canvas(), Style, 1, 1, 8, 8, kColor1, kColor2, kColor3, kColor4, kColor5);
  if (PenAfter != nullptr) *PenAfter = B.Canvas().Pen().Color();
  return Picture(B.Canvas(), B.Canvas().ClipRect(),
                 {{kColor1, '1'}, {kColor2, '2'}, {kColor3, '3'}, {kColor4, '4'}, {kColor5, '5'}});
}

// The two-pixel frame with outer left/top o1, outer right/bottom o2, inner left/top i1, inner
// right/bottom i2.
std::string ThreeD(char O1, char O2, char I1, char I2) {
  std::string P = Rows({"..........", ".aaaaaaaa.", ".accccccb.", ".ac....db.", ".ac....db.",
                        ".ac....db.", ".ac....db.", ".addddddb.", ".bbbbbbbb.", ".........."});
  for (char& Ch : P) {
    Ch = Ch == 'a' ? O1 : Ch == 'b' ? O2 : Ch == 'c' ? I1 : Ch == 'd' ? I2 : Ch;
  }
  return P;
}

TEST(DrawFrame, ThreeDStylesColorEachEdge) {
  struct Case {
    TFrameStyle Style;
    std::string Expected;
    TColor LastPen;
  };
  const Case Cases[] = {
      {fsRaised, ThreeD('1', '4', '2', '3'), kColor3},
      {fsLowered, ThreeD('3', '1', '4', '2'), kColor2},
      {fsEmbossed, ThreeD('1', '3', '3', '1'), kColor1},
      {fsEngraved, ThreeD('3', '1', '1', '3'), kColor3},
  };
  for (const Case& T : Cases) {
    TColor Pen = 0;
    EXPECT_EQ(Frame(T.Style, &Pen), T.Expected) << int{T.Style};
    EXPECT_EQ(Pen, T.LastPen) << int{T.Style};
  }
}

TEST(DrawFrame, SimpleUsesColor5AndOtherStylesDrawNothing) {
  TColor Pen = 0;
  EXPECT_EQ(Frame(fsSimple, &Pen),
            Rows({"..........", ".55555555.", ".5......5.", ".5......5.", ".5......5.",
                  ".5......5.", ".5......5.", ".5......5.", ".55555555.", ".........."}));
  EXPECT_EQ(Pen, kColor5);
  const std::string Blank =
      Rows({"..........", "..........", "..........", "..........", "..........", "..........",
            "..........", "..........", "..........", ".........."});
  for (int Style : {0, 6, 7, 255}) {
    Pen = 1;
    EXPECT_EQ(Frame(static_cast<TFrameStyle>(Style), &Pen), Blank) << Style;
    EXPECT_EQ(Pen, 0u) << Style;  // untouched
  }
}

TEST(DrawRectangle, AllFourCornersLieOnTheOutline) {
  TBitmap B;
  B.SetSize(6, 5);
  B.Canvas().Brush().SetColor(0x0000FF);
  DrawRectangle(B.Canvas(), 1, 1, 4, 3);
  EXPECT_EQ(Picture(B.Canvas(), B.Canvas().ClipRect()),
            Rows({"......", ".####.", ".#..#.", ".####.", "......"}));
  EXPECT_EQ(B.Canvas().PenPos(), (TPoint{1, 1}));
}

}  // namespace
}  // namespace qbl
