// SPDX-License-Identifier: MIT
// Tests of what every qbl subcommand shares: standard input and output under interrupted system
// calls, and how failures of the output are reported.
#include <gtest/gtest.h>

#include <string>

#include "support/testutil.h"
#include "tool/inject.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

// Every second write (or read) is interrupted by a signal before it transfers anything.
constexpr const char* kInterruptWrites = "-e trace=write -e inject=write:error=EINTR:when=1+2";

TEST(ToolOutput, InterruptedWritesToStandardOutputAreRepeated) {
  if (!test::CanInject()) GTEST_SKIP() << "strace cannot trace here";
  for (const char* Args : {"palette --anchors Geo1 --size 200000", "--help", "demo"}) {
    const auto Clean = test::RunTool(Args);
    ASSERT_EQ(Clean.Status, 0) << Args;
    const auto R = test::RunToolInjected(kInterruptWrites, Args);
    EXPECT_EQ(R.Status, 0) << Args;
    EXPECT_TRUE(R.Out == Clean.Out) << Args;
  }
}

TEST(ToolOutput, InterruptedReadsOfStandardInputAreRepeated) {
  if (!test::CanInject()) GTEST_SKIP() << "strace cannot trace here";
  test::TempDir D;
  const std::string In = D.File("in.csv");
  std::string Csv;
  for (int I = 0; I < 20000; ++I) Csv += std::to_string(I * 7919 % 20000) + ",x\n";
  test::WriteFile(In, Csv);
  const auto Clean = test::RunTool("table sort - --col 1 < '" + In + "'");
  ASSERT_EQ(Clean.Status, 0);
  const auto R =
      test::RunToolInjected("-P '" + In + "' -e trace=read -e inject=read:error=EINTR:when=1+2",
                            "table sort - --col 1 < '" + In + "'");
  EXPECT_EQ(R.Status, 0);
  EXPECT_TRUE(R.Out == Clean.Out);
}

TEST(ToolOutput, AFailedWriteIsReportedWithItsCause) {
  const std::string Tool = "'" + std::string(QBL_TOOL_PATH) + "' ";
  const auto R = test::RunCommand(Tool + "palette --anchors Geo1 2>&1 >/dev/full");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Out, "qbl palette: cannot write to standard output: No space left on device\n");
  const auto Help = test::RunCommand(Tool + "--help 2>&1 >/dev/full");
  EXPECT_EQ(Help.Status, 1);
  EXPECT_EQ(Help.Out, "qbl: cannot write to standard output: No space left on device\n");
}

TEST(ToolOutput, AClosedPipeEndsTheCommandQuietly) {
  // The default SIGPIPE ends the tool as it ends any filter in a pipeline.
  test::TempDir D;
  const std::string Status = D.File("status");
  const auto R = test::RunCommand("{ '" + std::string(QBL_TOOL_PATH) +
                                  "' palette --anchors Geo1 --size 1000000 2>&1; echo $? >'" +
                                  Status + "'; } | head -c 11");
  EXPECT_EQ(R.Out, "1 1000000\r\n");
  EXPECT_EQ(test::ReadFile(Status), "141\n");
}

}  // namespace
}  // namespace qbl
