// Tests of the `qbl grep` subcommand.
#include <gtest/gtest.h>

#include <string>

#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

TEST(GrepTool, PrintsMatchingLines) {
  test::TempDir Dir;
  const std::string In = Dir.File("in.txt");
  test::WriteFile(In, "alpha 12\r\nbeta\ngamma 345\nDELTA 6");
  const std::string Other = Dir.File("other.txt");
  test::WriteFile(Other, "no digits\n7\n");

  auto R = test::RunTool("grep '[0-9]+' '" + In + "'");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "alpha 12\ngamma 345\nDELTA 6\n");

  R = test::RunTool("grep -n -o '[0-9]+' < '" + In + "'");
  EXPECT_EQ(R.Out, "1:12\n3:345\n4:6\n");

  R = test::RunTool("grep -i 'delta|beta$' '" + In + "'");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Out, "");
  R = test::RunTool("grep -i 'ta$' '" + In + "'");
  EXPECT_EQ(R.Out, "beta\n");

  R = test::RunTool("grep '^[0-9]' '" + In + "' '" + Other + "'");
  EXPECT_EQ(R.Out, Other + ":7\n");

  R = test::RunTool("grep -o 'x*' '" + Other + "'");
  EXPECT_EQ(R.Out, "no digits\n7\n");  // a single "*" token takes the whole line

  R = test::RunTool("grep -o 'q?' '" + Other + "'");  // only empty matches: nothing printed
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "");
}

TEST(GrepTool, PatternErrorAndDump) {
  test::TempDir Dir;
  const std::string Dump = Dir.File("dump.txt");
  auto R = test::RunTool("grep --dump '" + Dump + "' 'a**' /dev/null", true);
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "qbl grep: error 9: *, ?, + have to be applied to groups or sets only\n");
  EXPECT_EQ(test::ReadFile(Dump),
            "  taMult0: (string) a\r\n*, ?, + have to be applied to groups or sets only\r\n");
  EXPECT_EQ(test::RunTool("grep").Status, 2);
}

}  // namespace
}  // namespace qbl
