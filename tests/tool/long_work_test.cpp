// SPDX-License-Identifier: MIT
// Tests of long work in the tool: trees deeper than a path can name, text positions past 32
// bits, and the progress shown on a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/testutil.h"
#include "tool/pty.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

// 2 500 levels of "dd/" are 7 500 bytes of path, more than one system call takes.
constexpr int kLevels = 2500;
// A file every 500 levels gives 2500 / 500 = 5 files, as "5 files copied" reports.
constexpr int kEvery = 500;

std::string Q(const std::string& S) {
  return "'" + S + "'";
}

// Appends Levels copies of "/dd", 3 bytes each, to Top.
std::string Chain(const std::string& Top, int Levels) {
  std::string Path = Top;
  for (int I = 0; I < Levels; ++I) Path += "/dd";
  return Path;
}

// Members are set up in the order they are declared: T, then FMade creates src, then FChain builds
// the chain inside it. FMade serves only to run create_directory before FChain.
class DeepTreeTool : public ::testing::Test {
 protected:
  test::TempDir T;
  bool FMade = fs::create_directory(T.File("src"));
  test::TDeepChain FChain{T.File("src"), kLevels, "dd", kEvery};
};

TEST_F(DeepTreeTool, EveryCommandReachesTheBottom) {
  ASSERT_EQ(FChain.Files(), kLevels / kEvery);
  const test::ToolResult Copy =
      test::RunTool("cptree " + Q(T.File("src")) + " " + Q(T.File("dst")), true);
  // The copy's shape is read back to compare depth, file count and content with the source.
  const test::TDeepChain::TShape Copied = test::TDeepChain::Read(T.File("dst"), "dd");
  EXPECT_EQ(Copy.Status, 0) << Copy.Out.substr(0, 200);
  EXPECT_EQ(Copy.Out, "5 files copied\n");
  EXPECT_EQ(Copied.Levels, kLevels);
  EXPECT_EQ(Copied.Files, FChain.Files());
  EXPECT_TRUE(Copied.ContentRight);

  const test::ToolResult List = test::RunTool("ls -r " + Q(T.File("dst/*")));
  EXPECT_EQ(List.Status, 0);
  // The last listed line, counted with its newline, must be the path at the bottom of the chain
  // plus "/f": the 3 covers "/", "f" and the newline.
  EXPECT_EQ(List.Out.size() - List.Out.rfind('\n', List.Out.size() - 2) - 1,
            Chain(T.File("dst"), kLevels).size() + 3);
  EXPECT_EQ(test::RunTool("count -r " + Q(T.File("dst/*"))).Out, "5\n");
  // detect gives the shallowest f, the one 500 levels down.
  EXPECT_EQ(test::RunTool("detect " + Q(T.File("dst/f"))).Out,
            Chain(T.File("dst"), kEvery) + "/f\n");

  const test::ToolResult Remove = test::RunTool("rmtree --yes " + Q(T.File("dst")), true);
  EXPECT_EQ(Remove.Status, 0) << Remove.Out.substr(0, 200);
  EXPECT_FALSE(fs::exists(T.File("dst")));
}

TEST_F(DeepTreeTool, LongWalksShowACountOnATerminal) {
  // stdout goes to /dev/null, so the pseudo-terminal shows only the progress, which must count all
  // 2500 directories.
  test::ToolOnPty List("ls -r " + Q(T.File("src/*")) + " > /dev/null");
  ASSERT_TRUE(List.Started());
  EXPECT_EQ(List.Finish(), 0);
  EXPECT_NE(List.Output().find("2500 directories"), std::string::npos) << List.Output();

  test::ToolOnPty Remove("rmtree --yes " + Q(T.File("src")));
  ASSERT_TRUE(Remove.Started());
  EXPECT_EQ(Remove.Finish(), 0);
  EXPECT_NE(Remove.Output().find("2500 directories"), std::string::npos) << Remove.Output();
  // The count is shown while the chain is also removed completely.
  EXPECT_FALSE(fs::exists(T.File("src")));
}

// The needle starts at the zero-based offset 2 147 483 658 and is reported 1-based as 2 147 483
// 659, beyond the range of a signed 32-bit number.
TEST(FindTextTool, PositionsBeyond32BitsAreReportedWhole) {
  test::TempDir T;
  // A sparse file: 2^31 + 10 NUL characters (not line ends), then the text.
  const std::string File = T.File("big");
  const off_t At = (off_t{1} << 31) + 10;
  const int Fd = ::open(File.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(Fd, 0);
  ASSERT_EQ(::pwrite(Fd, "needle", 6, At), 6);
  ::close(Fd);
  const test::ToolResult Found = test::RunTool("findtext " + Q(File) + " needle");
  EXPECT_EQ(Found.Status, 0);
  EXPECT_EQ(Found.Out, std::to_string(At + 1) + "\n");
}

TEST(FindTextTool, ShowsAProgressBarForLargeFilesOnATerminal) {
  test::TempDir T;
  const std::string File = T.File("big");
  // The needle sits 64 MiB in, so the file is large enough to bring out the progress bar.
  const off_t At = off_t{64} << 20;
  const int Fd = ::open(File.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(Fd, 0);
  ASSERT_EQ(::pwrite(Fd, "needle", 6, At), 6);
  ::close(Fd);
  test::ToolOnPty Tool("findtext " + Q(File) + " needle > /dev/null");
  ASSERT_TRUE(Tool.Started());
  EXPECT_EQ(Tool.Finish(), 0);
  // With stdout sent to /dev/null, only the progress reaches the terminal, and it must reach 100%.
  EXPECT_NE(Tool.Output().find("100%"), std::string::npos) << Tool.Output();
}

}  // namespace
}  // namespace qbl
