// SPDX-License-Identifier: MIT
// Tests of file names that are not UTF-8 in the qbl tool: each reaches exactly the file named,
// prints as its bytes into a pipe and escaped on a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/testutil.h"
#include "tool/pty.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

// The names in a directory, as bytes.
std::set<std::string> NamesIn(const test::TempDir& D) {
  std::set<std::string> Names;
  // On POSIX a path's native form is its byte string, so filename() converts to std::string
  // without recoding, and a name that is not UTF-8 keeps its bytes.
  for (const auto& E : fs::directory_iterator(D.Path())) Names.insert(E.path().filename());
  return Names;
}

// Each test gets a fresh directory D with three files: two names that differ only in one byte that
// is not valid UTF-8 (E9 and E8), and one whose name ends in the UTF-8 bytes of U+FFFD.
class ToolNames : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* N : {"caf\xE9.txt", "caf\xE8.txt", "victim\xEF\xBF\xBD"}) {
      // Each file holds its own name and a newline, so reading a file back shows which name
      // reached it.
      test::WriteFile(D.File(N), std::string(N) + "\n");
    }
  }
  // Single quotes pass the name to the shell unchanged; none of the names used here holds a quote.
  std::string Q(const std::string& Name) const { return "'" + D.File(Name) + "'"; }
  test::TempDir D;
};

TEST_F(ToolNames, AppendWritesTheFileNamed) {
  // A new name with the byte FF must create exactly that file, not a recoded one.
  EXPECT_EQ(test::RunTool("append " + Q("new\xFF.txt") + " line").Status, 0);
  EXPECT_EQ(test::RunTool("append " + Q("caf\xE9.txt") + " more").Status, 0);
  // Comparing the whole set shows that no file with an altered name appeared and none was lost.
  EXPECT_EQ(NamesIn(D), (std::set<std::string>{"caf\xE9.txt", "caf\xE8.txt", "victim\xEF\xBF\xBD",
                                               "new\xFF.txt"}));
  // The tool ends an appended line with CR LF.
  EXPECT_EQ(test::ReadFile(D.File("new\xFF.txt")), "line\r\n");
  EXPECT_EQ(test::ReadFile(D.File("caf\xE9.txt")), "caf\xE9.txt\nmore\r\n");
  // The sibling that differs by one byte is untouched.
  EXPECT_EQ(test::ReadFile(D.File("caf\xE8.txt")), "caf\xE8.txt\n");
}

TEST_F(ToolNames, ListingsAndFoundNamesPrintTheirBytes) {
  // The pattern is inside single quotes, so the shell does not expand it; the tool matches it.
  const auto Ls = test::RunTool("ls '" + D.Path().string() + "/caf*'");
  EXPECT_EQ(Ls.Status, 0);
  EXPECT_NE(Ls.Out.find("caf\xE9.txt\n"), std::string::npos) << Ls.Out;
  EXPECT_NE(Ls.Out.find("caf\xE8.txt\n"), std::string::npos) << Ls.Out;
  const auto Found = test::RunTool("detect '" + D.Path().string() + "/caf\xE8*'");
  EXPECT_EQ(Found.Status, 0);
  // The pattern ending in E8 must match only its own file, printed as the full path's bytes.
  EXPECT_EQ(Found.Out, D.File("caf\xE8.txt") + "\n");
  const auto Type = test::RunTool("filetype " + Q("caf\xE9.txt"));
  EXPECT_EQ(Type.Status, 0);
  // Only the prefix "path: " is compared; the type text after it is not checked.
  EXPECT_EQ(Type.Out.substr(0, D.File("caf\xE9.txt").size() + 2), D.File("caf\xE9.txt") + ": ");
}

TEST_F(ToolNames, LabelsGoToAndComeFromTheFileNamed) {
  EXPECT_EQ(test::RunTool("label write " + Q("l\xFF.xml") + " --id a --caption x").Status, 0);
  EXPECT_TRUE(fs::exists(D.File("l\xFF.xml")));
  EXPECT_EQ(test::RunTool("label read " + Q("l\xFF.xml")).Status, 0);
  // Reading must not create a file whose name has FF replaced by U+FFFD.
  EXPECT_FALSE(fs::exists(D.File("l\xEF\xBF\xBD.xml")));
}

TEST_F(ToolNames, NamesAreEscapedOnATerminal) {
  test::ToolOnPty Tool("detect '" + D.Path().string() + "/caf\xE8*'");
  ASSERT_TRUE(Tool.Started());
  EXPECT_EQ(Tool.Finish(), 0);
  // On a terminal the byte appears as the four characters \xE8, and the raw byte is never written.
  EXPECT_NE(Tool.Output().find("caf\\xE8.txt"), std::string::npos) << Tool.Output();
  EXPECT_EQ(Tool.Output().find('\xE8'), std::string::npos);
}

}  // namespace
}  // namespace qbl
