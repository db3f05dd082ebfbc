// SPDX-License-Identifier: MIT
// Tests of the `qbl format` and `qbl time` subcommands.
#include <gtest/gtest.h>

#include "tool/run_tool.h"

namespace qbl {
namespace {

// Each case runs one command. The output is compared only when the expected status is 0, because a
// usage error (2) promises no particular output. The non-finite cases print as NAN and -INF, and
// 1e-4940 keeps its value instead of becoming zero.
TEST(FormatTool, FormatAndTime) {
  const struct {
    const char* Args;
    int Status;
    const char* Out;
  } Cases[] = {
      {"format 2.5 --decimals 0", 0, "3\n"},
      {"format 3.14159 --width 8 --decimals 2", 0, "    3.14\n"},
      {"format 123.4 --width -10 --decimals -2", 0, "01.234E+02\n"},
      {"format 2.5 --width -8 --decimals 1 --force-plus", 0, "+00002.5\n"},
      {"format 0 --force-plus", 0, "+0\n"},
      {"format 0.000123 --width 8 --sig 3", 0, " 1.23E-04\n"},
      {"format 3.14159 --auto 4", 0, "3.142\n"},
      {"format nan --decimals 2", 0, "NAN\n"},
      {"format -1e5000 --decimals 2", 0, "-INF\n"},         // beyond the extended range
      {"format 1e-4940 --decimals -1", 0, " 1.0E-4940\n"},  // an extended denormal
      {"format 1 --decimals 2 --sig 3", 2, ""},
      {"format 1", 2, ""},
      {"format x --decimals 2", 2, ""},
      {"format 1 --auto 3 --width 5", 2, ""},
      {"time 3723.5", 0, "01:02:03.50\n"},
      {"time 3723.5 --mode 3", 0, " 1h02'03\"\n"},
      {"time 3723.5 --mode 9", 0, "\n"},
      {"time 1 --mode 256", 2, ""},
  };
  // The loop runs every case even after one fails, with Args shown on each failure.
  for (const auto& C : Cases) {
    const test::ToolResult R = test::RunTool(C.Args);
    EXPECT_EQ(R.Status, C.Status) << C.Args;
    if (C.Status == 0) {
      EXPECT_EQ(R.Out, C.Out) << C.Args;
    }
  }
}

}  // namespace
}  // namespace qbl
