// SPDX-License-Identifier: MIT
// The marks and frame subcommands of the qbl tool, and the palette swatch.
#include <gtest/gtest.h>

#include "qbl/qblbase/draw.h"
#include "qbl/qblcolors/qblcolors.h"
#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

TEST(DrawTool, MarksDrawsTheCatalogue) {
  test::TempDir Dir;
  const std::string File = Dir.File("marks.png");
  ASSERT_EQ(test::RunTool("marks -o '" + File + "' --margin 2 --zoom 1 --color 0000FF").Status, 0);
  TBitmap Sheet;
  Sheet.LoadFromFile(FromUtf8(File));
  // 16 x 16 cells; each cell holds the 11 x 11 bitmap of its mark below the label.
  EXPECT_EQ((Sheet.Width() - 1) % 16, 0);
  EXPECT_EQ((Sheet.Height() - 1) % 16, 0);
  const int32_t CellW = (Sheet.Width() - 1) / 16;
  int Blue = 0;
  for (int32_t Y = 0; Y < Sheet.Height(); ++Y) {
    for (int32_t X = 0; X < CellW; ++X) Blue += Sheet.Canvas().Pixels(X, Y) == clBlue;
  }
  // The first column shows marks 0, 16, 32, ... 240; mark 0 alone is one pixel.
  EXPECT_GT(Blue, 16);
}

TEST(DrawTool, MarksUsageErrors) {
  for (const char* Args : {"marks", "marks -o x.png --margin 256", "marks -o x.png --margin -1",
                           "marks -o x.png --color blue", "marks -o x.png --zoom 0",
                           "marks -o x.png extra", "marks -o x.png --margin 255 --zoom 16"}) {
    EXPECT_EQ(test::RunTool(Args).Status, 2) << Args;
  }
  EXPECT_EQ(test::RunTool("marks -o /nonexistent-dir/m.png").Status, 1);
}

TEST(DrawTool, FrameDrawsOneStyleOrAll) {
  test::TempDir Dir;
  const std::string File = Dir.File("raised.png");
  ASSERT_EQ(test::RunTool("frame -o '" + File +
                          "' --style fsRaised --size 40x30 "
                          "--colors=#111111,#222222,#333333,#444444,#555555")
                .Status,
            0);
  TBitmap Panel;
  Panel.LoadFromFile(FromUtf8(File));
  ASSERT_EQ(Panel.Width(), 40);
  ASSERT_EQ(Panel.Height(), 30);
  const TCanvas& C = Panel.Canvas();
  EXPECT_EQ(C.Pixels(20, 10), 0x111111u);  // outer top: Color1
  EXPECT_EQ(C.Pixels(20, 11), 0x222222u);  // inner top: Color2
  EXPECT_EQ(C.Pixels(20, 18), 0x333333u);  // inner bottom: Color3
  EXPECT_EQ(C.Pixels(20, 19), 0x444444u);  // outer bottom: Color4
  EXPECT_EQ(C.Pixels(20, 15), 0xF0F0F0u);  // the button face inside

  const std::string All = Dir.File("all.png");
  ASSERT_EQ(test::RunTool("frame -o '" + All + "' --style all --zoom 2").Status, 0);
  TBitmap Six;
  Six.LoadFromFile(FromUtf8(All));
  EXPECT_EQ(Six.Width(), 6 * 120 * 2);
  EXPECT_GT(Six.Height(), 80 * 2);
}

TEST(DrawTool, FrameUsageErrors) {
  for (const char* Args :
       {"frame -o x.png", "frame --style raised", "frame -o x.png --style bevel",
        "frame -o x.png --style raised --size 40", "frame -o x.png --style raised --size 10x10",
        "frame -o x.png --style raised --colors=#000000"}) {
    EXPECT_EQ(test::RunTool(Args).Status, 2) << Args;
  }
}

TEST(DrawTool, PaletteDrawsASwatch) {
  test::TempDir Dir;
  const std::string Png = Dir.File("swatch.png");
  const auto R = test::RunTool("palette --colors=#000000,#FF0000 --size 4 --png '" + Png + "'");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "");  // with --png the palette file is written only to -o
  TBitmap Swatch;
  Swatch.LoadFromFile(FromUtf8(Png));
  ASSERT_EQ(Swatch.Width(), 512);  // four stripes of 128
  EXPECT_EQ(Swatch.Height(), 48);
  EXPECT_EQ(Swatch.Canvas().Pixels(0, 0), 0x00003Fu);
  EXPECT_EQ(Swatch.Canvas().Pixels(511, 47), clRed);

  const std::string Pal = Dir.File("geo.pal");
  ASSERT_EQ(test::RunTool("palette --anchors Geo1 --size 3000 --png '" + Png + "' -o '" + Pal + "'")
                .Status,
            0);
  Swatch.LoadFromFile(FromUtf8(Png));
  EXPECT_EQ(Swatch.Width(), 1024);
  TColorArray Loaded;
  EXPECT_TRUE(Loaded.LoadFromFile(FromUtf8(Pal), true));
  EXPECT_EQ(Loaded.Size(), 3000);
}

}  // namespace
}  // namespace qbl
