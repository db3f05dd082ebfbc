// Tests of the `qbl modules` and `qbl demo` subcommands and of the dispatch to subcommands.
#include <gtest/gtest.h>

#include <string>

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

TEST(BaseTool, DemoShowsTheStringSections) {
  const test::ToolResult R = test::RunTool("demo");
  ASSERT_EQ(R.Status, 0);
  EXPECT_NE(R.Out.find("== string editing =="), std::string::npos);
  EXPECT_NE(R.Out.find("\u00abAepfel, AERGER, Mass\u00bb"), std::string::npos);
  EXPECT_NE(R.Out.find("3: \u00aba;b\u00bb \u00ab\u00bb \u00abc\u00bb"), std::string::npos);
}

}  // namespace
}  // namespace qbl
