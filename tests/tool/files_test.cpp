// SPDX-License-Identifier: MIT
// Tests of the file subcommands: cp, cptree, ls, count, trash, rmtree and path.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

std::string Q(const std::string& S) { return "'" + S + "'"; }

TEST(FilesTool, CpCopiesAndReportsFailuresWithThePath) {
  test::TempDir T;
  test::WriteFile(T.File("src"), "payload");
  fs::create_directory(T.File("out"));
  EXPECT_EQ(test::RunTool("cp " + Q(T.File("src")) + " " + Q(T.File("out"))).Status, 0);
  EXPECT_EQ(test::ReadFile(T.File("out/src")), "payload");

  ::chmod(T.File("out/src").c_str(), 0444);
  const test::ToolResult RO =
      test::RunTool("cp " + Q(T.File("src")) + " " + Q(T.File("out/src")), true);
  EXPECT_EQ(RO.Status, 1);
  EXPECT_NE(RO.Out.find(T.File("out/src") + ": cannot be created"), std::string::npos) << RO.Out;

  const test::ToolResult Missing =
      test::RunTool("cp " + Q(T.File("none")) + " " + Q(T.File("x")), true);
  EXPECT_EQ(Missing.Status, 1);
  EXPECT_NE(Missing.Out.find(T.File("none")), std::string::npos) << Missing.Out;
  EXPECT_NE(Missing.Out.find("No such file"), std::string::npos) << Missing.Out;

  EXPECT_EQ(test::RunTool("cp " + Q(T.File("src")) + " /dev/full").Status, 1);
  EXPECT_EQ(test::RunTool("cp " + Q(T.File("src"))).Status, 2);
}

TEST(FilesTool, CpTreeLsCountAndRmTree) {
  test::TempDir T;
  fs::create_directories(T.File("src/sub"));
  test::WriteFile(T.File("src/a.txt"), "a");
  test::WriteFile(T.File("src/sub/b.TXT"), "b");
  const test::ToolResult Copy =
      test::RunTool("cptree -v " + Q(T.File("src")) + " " + Q(T.File("dst")));
  EXPECT_EQ(Copy.Status, 0);
  EXPECT_NE(Copy.Out.find("2 files copied"), std::string::npos) << Copy.Out;
  EXPECT_NE(Copy.Out.find(T.File("dst/sub/b.TXT")), std::string::npos) << Copy.Out;

  const test::ToolResult Ls = test::RunTool("ls -r " + Q(T.File("dst/*.txt")));
  EXPECT_EQ(Ls.Out, T.File("dst/a.txt") + "\n" + T.File("dst/sub/b.TXT") + "\n");
  EXPECT_EQ(test::RunTool("count " + Q(T.File("dst/*.txt"))).Out, "1\n");
  EXPECT_EQ(test::RunTool("count -r " + Q(T.File("dst/*"))).Out, "2\n");

  // Without a terminal rmtree does not ask.
  EXPECT_EQ(test::RunTool("rmtree " + Q(T.File("dst")) + " < /dev/null").Status, 0);
  EXPECT_FALSE(fs::exists(T.File("dst")));
  EXPECT_EQ(test::RunTool("rmtree --yes " + Q(T.File("src/a.txt"))).Status, 1);

  ::chmod(T.File("src/sub/b.TXT").c_str(), 0444);
  const test::ToolResult Rm = test::RunTool("rmtree --yes " + Q(T.File("src")), true);
  EXPECT_EQ(Rm.Status, 1);
  EXPECT_NE(Rm.Out.find(T.File("src/sub/b.TXT") + ": read-only"), std::string::npos) << Rm.Out;
  EXPECT_EQ(test::RunTool("cptree " + Q(T.File("nothing")) + " " + Q(T.File("d"))).Status, 1);
}

TEST(FilesTool, TrashMovesIntoTheUsersTrash) {
  test::TempDir T;
  ::setenv("XDG_DATA_HOME", T.File("data").c_str(), 1);
  test::WriteFile(T.File("old.log"), "x");
  EXPECT_EQ(test::RunTool("trash " + Q(T.File("old.log"))).Status, 0);
  EXPECT_EQ(test::ReadFile(T.File("data/Trash/files/old.log")), "x");
  EXPECT_TRUE(fs::exists(T.File("data/Trash/info/old.log.trashinfo")));
  EXPECT_EQ(test::RunTool("trash " + Q(T.File("old.log"))).Status, 1);
  ::unsetenv("XDG_DATA_HOME");
}

TEST(FilesTool, PathOperations) {
  EXPECT_EQ(test::RunTool("path abridge 'C:\\Program Files\\Vendor\\App\\data\\file.txt' 30").Out,
            "C:\\..\\..\\App\\data\\file.txt\n");
  EXPECT_EQ(test::RunTool("path parent 'C:\\a\\b'").Out, "C:\\a\\\n");
  EXPECT_EQ(test::RunTool("path strip-ext a.b/c.tar.gz").Out, "a.b/c\n");
  EXPECT_EQ(test::RunTool("path dos83 'C:\\LONGFILENAME.TXT'").Out, "no\n");
  EXPECT_EQ(test::RunTool("path drive d:/x").Out, "3\n");
  EXPECT_EQ(test::RunTool("path long C:/").Out, "/\n");
  EXPECT_EQ(test::RunTool("path abridge x").Status, 2);
  EXPECT_EQ(test::RunTool("path abridge x y").Status, 2);
  EXPECT_EQ(test::RunTool("path split x").Status, 2);
}

}  // namespace
}  // namespace qbl
