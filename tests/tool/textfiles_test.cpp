// SPDX-License-Identifier: MIT
// Tests of the text-file subcommands: filetype, wc, findtext, detect, append and asc.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/testutil.h"
#include "tool/pty.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

namespace fs = std::filesystem;

// Runs the qbl tool on files in a temporary directory and checks its output and exit status.
// TempDir hands out paths, WriteFile and ReadFile set up and inspect the files, RunTool runs a
// shell command line and returns its Status and Out, and ToolOnPty runs one on a pseudo-terminal.
// In these tests status 0 is success, 1 a failure or an absent answer, and 2 a bad command line or
// lost output. Q puts a path between single quotes so the shell passes it as one word.
std::string Q(const std::string& S) {
  return "'" + S + "'";
}

TEST(TextFilesTool, FileTypeNamesTheMarkAndTheSize) {
  test::TempDir T;
  // The three bytes EF BB BF, then "hi": 5 bytes in all, named UTF-8.
  test::WriteFile(T.File("u8"), "\xEF\xBB\xBFhi");
  // FF FE with nothing after it is named UTF-32LE, as the expectation below shows.
  test::WriteFile(T.File("le"), "\xFF\xFE");
  test::WriteFile(T.File("plain"), "text");
  const test::ToolResult R = test::RunTool("filetype " + Q(T.File("u8")) + " " + Q(T.File("le")) +
                                           " " + Q(T.File("plain")));
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, T.File("u8") + ": UTF-8, 5 bytes\n" + T.File("le") + ": UTF-32LE, 2 bytes\n" +
                       T.File("plain") + ": unknown, 4 bytes\n");
  const test::ToolResult Missing =
      test::RunTool("filetype " + Q(T.File("none")) + " " + Q(T.File("plain")), true);
  EXPECT_EQ(Missing.Status, 1);
  // The missing file is reported, yet the tool goes on to the next one, which is still typed; the
  // run then ends with status 1.
  EXPECT_NE(Missing.Out.find(T.File("none")), std::string::npos) << Missing.Out;
  EXPECT_NE(Missing.Out.find(T.File("plain") + ": unknown"), std::string::npos) << Missing.Out;
  // No file at all is a usage error.
  EXPECT_EQ(test::RunTool("filetype").Status, 2);
}

TEST(TextFilesTool, WcCountsLinesAndWords) {
  test::TempDir T;
  // CR LF and a lone CR each end a line, giving 3 lines; blanks and line ends separate 4 words.
  test::WriteFile(T.File("a"), "one two\r\nthree\rfour");
  // Two LFs: 2 lines, both empty.
  test::WriteFile(T.File("b"), "\n\n");
  EXPECT_EQ(test::RunTool("wc " + Q(T.File("a"))).Out, "3 " + T.File("a") + "\n");
  EXPECT_EQ(test::RunTool("wc " + Q(T.File("a")) + " " + Q(T.File("b"))).Out,
            "3 " + T.File("a") + "\n2 " + T.File("b") + "\n5 total\n");
  EXPECT_EQ(test::RunTool("wc -w " + Q(T.File("a"))).Out, "4 " + T.File("a") + "\n");
  EXPECT_EQ(test::RunTool("wc " + Q(T.File("none"))).Status, 1);
  EXPECT_EQ(test::RunTool("wc").Status, 2);
}

TEST(TextFilesTool, WcShowsProgressOnATerminalForLargeInput) {
  test::TempDir D;
  const std::string Big = D.File("big.txt");
  // 64 MiB without a line end (sparse: quick to make and to read): one line.
  test::WriteFile(Big, "x");
  // 64 << 20 = 67108864 bytes; the added part reads as zero bytes, none of them a line end.
  std::filesystem::resize_file(Big, std::uintmax_t{64} << 20);
  const std::string Small = D.File("small.txt");
  test::WriteFile(Small, "a\r\nb\rc\n");
  test::ToolOnPty Tool("wc '" + Big + "' '" + Small + "'");
  ASSERT_TRUE(Tool.Started());
  EXPECT_EQ(Tool.Finish(), 0);
  // On a terminal the progress bar is drawn up to its end, 100%.
  EXPECT_NE(Tool.Output().find("] 100%"), std::string::npos) << Tool.Output();
  EXPECT_NE(Tool.Output().find("1 " + Big), std::string::npos) << Tool.Output();
  // 1 line in big.txt plus 3 in small.txt (ended by CR LF, CR and LF) gives the total 4.
  EXPECT_NE(Tool.Output().find("4 total"), std::string::npos) << Tool.Output();
  // Into a pipe, nothing but the counts.
  const auto R = test::RunTool("wc '" + Big + "' 2>&1");
  // Standard error is merged into the pipe, so output holding nothing but the count shows that no
  // bar is drawn off a terminal.
  EXPECT_EQ(R.Out, "1 " + Big + "\n");
}

TEST(TextFilesTool, FindTextPrintsThePosition) {
  test::TempDir T;
  // Line ends are CR LF, and the byte E4 is a single-byte ä, as append below writes it.
  test::WriteFile(T.File("f"), "abc\r\nxyz\r\nkein \xE4rger\r\n");
  const std::string F = Q(T.File("f"));
  // Counting from 1 and leaving out line ends, y is character 5 (a b c x y).
  EXPECT_EQ(test::RunTool("findtext " + F + " y").Out, "5\n");
  const test::ToolResult Limited = test::RunTool("findtext --max-chars 4 " + F + " y");
  // Within the first 4 characters there is no y: the answer is 0, with status 1.
  EXPECT_EQ(Limited.Out, "0\n");
  EXPECT_EQ(Limited.Status, 1);
  // -i ignores case, so XY matches xy at character 4.
  EXPECT_EQ(test::RunTool("findtext -i " + F + " XY").Out, "4\n");
  EXPECT_EQ(test::RunTool("findtext " + F + " XY").Status, 1);
  // The pattern arrives as UTF-8 Ä and matches the file's single byte ä without regard to case;
  // the line is printed back in UTF-8 after position 6 within it (k e i n blank ä).
  EXPECT_EQ(test::RunTool("findtext --line -i " + F + " \xC3\x84RGER").Out,
            "6 kein \xC3\xA4rger\n");
  EXPECT_EQ(test::RunTool("findtext --max-chars x " + F + " y").Status, 2);
  // --line cannot be combined with --max-chars.
  EXPECT_EQ(test::RunTool("findtext --line --max-chars 3 " + F + " y").Status, 2);
  EXPECT_EQ(test::RunTool("findtext " + F).Status, 2);
  EXPECT_EQ(test::RunTool("findtext " + Q(T.File("none")) + " y").Status, 1);
}

TEST(TextFilesTool, LostOutputOfACommandWhoseOneIsAnAnswerIsTwo) {
  test::TempDir T;
  test::WriteFile(T.File("f.txt"), "abc\nxyz\n");
  const std::string F = Q(T.File("f.txt"));
  for (const std::string& Args :
       {"findtext " + F + " y", "detect " + Q(T.File("*.txt")), "grep y " + F}) {
    // Standard error goes to the pipe, standard output to the full device.
    const test::ToolResult R =
        test::RunCommand(std::string("'") + QBL_TOOL_PATH + "' " + Args + " 2>&1 >/dev/full");
    // Status 2 keeps lost output apart from 1, which for these commands is an answer: nothing
    // found.
    EXPECT_EQ(R.Status, 2) << Args;
    EXPECT_NE(R.Out.find("cannot write to standard output"), std::string::npos) << Args;
  }
}

TEST(TextFilesTool, DetectFindsTheFirstFileInTheTree) {
  test::TempDir T;
  fs::create_directories(T.File("data/sub"));
  test::WriteFile(T.File("data/sub/Values.csv"), "1");
  // The pattern's CSV matches Values.csv one directory down, so the match ignores case and
  // descends into subdirectories.
  EXPECT_EQ(test::RunTool("detect " + Q(T.File("data/*.CSV"))).Out,
            T.File("data/sub/Values.csv") + "\n");
  const test::ToolResult None = test::RunTool("detect " + Q(T.File("data/*.txt")));
  EXPECT_EQ(None.Status, 1);
  // Nothing found: status 1 and no output at all.
  EXPECT_EQ(None.Out, "");
}

TEST(TextFilesTool, AppendCreatesAndNeverReplaces) {
  test::TempDir T;
  EXPECT_EQ(test::RunTool("append " + Q(T.File("j")) + " 'first line' second").Status, 0);
  EXPECT_EQ(test::RunTool("append " + Q(T.File("j")) + " '\xC3\xA4'").Status, 0);
  // Each argument became one line ending in CR LF, the second call added to the first, and the
  // UTF-8 ä was written as the single byte E4.
  EXPECT_EQ(test::ReadFile(T.File("j")), "first line\r\nsecond\r\n\xE4\r\n");
  test::WriteFile(T.File("ro"), "keep");
  ::chmod(T.File("ro").c_str(), 0444);
  const test::ToolResult RO = test::RunTool("append " + Q(T.File("ro")) + " x", true);
  EXPECT_EQ(RO.Status, 1);
  EXPECT_NE(RO.Out.find(T.File("ro")), std::string::npos) << RO.Out;
  // The failed append left the read-only file as it was.
  EXPECT_EQ(test::ReadFile(T.File("ro")), "keep");
  EXPECT_EQ(test::RunTool("append " + Q(T.File("j"))).Status, 2);
}

TEST(TextFilesTool, AscPrintsTheFieldsAndTheStatus) {
  test::TempDir T;
  // Leading blanks and trailing text around 300 are accepted, and the four words are read without
  // regard to case.
  test::WriteFile(T.File("ok.asc"), "Spectra\r\n12\r\n  300 points\r\ntrue  False TRUE false\r\n");
  const test::ToolResult Ok = test::RunTool("asc " + Q(T.File("ok.asc")));
  EXPECT_EQ(Ok.Status, 0);
  EXPECT_EQ(Ok.Out,
            "first line: Spectra\nvalue 1: 12\nvalue 2: 300\nflags: TRUE FALSE TRUE FALSE\n"
            "status: 0 (header read)\n");
  EXPECT_EQ(test::RunTool("asc --stream " + Q(T.File("ok.asc"))).Out, Ok.Out);
  // With "-" the header comes from standard input and reads as it does from the file.
  EXPECT_EQ(test::RunTool("asc - < " + Q(T.File("ok.asc"))).Out, Ok.Out);

  test::WriteFile(T.File("bad.asc"), "x\nabc\n2\nTRUE TRUE TRUE TRUE\n");
  const test::ToolResult Bad = test::RunTool("asc " + Q(T.File("bad.asc")));
  EXPECT_EQ(Bad.Status, 1);
  EXPECT_EQ(Bad.Out, "first line: x\nstatus: -1 (line 2 holds no valid integer)\n");
  const test::ToolResult Stream = test::RunTool("asc --stream " + Q(T.File("bad.asc")));
  // The stream reader reads text without a number as 0 and reports no error.
  EXPECT_EQ(Stream.Status, 0);
  EXPECT_NE(Stream.Out.find("value 1: 0\n"), std::string::npos) << Stream.Out;

  test::WriteFile(T.File("flags.asc"), "x\n1\n2\nTRUE FALSE YES TRUE\n");
  const test::ToolResult Flags = test::RunTool("asc " + Q(T.File("flags.asc")));
  EXPECT_EQ(Flags.Status, 1);
  // YES is the third word: status -3, and both it and the TRUE after it print FALSE.
  EXPECT_NE(Flags.Out.find("flags: TRUE FALSE FALSE FALSE\nstatus: -3"), std::string::npos)
      << Flags.Out;
  EXPECT_EQ(test::RunTool("asc " + Q(T.File("none"))).Status, 1);
  EXPECT_EQ(test::RunTool("asc").Status, 2);
}

}  // namespace
}  // namespace qbl
