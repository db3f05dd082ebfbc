// SPDX-License-Identifier: MIT
// The palette, color and wavelength subcommands of the qbl tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "qbl/qblcolors/qblcolors.h"
#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

// Runs the qbl tool's palette, color and wavelength subcommands and checks their exit status and
// output: 0 for success, 2 for usage errors, 1 for failed writes. A palette printed to standard
// output is compared byte for byte, while one written with -o is loaded back with TColorArray and
// compared with an array built in this process. The full-disk case runs the tool through a shell
// with a file size limit, so the limit binds only that child process.
TEST(ColorsTool, PalettePrintsTheFileAndWritesIt) {
  const auto Printed = test::RunTool("palette --colors=#000000,#FF0000 --size 4");
  EXPECT_EQ(Printed.Status, 0);
  // The lowest byte is red, as in the library's TColor, so the four entries between black and red
  // climb by quarters: 0x3F, 0x7F, 0xBF, 0xFF. The first entry is not black. Each line ends in CR
  // LF.
  EXPECT_EQ(Printed.Out, "1 4\r\n0000003F\r\n0000007F\r\n000000BF\r\n000000FF\r\n");

  test::TempDir Dir;
  const std::string File = Dir.File("geo.pal");
  const auto Written =
      test::RunTool("palette --anchors colorarray_geo1 --levels 5 -o '" + File + "'");
  EXPECT_EQ(Written.Status, 0);
  EXPECT_EQ(Written.Out, "");
  TColorArray Expected;
  // The long anchor name and the short Geo1 used below select the same anchors.
  Expected.FillByInterpolation(5, ColorArray_Geo1);
  TColorArray Loaded;
  ASSERT_TRUE(Loaded.LoadFromFile(FromUtf8(File), true));
  EXPECT_TRUE(Loaded.IsEqual(Expected));
}

TEST(ColorsTool, LevelsAreStepsBetweenBands) {
  // L steps give L + 1 bands, the first and the last about half as wide (docs/colors.md).
  const auto R = test::RunTool("palette --colors=#000000,#FFFFFF --size 8 --levels 2");
  EXPECT_EQ(R.Status, 0);
  // Eight entries with two steps give three bands: entries 0 and 1 black, entries 2 to 4 at 0x7F
  // grey, and entries 5 to 7 white.
  EXPECT_EQ(R.Out,
            "1 8\r\n00000000\r\n00000000\r\n007F7F7F\r\n007F7F7F\r\n007F7F7F\r\n00FFFFFF\r\n"
            "00FFFFFF\r\n00FFFFFF\r\n");
}

TEST(ColorsTool, PaletteUsageErrors) {
  for (const char* Args :
       {"palette", "palette --anchors Geo1 --colors=FF0000", "palette --anchors Nope",
        "palette --colors=#12345", "palette --anchors Geo1 --size 0",
        "palette --anchors Geo1 --levels -1"}) {
    // Each case is a usage error: no colors at all, two sources of colors, an unknown anchor name,
    // a five-digit color, a zero size, or negative levels.
    EXPECT_EQ(test::RunTool(Args).Status, 2) << Args;
  }
  // An output path that cannot be opened fails at run time, so the status is 1 rather than 2.
  EXPECT_EQ(test::RunTool("palette --anchors Geo1 -o /nonexistent-dir/x.pal").Status, 1);
}

TEST(ColorsTool, PaletteKeepsTheOldFileWhenTheDiskIsFull) {
  test::TempDir Dir;
  const std::string File = Dir.File("old.pal");
  ASSERT_EQ(test::RunTool("palette --anchors Geo1 --size 4 -o '" + File + "'").Status, 0);
  const std::string Before = test::ReadFile(File);
  // A file size limit of one block stands for a full disk; an ignored SIGXFSZ turns the
  // writes past it into EFBIG errors.
  const auto R = test::RunCommand("trap '' XFSZ; ulimit -f 1; '" + std::string(QBL_TOOL_PATH) +
                                  "' palette --anchors Geo1 --size 5000 -o '" + File + "' 2>&1");
  // 5000 entries are far more than one block, so the write hits the limit.
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Out.find("cannot write " + File + ": File too large"), std::string::npos) << R.Out;
  // The old file keeps its bytes, and the directory holds only that file, so a failed write leaves
  // nothing else behind.
  EXPECT_EQ(test::ReadFile(File), Before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(ColorsTool, PaletteFailsWhenStandardOutputTakesNothing) {
  // /dev/full takes no bytes, so even a palette that was built correctly must end in failure.
  EXPECT_EQ(test::RunTool("palette --anchors Geo1 >/dev/full").Status, 1);
}

TEST(ColorsTool, ColorShowsTheModels) {
  const auto R = test::RunTool("color '#808080'");
  EXPECT_EQ(R.Status, 0);
  // A grey has no hue, which is printed as -1, and its saturation is 0.
  EXPECT_NE(R.Out.find("HSI      hue -1  saturation 0"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("CMYK     0 0 0 0.498039"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("gray     128"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("X11      index 50  (#808080, distance 0)"), std::string::npos) << R.Out;
  // Only hex colors are accepted, so a name is a usage error.
  EXPECT_EQ(test::RunTool("color red").Status, 2);
}

TEST(ColorsTool, Wavelength) {
  EXPECT_EQ(test::RunTool("wavelength 440").Out, "#0000FF\n");
  EXPECT_EQ(test::RunTool("wavelength 750 --gamma 1").Out, "#8F0000\n");
  // 300 nm gives black.
  EXPECT_EQ(test::RunTool("wavelength 300").Out, "#000000\n");
  EXPECT_EQ(test::RunTool("wavelength blue").Status, 2);
}

}  // namespace
}  // namespace qbl
