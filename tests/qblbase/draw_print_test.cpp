// SPDX-License-Identifier: MIT
// Tests of printing a bitmap (rendered back from the PDF), the TrueType test and the font size
// as the screen shows it.
#include <gtest/gtest.h>

#include <string>

#include "qbl/qblbase/draw.h"
#include "qbl/qblbase/exceptions.h"
#include "qbl/rtl/fontface_internal.h"
#include "qbl/rtl/printer.h"
#include "qbl/rtl/screen.h"
#include "support/command.h"
#include "support/testutil.h"

namespace qbl {
namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// Whether two colors differ by at most Tolerance in every channel.
bool Near(TColor A, TColor B, int Tolerance = 8) {
  for (int Shift = 0; Shift < 24; Shift += 8) {
    if (std::abs(static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((B >> Shift) & 0xFF)) >
        Tolerance)
      return false;
  }
  return true;
}

TEST(PrintBitmap, ThePrintedPdfShowsTheBitmapAtItsPlace) {
  test::TempDir Dir;
  // 120 x 80 red with a blue 40 x 40 square at (40, 20).
  TBitmap B;
  B.SetSize(120, 80);
  B.Canvas().Brush().SetColor(kRed);
  B.Canvas().FillRect(TRect{0, 0, 120, 80});
  B.Canvas().Brush().SetColor(kBlue);
  B.Canvas().FillRect(TRect{40, 20, 80, 60});

  TPrinter& P = Printer();
  P.SetFileName(FromUtf8(Dir.File("print.pdf")));
  PrintBitmap(B, 10, 10);  // no document: goes nowhere
  EXPECT_FALSE(P.Printing());
  P.BeginDoc();
  PrintBitmap(B, 600, 900);
  EXPECT_TRUE(P.Printing());  // the caller ends the document
  EXPECT_EQ(P.Canvas().Pixels(600 + 50, 900 + 30), kBlue);
  P.EndDoc();

  const auto R = test::RunCommand("pdftoppm -r 300 -png -f 1 -l 1 '" + Dir.File("print.pdf") +
                                  "' '" + Dir.File("page") + "' 2>&1");
  ASSERT_EQ(R.Status, 0) << "pdftoppm (poppler-utils, installed by scripts/deps.sh): " << R.Out;
  TBitmap Page;
  Page.LoadFromFile(FromUtf8(Dir.File("page-1.png")));
  EXPECT_NEAR(Page.Width(), P.PageWidth(), 1);
  EXPECT_NEAR(Page.Height(), P.PageHeight(), 1);
  const TCanvas& C = Page.Canvas();
  // Inside each area, two pixels away from its edges, which may blend at most one pixel.
  for (int32_t Y = 900 + 2; Y < 900 + 78; Y += 5) {
    for (int32_t X = 600 + 2; X < 600 + 118; X += 5) {
      const bool InSquare = X >= 640 - 2 && X < 680 + 2 && Y >= 920 - 2 && Y < 960 + 2;
      const bool InsideSquare = X >= 640 + 2 && X < 680 - 2 && Y >= 920 + 2 && Y < 960 - 2;
      if (InsideSquare) {
        EXPECT_TRUE(Near(C.Pixels(X, Y), kBlue)) << X << "," << Y;
      } else if (!InSquare) {
        EXPECT_TRUE(Near(C.Pixels(X, Y), kRed)) << X << "," << Y;
      }
    }
  }
  for (const TPoint Outside :
       {TPoint{597, 940}, TPoint{723, 940}, TPoint{660, 897}, TPoint{660, 983}, TPoint{10, 10}}) {
    EXPECT_TRUE(Near(C.Pixels(Outside.X, Outside.Y), 0xFFFFFF)) << Outside.X << "," << Outside.Y;
  }
}

TEST(FontIsTrueType, InstalledFontsByName) {
  EXPECT_TRUE(FontIsTrueType(u"DejaVu Sans"));
  EXPECT_TRUE(FontIsTrueType(u"dejavu sans mono"));  // compared as the font list compares
  for (const String& Missing : {String(u"No Such Font 12345"), String(u"")}) {
    try {
      FontIsTrueType(Missing);
      ADD_FAILURE() << "no exception for a font that is not installed";
    } catch (const EQBLError& E) {
      EXPECT_EQ(E.Message(), u"Font \"" + Missing + u"\" is not installed");
    }
  }
}

// A bitmap font of one glyph, in the BDF format.
constexpr const char* kBdfFont =
    "STARTFONT 2.1\n"
    "FONT -qbl-QblTestBitmap-Medium-R-Normal--8-80-75-75-C-80-ISO10646-1\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 8 0 0\n"
    "STARTPROPERTIES 6\n"
    "FAMILY_NAME \"QblTestBitmap\"\n"
    "FONT_ASCENT 8\n"
    "FONT_DESCENT 0\n"
    "CHARSET_REGISTRY \"ISO10646\"\n"
    "CHARSET_ENCODING \"1\"\n"
    "DEFAULT_CHAR 65\n"
    "ENDPROPERTIES\n"
    "CHARS 1\n"
    "STARTCHAR A\n"
    "ENCODING 65\n"
    "SWIDTH 1000 0\n"
    "DWIDTH 8 0\n"
    "BBX 8 8 0 0\n"
    "BITMAP\n18\n24\n42\n42\n7E\n42\n42\n00\n"
    "ENDCHAR\n"
    "ENDFONT\n";

TEST(FontIsTrueType, ABitmapFontIsNot) {
  test::TempDir Dir;
  const std::string File = Dir.File("qbltest.bdf");
  test::WriteFile(File, kBdfFont);
  ASSERT_TRUE(detail::AddFontFile(File));
  Screen().ResetFonts();
  EXPECT_GE(Screen().Fonts().IndexOf(u"QblTestBitmap"), 0);
  EXPECT_FALSE(FontIsTrueType(u"QblTestBitmap"));
  detail::RemoveAddedFontFiles();
  Screen().ResetFonts();
  EXPECT_LT(Screen().Fonts().IndexOf(u"QblTestBitmap"), 0);
}

TEST(SetCanvasFontSizeScaled, GivesTheScreensPixelHeightOnAnyCanvas) {
  TBitmap B;
  TFont Plain;
  Plain.SetSize(12);
  SetCanvasFontSizeScaled(B.Canvas(), 12);
  EXPECT_EQ(B.Canvas().Font().Height(), Plain.Height());  // the same as setting the size
  EXPECT_EQ(B.Canvas().Font().Size(), 12);

  TFont& F = Printer().Canvas().Font();
  ASSERT_EQ(F.PixelsPerInch(), 300);
  int Changes = 0;
  F.SetOnChange([&](TObject*) { ++Changes; });
  SetCanvasFontSizeScaled(Printer().Canvas(), 12);
  F.SetOnChange(nullptr);
  EXPECT_EQ(F.Height(), -16);  // 12 points at 96 pixels per inch
  EXPECT_EQ(F.PixelsPerInch(), 300);
  EXPECT_EQ(F.Size(), 4);
  EXPECT_GT(Changes, 0);
  EXPECT_EQ(Printer().Canvas().TextHeight(u"x"), B.Canvas().TextHeight(u"x"));
  F.SetSize(8);
}

}  // namespace
}  // namespace qbl
