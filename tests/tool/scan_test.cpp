// SPDX-License-Identifier: MIT
// Tests of the `qbl scan` subcommand.
#include <gtest/gtest.h>

#include "tool/run_tool.h"

namespace qbl {
namespace {

TEST(ScanTool, ReportsEachScannerWithItsEndPosition) {
  // The single quotes keep the leading blanks and the ';' away from the shell.
  const test::ToolResult R = test::RunTool("scan '  -3,25E2;'");
  EXPECT_EQ(R.Status, 0);
  // Positions count from 1 and point at the first character left unread: after -3 it is the comma
  // (5), after -3,25E2 it is the ';' (10). -3,25E2 is -3.25 × 100 = -325, and FFFFFFFD is -3 in
  // 32-bit two's complement.
  EXPECT_EQ(R.Out,
            "ScanDecimal  -3                      pos 5\n"
            "ScanHexNum   0                       pos 3\n"
            "ScanFPNum    -325                    pos 10\n"
            "IntToHexStr  FFFFFFFD\n");
}

TEST(ScanTool, OptionsReachTheFloatingPointScanner) {
  // --pos 2 starts at '2' past the 'x', and --no-exponent stops the scan at 'E', which is position
  // 5.
  const test::ToolResult R = test::RunTool("scan --pos 2 --sep 1 --no-exponent x2.5E3");
  EXPECT_EQ(R.Status, 0);
  EXPECT_NE(R.Out.find("ScanFPNum    2.5                     pos 5\n"), std::string::npos) << R.Out;
}

TEST(ScanTool, UsageErrorsExitWith2) {
  // Position 0 and separator 4 are out of range.
  for (const char* Args :
       {"scan", "scan a b", "scan --pos 0 x", "scan --sep 4 x", "scan --pos x 1", "scan --bogus 1"})
    EXPECT_EQ(test::RunTool(Args).Status, 2) << Args;
}

}  // namespace
}  // namespace qbl
