// Tests of `qbl save-dialog`: on a pseudo-terminal that is the tool's controlling terminal, and
// without a terminal or a display.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_tool.h"
#include "support/terminal.h"
#include "support/testutil.h"

namespace qbl::test {
namespace {

// The tool run by the shell in a child whose controlling terminal is a pseudo-terminal; the
// test plays the user on the other side.
class ToolOnPty {
 public:
  explicit ToolOnPty(const std::string& ArgsText) {
    const std::string Command = std::string("exec '") + QBL_TOOL_PATH + "' " + ArgsText;
    FChild = ::forkpty(&FMaster, nullptr, nullptr, nullptr);
    if (FChild == 0) {
      ::execl("/bin/sh", "sh", "-c", Command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    FUser.SetMaster(FMaster);
  }
  ~ToolOnPty() {
    if (FChild > 0) Finish();
    if (FMaster >= 0) ::close(FMaster);
  }
  ToolOnPty(const ToolOnPty&) = delete;
  ToolOnPty& operator=(const ToolOnPty&) = delete;

  bool Started() const { return FChild > 0; }

  bool WaitFor(const std::string& Text) { return FUser.WaitFor(Text); }
  void Type(const std::string& Keys) const { FUser.Type(Keys); }
  // Reads what is left and waits for the tool: its exit status (-1 when it did not exit).
  int Finish() {
    while (FUser.ReadSome(20000)) {
    }
    int Raw = 0;
    ::waitpid(FChild, &Raw, 0);
    FChild = -1;
    return WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
  }
  const std::string& Output() const { return FUser.Output(); }

 private:
  int FMaster = -1;
  pid_t FChild = -1;
  TerminalUser FUser;
};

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
