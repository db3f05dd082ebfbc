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
#ifdef QBL_TOOL_GTK_MODULE
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Out.find(Message), std::string::npos) << R.Out;
#else
  EXPECT_EQ(R.Status, 2);
#endif
}

#ifdef QBL_TOOL_GTK_MODULE

TEST(ToolSaveDialog, OnlyGuiLoadsGtkThroughTheModule) {
  const std::string Message =
      "Component \"SaveDialog\": Error in standard dialog (errnum = $FFFF).";
  struct Case {
    std::string Args;
    bool LoadsGtk;
  };
  const std::vector<Case> Cases = {
      {"version", false},
      {"wc /dev/null", false},
      {"save-dialog --gui", true},
  };
  for (const auto& C : Cases) {
    const std::string Loaded = LoadedFiles(C.Args);
    EXPECT_EQ(Loaded.find("save-dialog-gtk.so") != std::string::npos, C.LoadsGtk) << C.Args;
    EXPECT_EQ(Loaded.find("libgtk-3.so") != std::string::npos, C.LoadsGtk) << C.Args;
  }
  // Without a display, the module's file chooser gives the documented failure.
  const std::string Out = LoadedFiles("save-dialog --gui");
  EXPECT_NE(Out.find(Message), std::string::npos) << Out;
}

// The tool finds its module beside its own file, also when started through a link from
// elsewhere; a module that is missing or cannot be loaded fails --gui with the loader's reason.
TEST(ToolSaveDialog, GuiNeedsTheModuleBesideTheTool) {
  struct Case {
    const char* Name;
    bool Linked;             // the tool is a link to the built one (which has its module)
    const char* ModuleText;  // written where a copied tool looks for its module
    int Status;
    std::string Expected;
  };
  const std::string Unavailable = "Error in standard dialog (errnum = $FFFF).";
  const std::string Failed = "qbl save-dialog: cannot load the GTK file chooser: ";
  const std::vector<Case> Cases = {
      {"link", true, nullptr, 1, Unavailable},
      {"missing", false, nullptr, 1, Failed},
      {"not a module", false, "not a shared object\n", 1, Failed},
  };
  for (const auto& C : Cases) {
    TempDir T;
    const std::filesystem::path Tool = T.Path() / "bin" / "qbl";
    std::filesystem::create_directories(Tool.parent_path());
    if (C.Linked) {
      std::filesystem::create_symlink(QBL_TOOL_PATH, Tool);
    } else {
      std::filesystem::copy_file(QBL_TOOL_PATH, Tool);
    }
    const std::filesystem::path Module =
        (Tool.parent_path() / QBL_TOOL_GTK_MODULE).lexically_normal();
    if (C.ModuleText != nullptr) {
      std::filesystem::create_directories(Module.parent_path());
      WriteFile(Module.string(), C.ModuleText);
    }
    const auto R = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + Tool.string() +
                              "' save-dialog --gui 2>&1");
    EXPECT_EQ(R.Status, C.Status) << C.Name << ": " << R.Out;
    EXPECT_NE(R.Out.find(C.Expected), std::string::npos) << C.Name << ": " << R.Out;
    if (!C.Linked) {
      // The reason names the module the tool looked for.
      EXPECT_NE(R.Out.find(Module.string()), std::string::npos) << C.Name << ": " << R.Out;
    }
  }
}
#endif

TEST(ToolSaveDialog, BadOptions) {
  EXPECT_EQ(RunTool("save-dialog --terminal --gui").Status, 2);
  EXPECT_EQ(RunTool("save-dialog extra").Status, 2);
  EXPECT_EQ(RunTool("save-dialog --help").Status, 0);
}

}  // namespace
}  // namespace qbl::test
