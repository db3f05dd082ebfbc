// SPDX-License-Identifier: MIT
// Tests of the html and url subcommands of the qbl tool.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "support/testutil.h"
#include "tool/run_tool.h"

namespace qbl {
namespace {

// Tags match their names in any case: title fills <#Title> and BODY fills <#body x=1>, attributes
// and all. --set escapes & as &amp;, while --set-html inserts its text as it is. <#other> has no
// value and stays, and bytes outside tags pass through unchanged.
TEST(HtmlTool, ReplacesTheGivenTagsOnly) {
  test::TempDir Dir;
  const std::string Template = Dir.File("page.tpl");
  test::WriteFile(Template, "<h1><#Title></h1>\n<p><#body x=1></p><#other>\n\xC3\xA9");
  const test::ToolResult R = test::RunTool(
      "html '" + Template + "' --set title='Fish & Chips' --set-html BODY='<b>bold</b>'");
  ASSERT_EQ(R.Status, 0);
  EXPECT_EQ(R.Out, "<h1>Fish &amp; Chips</h1>\n<p><b>bold</b></p><#other>\n\xC3\xA9");

  const std::string Out = Dir.File("page.html");
  ASSERT_EQ(test::RunTool("html '" + Template + "' --set other=\xC3\xA9 -o '" + Out + "'").Status,
            0);
  // The UTF-8 é given as a value becomes &eacute;, while the same bytes outside tags are left
  // alone. Tags with no value stay.
  EXPECT_EQ(test::ReadFile(Out), "<h1><#Title></h1>\n<p><#body x=1></p>&eacute;\n\xC3\xA9");
}

// No template, two templates, or --set without "=" are usage errors (2). A missing template file
// is a run failure (1).
TEST(HtmlTool, Errors) {
  test::TempDir Dir;
  EXPECT_EQ(test::RunTool("html").Status, 2);
  EXPECT_EQ(test::RunTool("html a b").Status, 2);
  EXPECT_EQ(test::RunTool("html x --set novalue").Status, 2);
  EXPECT_EQ(test::RunTool("html '" + Dir.File("missing.tpl") + "'").Status, 1);
}

TEST(HtmlTool, OutputFileIsReplacedWholeOrNotAtAll) {
  test::TempDir Dir;
  const std::string Template = Dir.File("page.tpl");
  test::WriteFile(Template, "<#x>");
  const std::string Out = Dir.File("page.html");
  test::WriteFile(Out, "old");
  ASSERT_EQ(chmod(Out.c_str(), 0640), 0);
  const std::string Link = Dir.File("link.html");
  ASSERT_EQ(symlink(Out.c_str(), Link.c_str()), 0);

  ASSERT_EQ(test::RunTool("html '" + Template + "' --set x=new -o '" + Link + "'").Status, 0);
  // Writing through the symlink changes the target, and the link itself stays a link.
  EXPECT_EQ(test::ReadFile(Out), "new");  // written through the link
  struct stat St {};
  ASSERT_EQ(lstat(Link.c_str(), &St), 0);
  EXPECT_TRUE(S_ISLNK(St.st_mode));
  ASSERT_EQ(stat(Out.c_str(), &St), 0);
  // The replaced file keeps its 0640 mode.
  EXPECT_EQ(St.st_mode & 0777, 0640u);

  // A device is written in place and stays a device; its failure is reported.
  EXPECT_EQ(test::RunTool("html '" + Template + "' -o /dev/full").Status, 1);
  ASSERT_EQ(stat("/dev/full", &St), 0);
  EXPECT_TRUE(S_ISCHR(St.st_mode));
  // A missing output directory is a failure (1).
  EXPECT_EQ(test::RunTool("html '" + Template + "' -o '" + Dir.File("no/such/dir") + "'").Status,
            1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()),
                          std::filesystem::directory_iterator()),
            3);  // page.tpl, page.html, link.html: no temporary file left
}

TEST(UrlTool, EncodesAndDecodes) {
  // Letters stay as they are, while the space and the slash are percent-encoded.
  EXPECT_EQ(test::RunTool("url encode 'a b/c'").Out, "a%20b%2Fc\n");
  // %2541 decodes to A: the % made from %25 joins the 41 after it and is decoded again. The +
  // stays a plus rather than turning into a space.
  EXPECT_EQ(test::RunTool("url decode '%2541%20x+y'").Out, "A x+y\n");
  // The lone byte E9 is taken as the code point U+00E9 and written as its two UTF-8 bytes.
  EXPECT_EQ(test::RunTool("url decode %e9").Out, "\xC3\xA9\n");  // the character U+00E9
  // An unknown operation and a missing operand are both usage errors.
  EXPECT_EQ(test::RunTool("url rot13 x").Status, 2);
  EXPECT_EQ(test::RunTool("url encode").Status, 2);
}

}  // namespace
}  // namespace qbl
