// SPDX-License-Identifier: MIT
// Tests of the `qbl modules` and `qbl demo` subcommands and of the dispatch to subcommands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

TEST(BaseTool, ModulesSubcommandListsStartOrder) {
  const auto R = test::RunTool("modules");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out,
            "univconst\nqblbase\nqblcolors\nstringl\nstreams\nhtmlsupport\ndstruct\ncpuid\n"
            "filesys\n");
  EXPECT_EQ(test::RunTool("nosuchcommand").Status, 2);
  EXPECT_EQ(test::RunTool("modules extra").Status, 2);
  EXPECT_EQ(test::RunTool("modules --help").Status, 0);
}

// --version answers like `qbl version`, as the man page generator and packagers expect.
TEST(BaseTool, VersionOptionMatchesVersionSubcommand) {
  const auto Option = test::RunTool("--version");
  EXPECT_EQ(Option.Status, 0);
  EXPECT_EQ(Option.Out.rfind("qbl ", 0), 0u);
  EXPECT_EQ(Option.Out, test::RunTool("version").Out);
}

// `qbl --help` lists every command once in alphabetical order, and each command's help text is
// its own (the table pairs names, help texts and handlers by hand).
TEST(BaseTool, HelpListsEachCommandOnceInOrderWithItsOwnHelp) {
  const test::ToolResult R = test::RunTool("--help");
  ASSERT_EQ(R.Status, 0);
  std::istringstream Lines(R.Out.substr(R.Out.find("commands:\n") + 10));
  std::vector<std::string> Names;
  for (std::string Line; std::getline(Lines, Line);) {
    ASSERT_EQ(Line.rfind("  ", 0), 0u) << Line;
    Names.push_back(Line.substr(2, Line.find(' ', 2) - 2));
  }
  ASSERT_GE(Names.size(), 40u);
  for (std::size_t i = 1; i < Names.size(); ++i) EXPECT_LT(Names[i - 1], Names[i]);
  for (const std::string& Name : Names) {
    const test::ToolResult Help = test::RunTool(Name + " --help");
    EXPECT_EQ(Help.Status, 0) << Name;
    const std::string Usage = "usage: qbl " + Name;
    EXPECT_TRUE(Help.Out.rfind(Usage, 0) == 0 && (Help.Out[Usage.size()] == ' ' ||
                                                   Help.Out[Usage.size()] == '\n'))
        << Name << ": " << Help.Out;
  }
}

TEST(BaseTool, DemoShowsTheStringSections) {
  const test::ToolResult R = test::RunTool("demo");
  ASSERT_EQ(R.Status, 0);
  EXPECT_NE(R.Out.find("== string editing =="), std::string::npos);
  EXPECT_NE(R.Out.find("\u00abAepfel, AERGER, Mass\u00bb"), std::string::npos);
  EXPECT_NE(R.Out.find("3: \u00aba;b\u00bb \u00ab\u00bb \u00abc\u00bb"), std::string::npos);
}

// Every command that prints exits 1 with the reason when its standard output cannot take it,
// also when it found what it looked for.
TEST(BaseTool, FailedStandardOutputIsAFailure) {
  test::TempDir T;
  const std::string Text = T.File("t.txt");
  test::WriteFile(Text, "alpha 12\nbeta\n");
  const char* const Commands[] = {"version",
                                  "modules",
                                  "demo",
                                  "cpu",
                                  "format 1.5 --decimals 2",
                                  "time 100",
                                  "url encode a",
                                  "scan 1.5",
                                  "color ff0000",
                                  "wavelength 500",
                                  "grep a FILE",
                                  "lines FILE",
                                  "tags FILE --tags a",
                                  "crc16 FILE",
                                  "crc32 FILE",
                                  "sha1 FILE",
                                  "palette --anchors Geo1",
                                  "path parent /a/b"};
  for (std::string Args : Commands) {
    if (const auto At = Args.find("FILE"); At != std::string::npos) Args.replace(At, 4, Text);
    const auto R =
        test::RunCommand(std::string("'") + QBL_TOOL_PATH + "' " + Args + " 2>&1 >/dev/full");
    // grep's 1 means "no match": its lost output is trouble, status 2, as for an unreadable file.
    EXPECT_EQ(R.Status, Args.rfind("grep ", 0) == 0 ? 2 : 1) << Args;
    EXPECT_NE(R.Out.find("cannot write to standard output"), std::string::npos)
        << Args << ": " << R.Out;
  }
}

}  // namespace
}  // namespace qbl
