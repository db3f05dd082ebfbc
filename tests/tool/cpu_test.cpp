// SPDX-License-Identifier: MIT
// Tests of the `qbl cpu` subcommand on the processor the tests run on.
#include <gtest/gtest.h>

#include <string>

#include "tool/run_tool.h"

namespace qbl {
namespace {

TEST(CpuIdTool, PrintsThisProcessor) {
  const test::ToolResult R = test::RunTool("cpu --speed-ms 10");
  ASSERT_EQ(R.Status, 0);
  EXPECT_NE(R.Out.find("processors:"), std::string::npos) << R.Out;
#if defined(__x86_64__) || defined(__i386__)
  EXPECT_NE(R.Out.find("vendor:"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("Floating Point Unit"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("MHz"), std::string::npos) << R.Out;
#endif
  EXPECT_EQ(test::RunTool("cpu --speed-ms x").Status, 2);
  EXPECT_EQ(test::RunTool("cpu --speed-ms 5001").Status, 2);
  EXPECT_EQ(test::RunTool("cpu extra").Status, 2);
}

}  // namespace
}  // namespace qbl
