// SPDX-License-Identifier: MIT
// Tests of the canvas: the pixel rules of lines, rectangles, ellipses and polygons, pens,
// brushes, pixels, bitmap copies and text.
#include <gtest/gtest.h>

#include "qbl/rtl/bitmap.h"
#include "qbl/rtl/canvas.h"
#include "support/picture.h"

namespace qbl {
namespace {

using test::Picture;
using test::Rows;

// TColor keeps red in the low byte and blue in bits 16 to 23.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// A white bitmap of W x H with a black one-pixel pen and a red solid brush.
class CanvasTest : public ::testing::Test {
 protected:
  // Each call replaces the bitmap, so every case starts from white pixels and a default pen; only
  // the brush colour is set to red.
  void Make(int32_t W, int32_t H) {
    B = std::make_unique<TBitmap>();
    B->SetSize(W, H);
    C().Brush().SetColor(kRed);
  }
  TCanvas& C() { return B->Canvas(); }
  // The expected rows use 'r' for red, 'b' for blue, '#' for the black pen and '.' for white.
  std::string Pic(TRect Area) { return Picture(C(), Area, {{kRed, 'r'}, {kBlue, 'b'}}); }
  // On a bitmap canvas the clip rectangle is the whole bitmap, so All shows every pixel.
  std::string All() { return Pic(C().ClipRect()); }

  std::unique_ptr<TBitmap> B;
};

TEST_F(CanvasTest, LineToLeavesItsEndPointUnpainted) {
  struct Case {
    TPoint From, To;
    std::string Expected;
  };
  // For (0,0) to (4,1), y = x/4 gives 0.5 at x = 2, which rounds to 0, so row 0 gets x 0 to 2 and
  // row 1 gets x 3; drawn back from (4,1), the end (0,0) is left out, giving x 4 and 3 on row 1
  // and x 2 and 1 on row 0.
  const Case Cases[] = {
      {{0, 0}, {5, 0}, Rows({"#####...", "........"})},
      {{5, 1}, {0, 1}, Rows({"........", ".#####.."})},
      {{0, 0}, {0, 2}, Rows({"#.......", "#......."})},
      {{0, 0}, {2, 2}, Rows({"#.......", ".#......"})},
      // An exact half goes to the smaller coordinate, so both directions share their pixels.
      {{0, 0}, {4, 1}, Rows({"###.....", "...#...."})},
      {{4, 1}, {0, 0}, Rows({".##.....", "...##..."})},
      {{3, 0}, {3, 0}, Rows({"........", "........"})},  // a point to itself: nothing
  };
  for (const Case& T : Cases) {
    Make(8, 2);
    C().MoveTo(T.From.X, T.From.Y);
    C().LineTo(T.To.X, T.To.Y);
    EXPECT_EQ(All(), T.Expected) << T.From.X << "," << T.From.Y << " -> " << T.To.X << ","
                                 << T.To.Y;
    // The pen always ends at the target, even when nothing was painted.
    EXPECT_EQ(C().PenPos(), T.To);
  }
}

TEST_F(CanvasTest, SteepLinesAndClipping) {
  Make(5, 6);
  C().MoveTo(0, 0);
  // For k = 0 to 4 (the end is left out) x is 0, 0.4, 0.8, 1.2 and 1.6, rounded to 0, 0, 1, 1 and
  // 2; row 3 is then painted over by the horizontal line.
  C().LineTo(2, 5);  // y-major: x = 2k/5 rounded
  C().MoveTo(-100, 3);
  C().LineTo(100, 3);  // clipped on both sides
  EXPECT_EQ(All(), Rows({"#....", "#....", ".#...", "#####", "..#..", "....."}));
}

TEST_F(CanvasTest, RectangleOutlinesAndFillsTheBoxRightAndBottomExclusive) {
  Make(8, 6);
  // The box is normalised to (1,1)-(6,5): the outline covers columns 1 to 5 and rows 1 to 4, and
  // the brush fills what lies inside it.
  C().Rectangle(6, 5, 1, 1);  // corners in any order
  EXPECT_EQ(All(), Rows({"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........"}));

  Make(5, 4);
  C().Brush().SetStyle(bsClear);
  C().Rectangle(0, 0, 4, 3);
  // A 1 x 1 box paints just pixel (4,3), and a box of zero width paints nothing.
  C().Rectangle(4, 3, 5, 4);  // one pixel
  C().Rectangle(2, 2, 2, 4);  // empty
  EXPECT_EQ(All(), Rows({"####.", "#..#.", "####.", "....#"}));

  Make(4, 3);
  C().Pen().SetStyle(psClear);
  // Without a pen the brush alone fills columns 0 to 2 and rows 0 and 1.
  C().Rectangle(0, 0, 3, 2);
  EXPECT_EQ(All(), Rows({"rrr.", "rrr.", "...."}));
}

TEST_F(CanvasTest, EllipseIsTheCircleOfItsBox) {
  Make(7, 7);
  // The 7 x 7 box gives a circle touching the middle of each side; reversed corners with a clear
  // brush give the same outline unfilled.
  C().Ellipse(0, 0, 7, 7);
  EXPECT_EQ(All(),
            Rows({"..###..", ".#rrr#.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#rrr#.", "..###.."}));
  Make(5, 5);
  C().Ellipse(0, 0, 5, 5);
  EXPECT_EQ(All(), Rows({".###.", "#rrr#", "#rrr#", "#rrr#", ".###."}));
  Make(4, 4);
  C().Ellipse(0, 0, 4, 4);
  EXPECT_EQ(All(), Rows({".##.", "#rr#", "#rr#", ".##."}));
  Make(4, 4);
  C().Brush().SetStyle(bsClear);
  C().Ellipse(4, 4, 0, 0);
  EXPECT_EQ(All(), Rows({".##.", "#..#", "#..#", ".##."}));
}

TEST_F(CanvasTest, EllipseReachesEverySideOfItsBox) {
  Make(12, 12);
  // Each ellipse touches all four sides of its box: the flat one spans rows 1 to 3 and columns 1
  // to 10, the thin one columns 1 and 2.
  C().Ellipse(1, 1, 11, 4);  // flat
  C().Ellipse(1, 5, 3, 12);  // tall and thin
  C().Pen().SetStyle(psClear);
  // Without a pen the fill alone reaches the box edges, columns and rows 5 to 11.
  C().Ellipse(5, 5, 12, 12);  // fill only
  EXPECT_EQ(All(), Rows({"............", "..########..", ".#rrrrrrrr#.", "..########..",
                         "............", ".##....rrr..", ".##...rrrrr.", ".##..rrrrrrr",
                         ".##..rrrrrrr", ".##..rrrrrrr", ".##...rrrrr.", ".##....rrr.."}));
}

TEST_F(CanvasTest, PolygonFillsInsideAndOutlinesThroughItsPoints) {
  Make(6, 6);
  C().Pen().SetStyle(psClear);
  C().Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  // Without a pen only pixels inside the square fill, columns and rows 0 to 3, so the right and
  // bottom edges are exclusive as with Rectangle.
  EXPECT_EQ(All(), Rows({"rrrr..", "rrrr..", "rrrr..", "rrrr..", "......", "......"}));

  Make(6, 6);
  C().Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  // With a pen the outline passes through every vertex, (4,4) included, so it spans 5 x 5, and the
  // pen ends back at the first point.
  EXPECT_EQ(All(), Rows({"#####.", "#rrr#.", "#rrr#.", "#rrr#.", "#####.", "......"}));
  EXPECT_EQ(C().PenPos(), (TPoint{0, 0}));

  Make(5, 3);
  C().Pen().SetStyle(psClear);
  C().Polygon({{0, 0}, {2, 2}, {4, 0}});
  // The triangle fills x 0 to 3 on row 0 and x 1 and 2 on row 1, while its outline also paints the
  // apex (2,2).
  EXPECT_EQ(All(), Rows({"rrrr.", ".rr..", "....."}));
  Make(5, 3);
  C().Brush().SetStyle(bsClear);
  C().Polygon({{0, 0}, {2, 2}, {4, 0}});
  EXPECT_EQ(All(), Rows({"#####", ".#.#.", "..#.."}));
}

TEST_F(CanvasTest, PolygonUsesTheEvenOddRule) {
  Make(5, 5);
  C().Pen().SetStyle(psClear);
  C().Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}});  // twice round
  // Going round the square twice crosses every inner point an even number of times, so nothing is
  // filled.
  EXPECT_EQ(All(), Rows({".....", ".....", ".....", ".....", "....."}));
  Make(7, 7);
  C().Pen().SetStyle(psClear);
  // A square drawn twice over the middle: the overlap is outside under even-odd.
  C().Polygon({{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {0, 2}});
  // The inner square, columns and rows 2 and 3, lies inside both loops and stays white.
  EXPECT_EQ(All(),
            Rows({"rrrrrr.", "rrrrrr.", "rr..rr.", "rr..rr.", "rrrrrr.", "rrrrrr.", "......."}));
  Make(3, 3);
  // An empty point list draws nothing and does not raise.
  C().Polygon(std::span<const TPoint>{});
  EXPECT_EQ(All(), Rows({"...", "...", "..."}));
}

TEST_F(CanvasTest, WidePensDrawRoundEndedStrokes) {
  Make(9, 9);
  C().Pen().SetWidth(5);
  C().MoveTo(4, 4);
  C().LineTo(4, 4);  // a dot
  // A 5-pixel pen dot is a disc of diameter 5 centred on (4,4), without its four corners.
  EXPECT_EQ(Pic(TRect{2, 2, 7, 7}), Rows({".###.", "#####", "#####", "#####", ".###."}));

  Make(11, 4);
  C().Pen().SetWidth(3);
  C().MoveTo(2, 1);
  C().LineTo(8, 1);
  // Round ends of radius 1 extend the width-3 stroke one pixel past both points, columns 1 to 9
  // and rows 0 to 2, so the end point is painted here, unlike with a 1-pixel pen.
  EXPECT_EQ(All(), Rows({".#########.", ".#########.", ".#########.", "..........."}));

  // Even widths lie half a pixel up and to the left.
  Make(11, 4);
  C().Pen().SetWidth(2);
  C().MoveTo(2, 2);
  C().LineTo(8, 2);
  // Width 2 at y = 2 covers rows 1 and 2 and columns 1 to 8.
  EXPECT_EQ(All(), Rows({"...........", ".########..", ".########..", "..........."}));
}

TEST_F(CanvasTest, InsideFrameKeepsAWideStrokeInItsBox) {
  Make(12, 12);
  C().Brush().SetStyle(bsClear);
  C().Pen().SetWidth(3);
  C().Pen().SetStyle(psInsideFrame);
  C().Rectangle(1, 1, 11, 11);
  // psInsideFrame moves the path inward, so the 3-pixel stroke fills rows and columns 1 to 3 and 8
  // to 10, all inside the box.
  EXPECT_EQ(All(), Rows({"............", ".##########.", ".##########.", ".##########.",
                         ".###....###.", ".###....###.", ".###....###.", ".###....###.",
                         ".##########.", ".##########.", ".##########.", "............"}));
  Make(12, 12);
  C().Brush().SetStyle(bsClear);
  C().Pen().SetWidth(3);
  C().Rectangle(1, 1, 11, 11);  // centred on the outermost pixels: one pixel outside
  // Without psInsideFrame the stroke is centred on column 1 and column 10, spilling into columns 0
  // and 11, while column 4 stays clear.
  EXPECT_EQ(C().Pixels(0, 5), 0u);
  EXPECT_EQ(C().Pixels(11, 5), 0u);
  EXPECT_EQ(C().Pixels(4, 5), 0xFFFFFFu);

  Make(9, 9);
  C().Pen().SetWidth(2);
  C().Pen().SetStyle(psInsideFrame);
  C().Ellipse(0, 0, 9, 9);
  // The width-2 inside-frame ellipse also stays within its 9 x 9 box.
  EXPECT_EQ(All(), Rows({"..#####..", ".#######.", "###rrr###", "##rrrrr##", "##rrrrr##",
                         "##rrrrr##", "###rrr###", ".#######.", "..#####.."}));
}

TEST_F(CanvasTest, PenStylesRepeatTheirPatternAcrossLines) {
  Make(20, 3);
  C().Pen().SetStyle(psDot);
  C().MoveTo(0, 0);
  C().LineTo(20, 0);
  C().MoveTo(0, 1);
  C().LineTo(4, 1);
  C().LineTo(20, 1);  // continues the pattern
  C().MoveTo(0, 2);
  C().LineTo(4, 2);
  C().MoveTo(4, 2);  // restarts it
  C().LineTo(20, 2);
  // psDot repeats 3 pixels on and 3 off; a LineTo from the pen's position keeps the pattern's
  // phase, so row 1 matches row 0, while a MoveTo restarts it at x 4 on row 2.
  EXPECT_EQ(All(), Rows({"###...###...###...##", "###...###...###...##", "###.###...###...###."}));
  Make(30, 1);
  C().Pen().SetStyle(psDashDot);
  C().MoveTo(0, 0);
  C().LineTo(30, 0);
  // psDashDot runs 9 on, 6 off, 3 on and 6 off, 24 pixels, and then starts over with its 9-pixel
  // dash.
  EXPECT_EQ(All(), Rows({"#########......###......######"}));
  Make(5, 1);
  C().Pen().SetStyle(psClear);
  C().MoveTo(0, 0);
  C().LineTo(5, 0);
  EXPECT_EQ(All(), Rows({"....."}));
  // psClear paints nothing, but LineTo still moves the pen.
  EXPECT_EQ(C().PenPos(), (TPoint{5, 0}));
}

TEST_F(CanvasTest, PixelsAndFills) {
  Make(4, 3);
  C().SetPixels(1, 1, kBlue);
  C().SetPixels(-1, 0, kBlue);  // outside: nothing
  C().SetPixels(4, 0, kBlue);
  EXPECT_EQ(C().Pixels(1, 1), kBlue);
  // Outside reads return kInvalidPixel and outside writes are ignored.
  EXPECT_EQ(C().Pixels(4, 0), kInvalidPixel);
  EXPECT_EQ(C().Pixels(0, -1), kInvalidPixel);
  // FillRect is clipped to the canvas and excludes right and bottom: columns 2 and 3, rows 0 and
  // 1.
  C().FillRect(TRect{2, 0, 9, 2});
  C().Brush().SetStyle(bsClear);
  // A clear brush makes FillRect paint nothing.
  C().FillRect(TRect{0, 2, 4, 3});
  EXPECT_EQ(All(), Rows({"..rr", ".brr", "...."}));
  // System colors draw in the host's fixed scheme.
  C().SetPixels(0, 0, 0xFF00000F);  // clBtnFace
  // A system colour is written as its RGB value in the host scheme and is read back that way.
  EXPECT_EQ(C().Pixels(0, 0), 0xF0F0F0u);
  EXPECT_EQ(ColorToRGB(0xFF000005), 0xFFFFFFu);  // clWindow
  EXPECT_EQ(ColorToRGB(0xFF0000FF), 0u);         // no such system color
  EXPECT_EQ(ColorToRGB(0x1FFFFFFF), 0xFFFFFFu);  // other values keep their low bytes
}

TEST(Canvas, WithoutPixelsDrawsNothing) {
  TCanvas C;
  // A canvas with no bitmap has an empty clip, ignores drawing and reads kInvalidPixel, yet can
  // still measure text.
  EXPECT_EQ(C.ClipRect(), (TRect{0, 0, 0, 0}));
  C.Rectangle(0, 0, 10, 10);
  C.LineTo(5, 5);
  EXPECT_EQ(C.Pixels(0, 0), kInvalidPixel);
  EXPECT_FALSE(C.IsPrinterCanvas());
  EXPECT_GT(C.TextWidth(u"abc"), 0);
}

TEST(PenAndBrush, SettersNotifyAndASetColorMakesABrushSolid) {
  TPen P;
  int Changes = 0;
  P.SetOnChange([&](TObject*) { ++Changes; });
  // Width 0 is raised to 1, the current width, so it fires nothing; SetWidth(3), SetStyle and the
  // first SetColor fire, and the repeated colour does not, three changes in all.
  P.SetWidth(0);  // becomes 1, which it is
  P.SetWidth(3);
  P.SetStyle(psDash);
  P.SetColor(kRed);
  P.SetColor(kRed);
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(P.Width(), 3);
  TPen Q;
  // Assign copies a pen's colour and style.
  Q.Assign(P);
  EXPECT_EQ(Q.Color(), kRed);
  EXPECT_EQ(Q.Style(), psDash);

  TBrush Br;
  EXPECT_EQ(Br.Color(), 0xFFFFFFu);
  Br.SetStyle(bsClear);
  // The brush is already white, yet SetColor still makes its style solid.
  Br.SetColor(0xFFFFFF);
  EXPECT_EQ(Br.Style(), bsSolid);
  // Pens and brushes cannot be assigned to each other.
  EXPECT_THROW(Br.Assign(P), EConvertError);
}

TEST_F(CanvasTest, DrawAndStretchDrawCopyPixels) {
  TBitmap Src;
  Src.SetSize(2, 2);
  Src.Canvas().SetPixels(0, 0, kRed);
  Src.Canvas().SetPixels(1, 1, kBlue);
  Make(8, 5);
  // At x = -1 only the source's right column lands, at column 0, so its blue pixel appears at
  // (0,1).
  C().Draw(-1, 0, Src);  // clipped
  C().Draw(1, 2, Src);
  // Stretching 2 x 2 into 4 x 4 doubles every source pixel: red covers (3,0) to (4,1) and blue
  // (5,2) to (6,3).
  C().StretchDraw(TRect{3, 0, 7, 4}, Src);
  C().StretchDraw(TRect{8, 4, 7, 3}, Src);  // mirrored, one pixel: the source's middle
  EXPECT_EQ(All(), Rows({"...rr...", "b..rr...", ".r...bb.", "..b..bbr", "........"}));
  // Drawing a bitmap onto its own canvas must work and leave (4,1) red.
  C().Draw(1, 0, *B);  // onto itself
  EXPECT_EQ(C().Pixels(4, 1), kRed);
}

TEST_F(CanvasTest, TextOutFillsTheCellAndBlendsTheGlyphs) {
  Make(60, 30);
  const String Text = u"Mg";
  // TextWidth and TextHeight give the size of the cell that TextOut fills.
  const int32_t W = C().TextWidth(Text), H = C().TextHeight(Text);
  const TTextMetric M = C().TextMetric();
  EXPECT_EQ(H, M.tmHeight);
  // Text height is ascent plus descent, with no extra leading counted beyond tmHeight.
  EXPECT_EQ(M.tmHeight, M.tmAscent + M.tmDescent);
  EXPECT_GE(M.tmHeight, 11);  // the default 11-pixel em plus leading
  EXPECT_NE(M.tmPitchAndFamily & TMPF_TRUETYPE, 0);
  EXPECT_EQ(C().TextWidth(u""), 0);
  EXPECT_GT(W, C().TextWidth(u"M"));

  C().Font().SetColor(kBlue);
  C().Brush().SetColor(0x00FF00);
  // TextOut fills the cell with the green brush and draws the glyphs in the font's blue, then
  // moves the pen to the cell's right edge.
  C().TextOut(5, 4, Text);
  EXPECT_EQ(C().PenPos(), (TPoint{5 + W, 4}));
  // The cell is filled exactly; the glyphs are blue where they cover a pixel fully.
  int Blue = 0, Other = 0;
  for (int32_t Y = 0; Y < 30; ++Y) {
    for (int32_t X = 0; X < 60; ++X) {
      // The cell starts at (5,4) and is W x H; nothing outside it may change.
      const bool InCell = X >= 5 && X < 5 + W && Y >= 4 && Y < 4 + H;
      const TColor P = C().Pixels(X, Y);
      if (!InCell) {
        EXPECT_EQ(P, 0xFFFFFFu) << X << "," << Y;
      } else if (P == kBlue) {
        ++Blue;
      } else if (P != 0x00FF00) {
        ++Other;  // antialiased edge
      }
    }
  }
  EXPECT_GT(Blue, 10);
  EXPECT_GT(Other, 0);

  // A clear brush leaves the cell's background alone.
  Make(60, 30);
  C().Brush().SetStyle(bsClear);
  C().TextOut(5, 4, u"-");
  // The dash glyph does not cover the cell's top-left pixel, so with a clear brush that pixel
  // stays white.
  EXPECT_EQ(C().Pixels(5, 4), 0xFFFFFFu);
}

TEST_F(CanvasTest, FontHeightAndStyleChangeTheText) {
  Make(10, 10);
  TFont& F = C().Font();
  const int32_t Small = C().TextHeight(u"x");
  F.SetSize(20);
  // Size 20 must make text more than twice the default height.
  EXPECT_GT(C().TextHeight(u"x"), 2 * Small);
  F.SetHeight(40);  // a cell height
  // A height sets the whole cell height, so TextHeight returns exactly 40.
  EXPECT_EQ(C().TextHeight(u"x"), 40);
  F.SetSize(12);
  const int32_t Regular = C().TextWidth(u"www");
  F.SetStyle({fsBold});
  EXPECT_GT(C().TextWidth(u"www"), Regular);
  // A family without a bold face is emboldened.
  F.SetName(u"DejaVu Math TeX Gyre");
  F.SetStyle({});
  const int32_t MathRegular = C().TextWidth(u"www");
  F.SetStyle({fsBold, fsItalic});
  // Bold italic must still widen text in a family with only one face.
  EXPECT_GT(C().TextWidth(u"www"), MathRegular);
  // An unknown family gets the nearest installed font.
  F.SetName(u"No Such Family 12345");
  // Even an unknown family still measures text.
  EXPECT_GT(C().TextWidth(u"www"), 0);
}

TEST_F(CanvasTest, UnderlineAndStrikeOutDrawLines) {
  Make(40, 30);
  C().Brush().SetStyle(bsClear);
  C().Font().SetStyle({fsUnderline, fsStrikeOut});
  // With a clear brush and blank text, only the underline and strikeout lines paint black.
  C().TextOut(2, 2, u"  ");  // blanks: only the lines show
  const TTextMetric M = C().TextMetric();
  const int32_t W = C().TextWidth(u"  ");
  int Rows = 0;
  for (int32_t Y = 0; Y < 30; ++Y) {
    // Each black pixel in column 2 marks a line row; every such line must end at the text's last
    // column, 2 + W - 1, and not reach 2 + W.
    if (C().Pixels(2, Y) == 0) {
      ++Rows;
      EXPECT_EQ(C().Pixels(2 + W - 1, Y), 0u);
      EXPECT_EQ(C().Pixels(2 + W, Y), 0xFFFFFFu);
    }
  }
  EXPECT_GE(Rows, 2);
  EXPECT_EQ(C().Pixels(2, 2 + M.tmAscent), 0xFFFFFFu);  // nothing on the baseline itself
}

}  // namespace
}  // namespace qbl
