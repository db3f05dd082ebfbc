// SPDX-License-Identifier: MIT
// Tests of the font object: height and size at a resolution, notification, copying.
#include <gtest/gtest.h>

#include <cstdint>

#include "qbl/rtl/exception.h"
#include "qbl/rtl/font.h"

namespace qbl {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int32_t A, B, C, Expected;
  };
  const Case Cases[] = {
      {8, 96, 72, 11},    // 10.67
      {-11, 72, 96, -8},  // -8.25
      {3, 1, 2, 2},       // 1.5
      {-3, 1, 2, -2},     // -1.5
      {3, 1, -2, -2},     // -1.5
      {5, 1, 4, 1},       // 1.25
      {0, 5, 7, 0},
      {1, 1, 0, -1},                                     // division by zero
      {2147483647, 2, 1, -1},                            // does not fit
      {2147483647, 2147483647, 2147483647, 2147483647},  // exact in 64 bits
  };
  for (const Case& T : Cases)
    EXPECT_EQ(MulDiv(T.A, T.B, T.C), T.Expected) << T.A << "*" << T.B << "/" << T.C;
}

TEST(Font, NewFontIsEightPointDejaVuSansAtScreenResolution) {
  TFont F;
  EXPECT_EQ(F.Name(), u"DejaVu Sans");
  EXPECT_EQ(F.Size(), 8);
  EXPECT_EQ(F.Height(), -11);
  EXPECT_EQ(F.PixelsPerInch(), 96);
  EXPECT_EQ(F.Color(), 0u);
  EXPECT_TRUE(F.Style().Empty());
}

TEST(Font, SizeAndHeightFollowTheResolution) {
  TFont F;
  F.SetPixelsPerInch(300);
  EXPECT_EQ(F.Height(), -11);  // the resolution keeps the height
  EXPECT_EQ(F.Size(), 3);
  F.SetSize(10);
  EXPECT_EQ(F.Height(), -42);  // 41.67 pixels
  F.SetHeight(20);             // a cell height gives a negative size
  EXPECT_EQ(F.Size(), -5);
  F.SetPixelsPerInch(0);
  EXPECT_EQ(F.PixelsPerInch(), 300);

  // At the ends of the range the conversion wraps as 32-bit arithmetic does (no overflow).
  TFont G;
  G.SetSize(-1610612736);  // exactly INT32_MIN pixels at 96 pixels per inch
  EXPECT_EQ(G.Height(), INT32_MIN);
  G.SetHeight(INT32_MIN);
  EXPECT_EQ(G.Size(), 1610612736);
}

TEST(Font, SettersFireOnlyOnChange) {
  TFont F;
  int Fired = 0;
  TObject* Sender = nullptr;
  F.SetOnChange([&](TObject* S) {
    ++Fired;
    Sender = S;
  });
  F.SetName(u"DejaVu Sans");
  F.SetName(u"");
  F.SetSize(8);
  F.SetColor(0);
  F.SetStyle({});
  F.SetPixelsPerInch(96);
  EXPECT_EQ(Fired, 0);
  F.SetName(u"DejaVu Serif");
  F.SetSize(12);
  F.SetColor(0xFF);
  F.SetStyle({fsBold, fsItalic});
  F.SetPixelsPerInch(72);
  EXPECT_EQ(Fired, 5);
  EXPECT_EQ(Sender, &F);
}

TEST(Font, AssignKeepsThePointSizeAcrossResolutions) {
  TFont Screen;
  Screen.SetName(u"DejaVu Serif");
  Screen.SetSize(12);
  Screen.SetColor(0x0000FF);
  Screen.SetStyle({fsUnderline});
  TFont Printer;
  Printer.SetPixelsPerInch(300);
  int Fired = 0;
  Printer.SetOnChange([&](TObject*) { ++Fired; });
  Printer.Assign(Screen);
  EXPECT_EQ(Fired, 1);
  EXPECT_EQ(Printer.Name(), u"DejaVu Serif");
  EXPECT_EQ(Printer.Size(), 12);
  EXPECT_EQ(Printer.Height(), -50);
  EXPECT_EQ(Printer.PixelsPerInch(), 300);
  EXPECT_EQ(Printer.Color(), 0x0000FFu);
  EXPECT_EQ(Printer.Style(), TFontStyles({fsUnderline}));
  Printer.Assign(Screen);  // nothing changes
  EXPECT_EQ(Fired, 1);

  TFont Same;
  Same.Assign(Screen);
  EXPECT_EQ(Same.Height(), Screen.Height());
}

TEST(Font, AssignFromAnotherClassRaises) {
  TFont F;
  TPersistent Other;
  EXPECT_THROW(F.Assign(Other), EConvertError);
}

}  // namespace
}  // namespace qbl
