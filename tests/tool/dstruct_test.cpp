// SPDX-License-Identifier: MIT
// Tests of the qbl subcommands crc32, crc16, sha1, a85 and rle on files and pipes.
#include <gtest/gtest.h>

#include <random>

#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

// Checks the checksum, Ascii85 and run-length subcommands of the qbl tool on files, redirections
// and pipes. A fixture gives each test a fresh temporary directory holding digits.txt with the
// nine digits 1 to 9. The tests that look for error text in Out pass true as the second argument
// of RunTool. The round trip feeds one subcommand's output into another through a shell pipe and
// compares the result with the original bytes.
class DstructTool : public ::testing::Test {
 protected:
  void SetUp() override {
    Digits = Dir.File("digits.txt");
    test::WriteFile(Digits, "123456789");
  }
  test::TempDir Dir;
  std::string Digits;
};

TEST_F(DstructTool, ChecksumsOfFilesAndPipes) {
  struct Case {
    std::string Args;
    std::string Out;
  };
  // A name of "-", or no name at all, reads standard input and is printed as "-". Several names
  // give one line each, in order.
  const Case Cases[] = {
      {"crc32 " + Digits, "cbf43926  " + Digits + "\n"},
      {"crc16 " + Digits, "31c3  " + Digits + "\n"},
      {"crc16 --mode ccitt " + Digits, "29b1  " + Digits + "\n"},
      {"sha1 < " + Digits, "f7c3bc1d808e04732adf679965ccc34ca7ae3441  -\n"},
      {"crc32 - < " + Digits, "cbf43926  -\n"},
      {"sha1 " + Digits + " " + Digits, "f7c3bc1d808e04732adf679965ccc34ca7ae3441  " + Digits +
                                            "\n" + "f7c3bc1d808e04732adf679965ccc34ca7ae3441  " +
                                            Digits + "\n"},
  };
  for (const Case& C : Cases) {
    const test::ToolResult R = test::RunTool(C.Args);
    EXPECT_EQ(R.Status, 0) << C.Args;
    EXPECT_EQ(R.Out, C.Out) << C.Args;
  }
  // The digest of empty input.
  EXPECT_EQ(test::RunTool("sha1 < /dev/null").Out, "da39a3ee5e6b4b0d3255bfef95601890afd80709  -\n");
}

TEST_F(DstructTool, MissingFileIsReportedAndTheRestGoesOn) {
  // The missing file is reported first, and the digits file after it still gets its checksum. The
  // status is still 1.
  const test::ToolResult R = test::RunTool("crc32 " + Dir.File("missing") + " " + Digits, true);
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Out.find("missing"), std::string::npos);
  EXPECT_NE(R.Out.find("cbf43926  " + Digits), std::string::npos);
  // An unknown mode is a usage error, not a failure.
  EXPECT_EQ(test::RunTool("crc16 --mode xmodem " + Digits).Status, 2);
}

TEST_F(DstructTool, Ascii85) {
  test::WriteFile(Dir.File("man"), "Man A");
  // The five bytes make one full group of four and a one-byte tail, and "~>" closes the text.
  EXPECT_EQ(test::RunTool("a85 encode < " + Dir.File("man")).Out, "9jqo^!b~>");
  // CR and LF inside the encoded text are skipped when decoding.
  test::WriteFile(Dir.File("man.a85"), "9jqo^\r\n!b~>\n");
  EXPECT_EQ(test::RunTool("a85 decode " + Dir.File("man.a85")).Out, "Man A");

  test::WriteFile(Dir.File("bad.a85"), "9j o^~>");
  // A space inside a group is reported as bad input with status 1.
  const test::ToolResult Bad = test::RunTool("a85 decode < " + Dir.File("bad.a85"), true);
  EXPECT_EQ(Bad.Status, 1);
  EXPECT_NE(Bad.Out.find("bad input"), std::string::npos);
  EXPECT_EQ(test::RunTool("a85 compress").Status, 2);

  // A group above 2^32 - 1 ("s8W-!" is the largest) is written modulo 2^32 and reported.
  test::WriteFile(Dir.File("big.a85"), "s8W-!uuuuu~>");
  const test::ToolResult Big = test::RunTool("a85 decode " + Dir.File("big.a85"), true);
  EXPECT_EQ(Big.Status, 1);
  // The bad group still writes four 0xFF bytes before the error is reported.
  EXPECT_EQ(Big.Out.substr(0, 4), "\xff\xff\xff\xff");
  EXPECT_NE(Big.Out.find("above 2^32 - 1"), std::string::npos) << Big.Out;
}

TEST_F(DstructTool, RunLengthDecodeOfATruncatedItem) {
  // A run item is the byte 0xA5, a count and the byte to repeat, as the whole case below shows.
  // Each input is cut after the marker or after the count. Both fail, yet the bytes before the cut
  // are still written.
  for (const char* Data : {"ab\xa5", "ab\xa5\x05"}) {
    test::WriteFile(Dir.File("cut.rle"), Data);
    const test::ToolResult R = test::RunTool("rle decode " + Dir.File("cut.rle"), true);
    EXPECT_EQ(R.Status, 1);
    EXPECT_EQ(R.Out.substr(0, 2), "ab");
    EXPECT_NE(R.Out.find("ends inside a run item"), std::string::npos) << R.Out;
  }
  test::WriteFile(Dir.File("whole.rle"), "ab\xa5\x03x");
  EXPECT_EQ(test::RunTool("rle decode " + Dir.File("whole.rle")).Out, "abxxx");
}

TEST_F(DstructTool, RoundTripsThroughPipes) {
  std::mt19937 Gen(4);
  std::string Data(300000, '\0');
  for (std::size_t i = 0; i < Data.size();) {
    // About a quarter of the values are 0xA5, the run marker, so the coder must escape it. About a
    // third of the runs are up to 600 long. The fixed seed keeps the data the same on every run.
    const char v = static_cast<char>(Gen() % 4 == 0 ? 165 : Gen());
    for (std::size_t Run = 1 + (Gen() % 3 == 0 ? Gen() % 600 : 0); Run > 0 && i < Data.size();
         --Run) {
      Data[i++] = v;
    }
  }
  const std::string In = Dir.File("data.bin");
  test::WriteFile(In, Data);
  const std::string Tool = "'" QBL_TOOL_PATH "'";
  for (const char* Coder : {"rle", "a85"}) {
    const test::ToolResult R = test::RunTool(std::string(Coder) + " encode " + In + " | " + Tool +
                                             " " + Coder + " decode");
    EXPECT_EQ(R.Status, 0) << Coder;
    EXPECT_TRUE(R.Out == Data) << Coder;
  }
  // Even empty input encodes to three bytes. The expected string is built with an explicit length
  // because it holds zero bytes.
  EXPECT_EQ(test::RunTool("rle encode < /dev/null").Out, std::string("\xa5\0\0", 3));
  // A digest of a pipe equals the digest of the file.
  EXPECT_EQ(
      test::RunTool("rle encode " + In + " | " + Tool + " rle decode | " + Tool + " sha1").Out,
      test::RunTool("sha1 < " + In).Out);
}

}  // namespace
}  // namespace qbl
