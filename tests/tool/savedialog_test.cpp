// SPDX-License-Identifier: MIT
// Tests of `qbl save-dialog`: on a pseudo-terminal that is the tool's controlling terminal, and
// without a terminal or a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/testutil.h"
#include "tool/pty.h"
#include "tool/run_tool.h"

namespace qbl::test {
namespace {

TEST(ToolSaveDialog, AsksOnTheTerminalAndRefusesForbiddenAndExistingNames) {
  TempDir T;
  std::filesystem::create_directory(T.File("system"));
  WriteFile(T.File("taken.dat"), "x");
  ToolOnPty Tool(
      "save-dialog --terminal --params 'filter=\"Data|*.dat|Text|*.txt\" ext=dat "
      "caption=\"Save results\" initialdir=" +
      T.Path().string() + "' --forbidden '" + T.File("system") + "' > '" + T.File("out") + "'");
  ASSERT_TRUE(Tool.Started());
  const std::vector<std::pair<std::string, std::string>> Steps = {
      {"Save results", ""},
      {"File name: ", T.File("system/a.txt") + "\r"},
      {"File type (1-2, Enter keeps 1): ", "\r"},
      {"is a forbidden directory; choose another", ""},
      {"File name: ", "\x15taken.txt\r"},
      {"File type (1-2, Enter keeps 1): ", "\r"},
      {"exists; choose another", ""},
      {"File name: ", "\x15result.old.txt\r"},
      {"File type (1-2, Enter keeps 1): ", "\r"},
  };
  for (const auto& [Wait, Keys] : Steps) {
    ASSERT_TRUE(Tool.WaitFor(Wait)) << Wait << "\n" << Tool.Output();
    Tool.Type(Keys);
  }
  EXPECT_EQ(Tool.Finish(), 0) << Tool.Output();
  EXPECT_EQ(ReadFile(T.File("out")), T.File("result.dat") + "\n");
}

TEST(ToolSaveDialog, OverwriteAcceptsAnExistingFile) {
  TempDir T;
  WriteFile(T.File("taken.dat"), "x");
  ToolOnPty Tool("save-dialog --terminal --overwrite --name '" + T.File("taken.dat") + "' > '" +
                 T.File("out") + "'");
  ASSERT_TRUE(Tool.Started());
  ASSERT_TRUE(Tool.WaitFor("File name: " + T.File("taken.dat")));
  Tool.Type("\r");
  EXPECT_EQ(Tool.Finish(), 0) << Tool.Output();
  EXPECT_EQ(ReadFile(T.File("out")), T.File("taken.dat") + "\n");
}

TEST(ToolSaveDialog, CancelExitsWithOne) {
  TempDir T;
  ToolOnPty Tool("save-dialog --terminal > '" + T.File("out") + "'");
  ASSERT_TRUE(Tool.Started());
  ASSERT_TRUE(Tool.WaitFor("File name: "));
  Tool.Type("abc\x03");
  EXPECT_EQ(Tool.Finish(), 1) << Tool.Output();
  EXPECT_EQ(ReadFile(T.File("out")), "");
}

TEST(ToolSaveDialog, WithoutATerminalOrADisplayItFails) {
  const std::string Tool = std::string("'") + QBL_TOOL_PATH + "'";
  const std::string Message =
      "Component \"SaveDialog\": Error in standard dialog (errnum = $FFFF).";
  // setsid leaves the tool without a controlling terminal, so /dev/tty cannot be opened.
  auto R = RunCommand("setsid -w " + Tool + " save-dialog --terminal < /dev/null 2>&1");
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Out.find(Message), std::string::npos) << R.Out;
  R = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + Tool + " save-dialog --gui 2>&1");
#ifdef QBL_TOOL_HAVE_GTK
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Out.find(Message), std::string::npos) << R.Out;
#else
  EXPECT_EQ(R.Status, 2);
#endif
}

TEST(ToolSaveDialog, BadOptions) {
  EXPECT_EQ(RunTool("save-dialog --terminal --gui").Status, 2);
  EXPECT_EQ(RunTool("save-dialog extra").Status, 2);
  EXPECT_EQ(RunTool("save-dialog --help").Status, 0);
}

}  // namespace
}  // namespace qbl::test
