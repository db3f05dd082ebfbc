// SPDX-License-Identifier: MIT
// Tests of the `qbl label` subcommand.
#include <gtest/gtest.h>

#include "support/testutil.h"
#include "tool/inject.h"
#include "tool/pty.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

// One write that sets every option, then a read that must give each field back.
TEST(ToolLabel, WritesTheBlockAndReadsItBack) {
  test::TempDir D;
  const std::string P = D.File("labels.xml");
  const auto W = test::RunTool("label write '" + P +
                               "' --id Peak --caption 'Peak \"A\" > 0' --pos 123.456,-0.5"
                               " --layer 5 --shadow 3,-2 --colors '#FF0000,#FFFFE0,#404040'"
                               " --font 'DejaVu Serif,12' --font-color 008000"
                               " --font-style bold,strikeout --align left,top --attach both"
                               " --mode box --transparent --hidden --header --indent 2");
  EXPECT_EQ(W.Status, 0);
  EXPECT_EQ(W.Out, "");
  const std::string Bytes = test::ReadFile(P);
  // The file opens with two spaces before the XML declaration and uses CRLF line ends.
  EXPECT_EQ(Bytes.substr(0, 28), "  <?xml version=\"1.0\"?>\r\n\r\n ");
  EXPECT_NE(Bytes.find("    <caption>Peak \"A\" > 0</caption>\r\n"), std::string::npos);
  // Colours are stored with their bytes in reverse order: #FF0000 becomes $0000FF and #FFFFE0
  // becomes $E0FFFF, while #404040 reads the same either way.
  EXPECT_NE(Bytes.find("    <colors brd=$0000FF bg=$E0FFFF shdw=$404040 />\r\n"),
            std::string::npos);

  // The id is given in another case (PEAK for Peak), and the block is still found.
  const auto R = test::RunTool("label read '" + P + "' --id PEAK");
  EXPECT_EQ(R.Status, 0);
  // The position comes back with one decimal (123.456 shows as 123.5), the caption's quotes are
  // escaped, and --hidden reads as "visible no".
  EXPECT_EQ(R.Out,
            "caption      \"Peak \\\"A\\\" > 0\"\n"
            "position     123.5,-0.5\n"
            "layer        5\n"
            "shadow       3,-2\n"
            "colors       #FF0000,#FFFFE0,#404040  (border, background, shadow)\n"
            "font         \"DejaVu Serif\",12  color #008000  style bold,strikeout\n"
            "align        left,top\n"
            "attach       both\n"
            "mode         box\n"
            "transparent  yes\n"
            "visible      no\n");
}

// --append adds a second block. read without --id shows the first, and an id with no block fails
// with 1.
TEST(ToolLabel, AppendsBlocksAndFindsThemById) {
  test::TempDir D;
  const std::string P = D.File("labels.xml");
  EXPECT_EQ(test::RunTool("label write '" + P + "' --id a --caption first").Status, 0);
  EXPECT_EQ(test::RunTool("label write '" + P + "' --id b --caption second --append").Status, 0);
  EXPECT_NE(test::RunTool("label read '" + P + "'").Out.find("\"first\""), std::string::npos);
  EXPECT_NE(test::RunTool("label read '" + P + "' --id B").Out.find("\"second\""),
            std::string::npos);
  const auto Missing = test::RunTool("label read '" + P + "' --id c", true);
  EXPECT_EQ(Missing.Status, 1);
  EXPECT_NE(Missing.Out.find("no label block with the id 'c'"), std::string::npos);
}

// -P limits the tracing to calls on the labels file. Both stat calls are injected, since either
// may be used, and only the first such call fails. Since the append cannot tell whether the file
// exists, it must fail with the reason and leave the old bytes.
TEST(ToolLabel, AppendKeepsTheFileWhenItCannotTellWhetherItExists) {
  if (!test::CanInject()) GTEST_SKIP() << "strace cannot trace here";
  test::TempDir D;
  const std::string P = D.File("labels.xml");
  ASSERT_EQ(test::RunTool("label write '" + P + "' --id a --caption first").Status, 0);
  const std::string Before = test::ReadFile(P);
  const auto R = test::RunToolInjected(
      "-P '" + P + "' -e trace=newfstatat,statx -e inject=newfstatat,statx:error=EIO:when=1",
      "label write '" + P + "' --id b --append", true);
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Out.find("Input/output error"), std::string::npos) << R.Out;
  EXPECT_EQ(test::ReadFile(P), Before);
}

TEST(ToolLabel, ABlockCutShortIsCalledIncomplete) {
  test::TempDir D;
  const std::string P = D.File("labels.xml");
  ASSERT_EQ(test::RunTool("label write '" + P + "' --id a --caption first").Status, 0);
  const std::string Whole = test::ReadFile(P);
  // Cutting the file before <caption> leaves the block open and unfinished.
  test::WriteFile(P, Whole.substr(0, Whole.find("<caption>")));
  // Read both without an id and with A, which matches the block's id a, the cut block is reported
  // as incomplete with status 1.
  for (const char* Id : {"", " --id A"}) {
    const auto R = test::RunTool("label read '" + P + "'" + Id, true);
    EXPECT_EQ(R.Status, 1);
    EXPECT_NE(R.Out.find("is incomplete"), std::string::npos) << R.Out;
  }
  const auto Other = test::RunTool("label read '" + P + "' --id b", true);
  // Asked for a different id, read says no block was found, not that the file is incomplete.
  EXPECT_NE(Other.Out.find("no label block with the id 'b'"), std::string::npos) << Other.Out;
}

TEST(ToolLabel, ControlCharactersOfTheFileAreEscapedOnATerminal) {
  test::TempDir D;
  const std::string P = D.File("labels.xml");
  ASSERT_EQ(test::RunTool("label write '" + P + "' --id a --caption CAPTION").Status, 0);
  std::string Bytes = test::ReadFile(P);
  // The 7-byte CAPTION is replaced by 12 bytes that contain ESC, BEL and a NUL. The length is
  // given because the NUL would end the literal taken as a C string.
  Bytes.replace(Bytes.find("CAPTION"), 7, std::string("\x1B]0;owned\x07\0x", 12));
  test::WriteFile(P, Bytes);
  test::ToolOnPty Tool("label read '" + P + "'");
  ASSERT_TRUE(Tool.Started());
  EXPECT_EQ(Tool.Finish(), 0);
  // On the terminal every control byte shows as \xHH inside the quoted caption.
  EXPECT_NE(Tool.Output().find("\"\\x1B]0;owned\\x07\\x00x\""), std::string::npos) << Tool.Output();
  // No raw ESC byte reaches the terminal.
  EXPECT_EQ(Tool.Output().find('\x1B'), std::string::npos);
  // Into a pipe the caption's bytes go out as they are.
  const auto Piped = test::RunTool("label read '" + P + "'");
  EXPECT_NE(Piped.Out.find(std::string("\x1B]0;owned\x07\0x", 12)), std::string::npos);
}

TEST(ToolLabel, WritesToStandardOutput) {
  // "-" as the file name writes the block to standard output.
  const auto R = test::RunTool("label write - --id x");
  EXPECT_EQ(R.Status, 0);
  // The block starts with a CRLF and a comment line.
  EXPECT_EQ(R.Out.substr(0, 52), "\r\n <!-- TCustomTextLabel / QBL Component Suite -->\r\n");
  EXPECT_NE(R.Out.find(" <custtextlbl sig=\"VAZARozaz\" vers=\"1.0\" id=\"x\">\r\n"),
            std::string::npos);
}

// Each entry is a usage error (2). They include no --id, a quote in the id, layer 17, a position
// with one number, one colour instead of three, a font without a size, ">" in a font name, unknown
// style, align and mode words, indent 0, --append to standard output, and a caption that holds a
// closing tag.
TEST(ToolLabel, RejectsBadInput) {
  test::TempDir D;
  const std::string P = "'" + D.File("l.xml") + "'";
  const char* Usage[] = {
      "label",
      "label copy ",
      "label write",
      "label write FILE",  // no --id
      "label write - --id 'a\"b'",
      "label write - --id a --layer 17",
      "label write - --id a --pos 1",
      "label write - --id a --colors '#FF0000'",
      "label write - --id a --font 'DejaVu Sans'",
      "label write - --id a --font 'Bad>Font,8'",
      "label write - --id a --font-style heavy",
      "label write - --id a --align middle,top",
      "label write - --id a --mode round",
      "label write - --id a --indent 0",
      "label write - --id a --append",
      "label write - --id a --caption 'x</Caption>'",
      "label read",
      "label read FILE --caption x",
  };
  for (const char* Args : Usage) EXPECT_EQ(test::RunTool(Args).Status, 2) << Args;
  // A missing file and a file with no whole block are run failures (1), not usage errors.
  EXPECT_EQ(test::RunTool("label read " + P).Status, 1);  // missing file
  test::WriteFile(D.File("l.xml"), "<custtextlbl id=\"a\">\r\n");
  EXPECT_EQ(test::RunTool("label read " + P).Status, 1);  // no block
}

}  // namespace
}  // namespace qbl
