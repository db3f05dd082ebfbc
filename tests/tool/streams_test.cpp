// SPDX-License-Identifier: MIT
// Tests of the `qbl tags` and `qbl lines` subcommands.
#include <gtest/gtest.h>

#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

TEST(ToolTags, PrintsOneLinePerCall) {
  test::TempDir D;
  const std::string P = D.File("t.xml");
  // ITEM matches <Item> and is reported as "item"; the trailing comma in the list adds no entry,
  // and the XML comment is not reported. The content count 9 is the length of A<b>B</b>.
  test::WriteFile(P, "<!-- c --><header n=\"2\"/><Item id=\"7\">A<b>B</b></ITEM></file>");
  const auto R = test::RunTool("tags '" + P + "' --tags header,ITEM,/file,");
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out,
            "0  \"header\"  attributes: n=\"2\"  content: 0\n"
            "1  \"item\"  attributes: id=\"7\"  content: 9\n"
            "2  \"/file\"  attributes:   content: 0\n");
}

TEST(ToolTags, NeedsTheTagList) {
  test::TempDir D;
  const std::string P = D.File("t.xml");
  test::WriteFile(P, "<a/>");
  // A missing --tags is a usage error (2), while a file that cannot be read gives 1.
  EXPECT_EQ(test::RunTool("tags '" + P + "'").Status, 2);
  EXPECT_EQ(test::RunTool("tags '" + P + ".missing' --tags a").Status, 1);
  EXPECT_EQ(test::RunTool("lines '" + D.Path().string() + "'").Status, 1);  // a directory
}

TEST(ToolLines, PrintsTheLinesOfEachMode) {
  test::TempDir D;
  const std::string P = D.File("l.txt");
  test::WriteFile(P, "ab\r\ncd\r\n");
  EXPECT_EQ(test::RunTool("lines '" + P + "'").Out, "ab\ncd\n");
  // With mode 2 the CR and the LF each end a line, so every text line is followed by an empty one.
  EXPECT_EQ(test::RunTool("lines '" + P + "' --mode 2").Out, "ab\n\ncd\n\n");
  // Options may come before the file; mode 7 prints the text with its line breaks removed.
  EXPECT_EQ(test::RunTool("lines --mode 7 '" + P + "'").Out, "abcd\n");
  EXPECT_EQ(test::RunTool("lines '" + P + "' --mode x").Status, 2);
}

}  // namespace
}  // namespace qbl
