// SPDX-License-Identifier: MIT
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

TEST(GrepTool, UnreadableFilesAreReportedAndTheOthersSearched) {
  test::TempDir Dir;
  const std::string A = Dir.File("a.txt");
  const std::string B = Dir.File("b.txt");
  test::WriteFile(A, "one 1\ntwo\n");
  test::WriteFile(B, "three 3\n");
  const std::string Missing = Dir.File("missing.txt");

  // grep's convention: status 2 when a file could not be read, whatever matched elsewhere.
  auto R = test::RunTool("grep '[0-9]' '" + A + "' '" + Missing + "' '" + B + "'");
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, A + ":one 1\n" + B + ":three 3\n");
  R = test::RunTool("grep '[0-9]' '" + Missing + "' '" + A + "' 2>&1 >/dev/null | cat");
  EXPECT_EQ(R.Out, "qbl grep: cannot read " + Missing + ": No such file or directory\n");

  R = test::RunTool("grep x '" + Dir.Path().string() + "' '" + A + "'");
  EXPECT_EQ(R.Status, 2);  // a directory, and no match in the file
  EXPECT_EQ(R.Out, "");
  R = test::RunTool("grep 'o' '" + Missing + "'");
  EXPECT_EQ(R.Status, 2);
  // A file that opens but fails when read (the process's own memory at address 0 gives EIO).
  R = test::RunTool("grep '[0-9]' /proc/self/mem '" + A + "'");
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, A + ":one 1\n");
  R = test::RunTool("grep x /proc/self/mem 2>&1 >/dev/null | cat");
  EXPECT_EQ(R.Out, "qbl grep: cannot read /proc/self/mem: Input/output error\n");
  EXPECT_EQ(test::RunTool("grep 'q' '" + A + "'").Status, 1);
}

TEST(GrepTool, EveryMatchOfALongLine) {
  test::TempDir Dir;
  const std::string In = Dir.File("long.txt");
  test::WriteFile(In, std::string(200000, 'A') + "\nxaay\n");

  auto R = test::RunTool("grep -i -o -n a '" + In + "' | sort | uniq -c");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, " 200000 1:A\n      2 2:a\n");
  R = test::RunTool("grep -o 'a*y' '" + In + "'");
  EXPECT_EQ(R.Out, "aay\n");
  R = test::RunTool("grep -x . '" + In + "'", true);
  EXPECT_EQ(R.Status, 2);  // an unknown option
}

}  // namespace
}  // namespace qbl
