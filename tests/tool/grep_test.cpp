// SPDX-License-Identifier: MIT
// Tests of the `qbl grep` subcommand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/testutil.h"
#include "tool/pty.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

// in.txt mixes a CRLF line end with LF ones and has no end on its last line. Every output line
// ends in a bare LF either way.
TEST(GrepTool, PrintsMatchingLines) {
  test::TempDir Dir;
  const std::string In = Dir.File("in.txt");
  test::WriteFile(In, "alpha 12\r\nbeta\ngamma 345\nDELTA 6");
  const std::string Other = Dir.File("other.txt");
  test::WriteFile(Other, "no digits\n7\n");

  auto R = test::RunTool("grep '[0-9]+' '" + In + "'");
  EXPECT_EQ(R.Status, 0);
  // With a single file the lines carry no file-name prefix.
  EXPECT_EQ(R.Out, "alpha 12\ngamma 345\nDELTA 6\n");

  // When reading standard input, -n adds the line number and -o prints only the matched text.
  R = test::RunTool("grep -n -o '[0-9]+' < '" + In + "'");
  EXPECT_EQ(R.Out, "1:12\n3:345\n4:6\n");

  R = test::RunTool("grep -i 'delta|beta$' '" + In + "'");
  // No line matches, even DELTA with -i, so "|" does not work as alternation here. Status 1 means
  // no line was selected.
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Out, "");
  R = test::RunTool("grep -i 'ta$' '" + In + "'");
  EXPECT_EQ(R.Out, "beta\n");

  R = test::RunTool("grep '^[0-9]' '" + In + "' '" + Other + "'");
  // With two files each output line gets its file's name; only other.txt has a line that starts
  // with a digit.
  EXPECT_EQ(R.Out, Other + ":7\n");

  R = test::RunTool("grep -o 'x*' '" + Other + "'");
  EXPECT_EQ(R.Out, "no digits\n7\n");  // a single "*" token takes the whole line

  R = test::RunTool("grep -o 'q?' '" + Other + "'");  // only empty matches: nothing printed
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "");
}

// A bad pattern exits with 2 and a message giving the error number and text. --dump writes the
// parsed tokens and the error to the file with CRLF line ends.
TEST(GrepTool, PatternErrorAndDump) {
  test::TempDir Dir;
  const std::string Dump = Dir.File("dump.txt");
  auto R = test::RunTool("grep --dump '" + Dump + "' 'a**' /dev/null", true);
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "qbl grep: error 9: *, ?, + have to be applied to groups or sets only\n");
  EXPECT_EQ(test::ReadFile(Dump),
            "  taMult0: (string) a\r\n*, ?, + have to be applied to groups or sets only\r\n");
  // No pattern at all is a usage error.
  EXPECT_EQ(test::RunTool("grep").Status, 2);
}

TEST(GrepTool, UnreadableFilesAreReportedAndTheOthersSearched) {
  test::TempDir Dir;
  const std::string A = Dir.File("a.txt");
  const std::string B = Dir.File("b.txt");
  test::WriteFile(A, "one 1\ntwo\n");
  test::WriteFile(B, "three 3\n");
  const std::string Missing = Dir.File("missing.txt");

  // grep's convention: status 2 when a file could not be read, whatever matched elsewhere.
  auto R = test::RunTool("grep '[0-9]' '" + A + "' '" + Missing + "' '" + B + "'");
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, A + ":one 1\n" + B + ":three 3\n");
  // The order of the redirections sends stderr into the pipe and stdout to /dev/null, so Out holds
  // only the error message.
  R = test::RunTool("grep '[0-9]' '" + Missing + "' '" + A + "' 2>&1 >/dev/null | cat");
  EXPECT_EQ(R.Out, "qbl grep: cannot read " + Missing + ": No such file or directory\n");

  R = test::RunTool("grep x '" + Dir.Path().string() + "' '" + A + "'");
  EXPECT_EQ(R.Status, 2);  // a directory, and no match in the file
  EXPECT_EQ(R.Out, "");
  R = test::RunTool("grep 'o' '" + Missing + "'");
  EXPECT_EQ(R.Status, 2);
  // A file that opens but fails when read (the process's own memory at address 0 gives EIO).
  R = test::RunTool("grep '[0-9]' /proc/self/mem '" + A + "'");
  EXPECT_EQ(R.Status, 2);
  // The read error on /proc/self/mem does not stop the search of a.txt that follows it.
  EXPECT_EQ(R.Out, A + ":one 1\n");
  R = test::RunTool("grep x /proc/self/mem 2>&1 >/dev/null | cat");
  EXPECT_EQ(R.Out, "qbl grep: cannot read /proc/self/mem: Input/output error\n");
  // With every file read and no match, the status is 1.
  EXPECT_EQ(test::RunTool("grep 'q' '" + A + "'").Status, 1);
}

TEST(GrepTool, EveryMatchOfALongLine) {
  test::TempDir Dir;
  const std::string In = Dir.File("long.txt");
  test::WriteFile(In, std::string(200000, 'A') + "\nxaay\n");

  // The line of 200 000 A's must yield every one of its matches. sort | uniq -c counts them for
  // each line number.
  auto R = test::RunTool("grep -i -o -n a '" + In + "' | sort | uniq -c");
  EXPECT_EQ(R.Status, 0);
  // uniq -c pads the count to seven characters.
  EXPECT_EQ(R.Out, " 200000 1:A\n      2 2:a\n");
  R = test::RunTool("grep -o 'a*y' '" + In + "'");
  // On "xaay" the match starts at the first a and takes both, giving "aay".
  EXPECT_EQ(R.Out, "aay\n");
  R = test::RunTool("grep -x . '" + In + "'", true);
  // -x is not an option of this grep.
  EXPECT_EQ(R.Status, 2);  // an unknown option
}

TEST(GrepTool, CountsAndInvertsTheSelection) {
  test::TempDir Dir;
  const std::string A = Dir.File("a.txt");
  test::WriteFile(A, "alpha 12\r\nbeta\ngamma 345\r\n\r\nDELTA 6");
  const std::string B = Dir.File("b.txt");
  test::WriteFile(B, "none\n");
  const struct {
    std::string Args;
    int Status;
    std::string Out;
  } kCases[] = {
      {"-c '[0-9]+' '" + A + "'", 0, "3\n"},
      {"-c '[0-9]+' '" + B + "'", 1, "0\n"},
      {"-c -n '[0-9]+' '" + A + "' '" + B + "'", 0, A + ":3\n" + B + ":0\n"},
      {"-v '[0-9]' '" + A + "'", 0, "beta\n\n"},
      {"-v -n '[0-9]' '" + A + "' '" + B + "'", 0, A + ":2:beta\n" + A + ":4:\n" + B + ":1:none\n"},
      {"-v -c -i 'a' '" + A + "'", 0, "1\n"},
      {"-v 'e' '" + B + "'", 1, ""},
      {"-c -o 'a' '" + A + "'", 0, "3\n"},  // -c counts lines, not matches
  };
  for (const auto& C : kCases) {
    const auto R = test::RunTool("grep " + C.Args);
    EXPECT_EQ(R.Status, C.Status) << C.Args;
    EXPECT_EQ(R.Out, C.Out) << C.Args;
  }
  const auto R = test::RunTool("grep -v -o a '" + A + "'", true);
  EXPECT_EQ(R.Status, 2);
  // -o with -v is rejected as usage. rfind with position 0 checks that the message starts Out.
  EXPECT_EQ(R.Out.rfind("qbl grep: -o and -v do not go together", 0), 0u) << R.Out;
}

// Input larger than the tool's read blocks, with lines longer than a block, lines that cross
// from one block to the next, and no line end at the end.
TEST(GrepTool, LinesAcrossReadBlocks) {
  test::TempDir Dir;
  const std::string In = Dir.File("big.txt");
  std::string Text;
  for (int I = 0; I < 100000; ++I) Text += "line " + std::to_string(I) + "\r\n";
  const std::string Long = "z line 42" + std::string(3 << 20, 'z');
  Text += std::string(3 << 20, 'y') + " line x\r\n" + Long + "\r\n";
  for (int I = 0; I < 50000; ++I) Text += "line " + std::to_string(I) + "\r\n";
  Text += "1 line";
  test::WriteFile(In, Text);
  const struct {
    std::string Args;
    int Status;
    std::string Out;
  } kCases[] = {
      {"-n 'line 4242$'", 0, "4243:line 4242\n104245:line 4242\n"},
      {"-n 'z line'", 0, "100002:" + Long + "\n"},
      {"-c line", 0, "150003\n"},
      {"-c '^[a-z]+ [0-9]+$'", 0, "150000\n"},  // no literal to look for
      {"-n -i '^1 LINE'", 0, "150003:1 line\n"},
      {"-v -c line", 1, "0\n"},
  };
  for (const auto& C : kCases) {
    const auto R = test::RunTool("grep " + C.Args + " '" + In + "'");
    EXPECT_EQ(R.Status, C.Status) << C.Args;
    // EXPECT_TRUE instead of EXPECT_EQ, so that a mismatch prints only the first 200 bytes rather
    // than megabytes.
    EXPECT_TRUE(R.Out == C.Out) << C.Args << ": " << R.Out.substr(0, 200);
  }
}

TEST(GrepTool, LostOutputIsStatusTwo) {
  test::TempDir Dir;
  const std::string In = Dir.File("in.txt");
  std::string Text;
  for (int I = 0; I < 200000; ++I) Text += "line " + std::to_string(I) + "\n";
  test::WriteFile(In, Text);
  const std::string Tool = "'" + std::string(QBL_TOOL_PATH) + "' ";
  // Plain lines, the inverted selection and -o with -n each take their own output path. Each must
  // report the failed write exactly once and exit with 2.
  for (const char* Args : {"grep line ", "grep -v x ", "grep -o -n 1 "}) {
    // stderr goes to the captured output, and stdout goes to /dev/full, where every write fails
    // with ENOSPC.
    const auto R = test::RunCommand(Tool + Args + "'" + In + "' 2>&1 >/dev/full");
    EXPECT_EQ(R.Status, 2) << Args;
    EXPECT_EQ(R.Out, "qbl grep: cannot write to standard output: No space left on device\n")
        << Args;
  }
}

TEST(GrepTool, ShowsProgressOnATerminalForLargeInput) {
  test::TempDir Dir;
  const std::string Big = Dir.File("big.txt");
  test::WriteFile(Big, "needle\n");
  std::filesystem::resize_file(Big, std::uintmax_t{64} << 20);  // the rest is zero bytes
  // The 64 MiB input on a pseudo-terminal brings out the progress bar, which must reach "] 100%".
  test::ToolOnPty Tool("grep -c needle '" + Big + "'");
  ASSERT_TRUE(Tool.Started());
  EXPECT_EQ(Tool.Finish(), 0);
  EXPECT_NE(Tool.Output().find("] 100%"), std::string::npos) << Tool.Output();
  // The terminal turns the count's "\n" into "\r\n".
  EXPECT_NE(Tool.Output().find("1\r\n"), std::string::npos) << Tool.Output();
}

}  // namespace
}  // namespace qbl
