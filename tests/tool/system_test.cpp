// SPDX-License-Identifier: MIT
// Tests of the system subcommands: drives, dirs, env, assoc, writable and password.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

// Wraps an argument in single quotes for the shell; the arguments used here hold no quote.
std::string Q(const std::string& S) {
  return "'" + S + "'";
}

TEST(SystemTool, DrivesAndDirs) {
  const test::ToolResult Drives = test::RunTool("drives");
  EXPECT_EQ(Drives.Status, 0);
  // Exactly one drive is reported, C:, fixed, with its free bytes.
  EXPECT_TRUE(std::regex_match(Drives.Out, std::regex("C: fixed, [0-9]+ bytes free\n")))
      << Drives.Out;
  EXPECT_EQ(test::RunTool("drives extra").Status, 2);

  test::TempDir T;
  const std::string Real = fs::canonical(T.Path()).string();
  // stderr is dropped; only the start of the temp line is checked, since it depends on the
  // environment.
  const test::ToolResult Dirs = test::RunTool("dirs", false);
  EXPECT_EQ(Dirs.Status, 0);
  EXPECT_NE(Dirs.Out.find("system   /usr/lib\nwindows  /usr\ntemp     /"), std::string::npos)
      << Dirs.Out;
  // TMPDIR ends in "/." and the temporary directory's path may pass through links. The tool must
  // print the canonical path with one trailing slash, which is what Real holds.
  const test::ToolResult Own =
      test::RunCommand("TMPDIR=" + Q(T.Path().string() + "/.") + " '" QBL_TOOL_PATH "' dirs");
  EXPECT_NE(Own.Out.find("temp     " + Real + "/\n"), std::string::npos) << Own.Out;
}

TEST(SystemTool, EnvIgnoresCase) {
  // The variable is set in mixed case and asked for in lower case.
  const test::ToolResult R =
      test::RunCommand("QBL_TOOL_Var='a value' '" QBL_TOOL_PATH "' env qbl_tool_var");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "a value\n");
  // stderr is merged, so the "is not set" message can be found in Out.
  const test::ToolResult Unset = test::RunTool("env QBL_TOOL_SURELY_UNSET", true);
  EXPECT_EQ(Unset.Status, 1);
  EXPECT_NE(Unset.Out.find("QBL_TOOL_SURELY_UNSET is not set"), std::string::npos) << Unset.Out;
  EXPECT_EQ(test::RunTool("env").Status, 2);
}

// Builds a private freedesktop setup: a MIME package, a desktop entry, a default-application list
// and an executable named in the entry's Exec line.
TEST(SystemTool, AssocWithAFreedesktopSetup) {
  test::TempDir T;
  fs::create_directories(T.File("data/mime/packages"));
  fs::create_directories(T.File("data/applications"));
  fs::create_directories(T.File("bin"));
  test::WriteFile(T.File("data/mime/packages/qbl-tool.xml"),
                  "<?xml version=\"1.0\"?>\n"
                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  "  <mime-type type=\"text/x-qbl-notes\"><glob pattern=\"*.qblnotes\"/>"
                  "</mime-type>\n"
                  "  <mime-type type=\"text/x-qbl-bare\"><glob pattern=\"*.qblbare\"/>"
                  "</mime-type>\n"
                  "</mime-info>\n");
  // update-mime-database compiles the package into the database files that lookups read; the test
  // cannot go on without it.
  ASSERT_EQ(
      std::system(("update-mime-database " + Q(T.File("data/mime")) + " >/dev/null 2>&1").c_str()),
      0);
  test::WriteFile(T.File("data/applications/notes.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes-editor --new %F\n"
                  "MimeType=text/x-qbl-notes;\n");
  test::WriteFile(T.File("data/mimeapps.list"),
                  "[Default Applications]\ntext/x-qbl-notes=notes.desktop\n");
  // The program of the Exec line is made present and executable in the PATH given to the tool.
  test::WriteFile(T.File("bin/notes-editor"), "#!/bin/sh\n");
  ::chmod(T.File("bin/notes-editor").c_str(), 0755);
  // All four XDG variables point at the same tree, so lookups follow it rather than the user's own
  // setup.
  const std::string Env =
      "XDG_DATA_HOME=" + Q(T.File("data")) + " XDG_DATA_DIRS=" + Q(T.File("data")) +
      " XDG_CONFIG_HOME=" + Q(T.File("data")) + " XDG_CONFIG_DIRS=" + Q(T.File("data")) +
      " PATH=" + Q(T.File("bin")) + " '" QBL_TOOL_PATH "' assoc ";
  // The leading dot is optional. A type with a glob but no application prints the MIME type
  // itself, and an unknown extension gives status 1 and no output.
  const struct {
    const char* Ext;
    int Status;
    const char* Out;
  } kCases[] = {{"qblnotes", 0, "notes-editor --new %F\n"},
                {".qblnotes", 0, "notes-editor --new %F\n"},
                {"qblbare", 0, "text/x-qbl-bare\n"},
                {"qblnothing", 1, ""}};
  for (const auto& C : kCases) {
    const test::ToolResult R = test::RunCommand(Env + C.Ext + " 2>/dev/null");
    EXPECT_EQ(R.Status, C.Status) << C.Ext;
    EXPECT_EQ(R.Out, C.Out) << C.Ext;
  }
  EXPECT_EQ(test::RunTool("assoc").Status, 2);
}

TEST(SystemTool, Writable) {
  test::TempDir T;
  // A file already holding this name must survive the tool's probe of the directory.
  test::WriteFile(T.File("$%$LO%$.$$$"), "kept");
  const test::ToolResult W = test::RunTool("writable " + Q(T.Path().string()));
  EXPECT_EQ(W.Status, 0);
  EXPECT_EQ(W.Out, "writable\n");
  EXPECT_EQ(test::ReadFile(T.File("$%$LO%$.$$$")), "kept");
  // Exactly one entry is left, so the probe leaves nothing of its own behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(T.Path()), fs::directory_iterator()), 1);
  // A directory that does not exist is reported as read-only with status 1.
  const test::ToolResult Missing = test::RunTool("writable " + Q(T.File("missing")));
  EXPECT_EQ(Missing.Status, 1);
  EXPECT_EQ(Missing.Out, "read-only\n");
  EXPECT_EQ(test::RunTool("writable").Status, 2);
}

TEST(SystemTool, Password) {
  const test::ToolResult One = test::RunTool("password");
  EXPECT_EQ(One.Status, 0);
  // The default form is six lowercase letters and then two digits.
  EXPECT_TRUE(std::regex_match(One.Out, std::regex("[a-z]{6}[0-9]{2}\n"))) << One.Out;

  const test::ToolResult Many = test::RunTool("password 20 --count 50");
  EXPECT_EQ(Many.Status, 0);
  std::istringstream Lines(Many.Out);
  std::set<std::string> Seen;
  std::string Line;
  while (std::getline(Lines, Line)) {
    // Each of the 50 lines matches letters, two digits and letters.
    EXPECT_TRUE(std::regex_match(Line, std::regex("[a-z]{6}[0-9]{2}[a-z]{6}"))) << Line;
    Seen.insert(Line);
  }
  // Repeats are allowed, but more than 40 distinct lines out of 50 shows that runs do not share
  // one seed.
  EXPECT_GT(Seen.size(), 40u) << "seeded afresh";

  const test::ToolResult Extra = test::RunTool("password 3 --mixcase --specials --count 20");
  EXPECT_EQ(Extra.Status, 0);
  // With --mixcase and --specials, length 3 gives three characters from letters, digits, '_' and
  // !$%#=, then a digit, on each of 20 lines.
  EXPECT_TRUE(std::regex_match(Extra.Out, std::regex("([A-Za-z0-9_!$%#=]{3}[0-9]\n){20}")))
      << Extra.Out;

  // A length that is not a number, a second length, a zero count, a count without a value and an
  // unknown option are each usage errors.
  for (const char* Bad : {"password x", "password 8 9", "password --count 0", "password --count",
                          "password --upper"}) {
    EXPECT_EQ(test::RunTool(Bad).Status, 2) << Bad;
  }
}

}  // namespace
}  // namespace qbl
