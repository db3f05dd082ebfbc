// SPDX-License-Identifier: MIT
// Tests of the string tag readers ReadNextTagInString and DetectNextTagInString.
#include <gtest/gtest.h>

#include "qbl/stringl/stringl.h"

namespace qbl {
namespace {

TEST(ReadNextTagInString, StepsThroughElementsAndMovesPos) {
  // Positions are 1-based: the comment takes 1 to 13 and "<header n="2"/>" 14 to 28, so Pos
  // becomes 29; "<item ...>" ends at 41, its content fills 42 to 50 and "</ITEM>" ends at 57, so
  // Pos lands after the closing tag, which is matched regardless of case.
  const String S = u"<!-- note --><header n=\"2\"/><item id=\"7\">A<b>B</b></ITEM></file>";
  const std::vector<String> List = {u"header", u"item", u"/file", u""};
  struct Step {
    int32_t Index;
    String Attributes;
    String Content;
    int32_t Pos;
  };
  const Step Steps[] = {
      {0, u"n=\"2\"", u"", 29},
      {1, u"id=\"7\"", u"A<b>B</b>", 58},
      {2, u"", u"", 65},
      {3, u"", u"", 65},
  };
  // The last read at 65, one past the 64 characters, returns the index of the list's final entry
  // and leaves Pos unchanged.
  int32_t Pos = 1;
  for (const Step& St : Steps) {
    String Attr;
    String Content;
    EXPECT_EQ(ReadNextTagInString(S, Pos, List, Attr, Content), St.Index);
    EXPECT_EQ(Attr, St.Attributes);
    EXPECT_EQ(Content, St.Content);
    EXPECT_EQ(Pos, St.Pos);
  }
  ASSERT_EQ(S.size(), 64u);
}

// A negative Pos reads from the start and leaves Pos one past the 8-character string; a Pos past
// the end returns the last list index and still sets Pos to 9; an empty list throws.
TEST(ReadNextTagInString, PositionsOutsideTheStringAndEmptyList) {
  String Attr;
  String Content;
  int32_t Pos = -4;
  EXPECT_EQ(ReadNextTagInString(u"<a>x</a>", Pos, {u"a", u""}, Attr, Content), 0);
  EXPECT_EQ(Pos, 9);
  Pos = 100;
  EXPECT_EQ(ReadNextTagInString(u"<a>x</a>", Pos, {u"a", u""}, Attr, Content), 1);
  EXPECT_EQ(Pos, 9);
  EXPECT_THROW(ReadNextTagInString(u"<a>", Pos, {}, Attr, Content), EQBLStringlError);
}

// "<a k=1>" takes 2 to 8, the comment 9 to 16, "<b/>" 17 to 20, "</A>" 21 to 24 (matching "/a"
// regardless of case) and "<c>" 26 to 28; at the end the last index comes back with TagStart 0 and
// End set.
TEST(DetectNextTagInString, FindsEveryTagWithoutReadingContent) {
  const String S = u"x<a k=1><!--c--><b/></A> <c>";
  const std::vector<String> List = {u"a", u"b", u"/a", u"?"};
  struct Step {
    int32_t Index;
    int32_t TagStart;
    String Attributes;
    int32_t Pos;
    bool End;
  };
  const Step Steps[] = {
      {0, 2, u"k=1", 9, false}, {1, 17, u"", 21, false},
      {2, 21, u"", 25, false},  {3, 26, u"", 29, false},  // "c" is not listed: the last index
      {3, 0, u"", 29, true},
  };
  int32_t Pos = 1;
  for (const Step& St : Steps) {
    // Each output starts at a value unlike the expected one, so the checks prove it was written.
    int32_t TagStart = -1;
    String Attr = u"x";
    bool End = !St.End;
    EXPECT_EQ(DetectNextTagInString(S, Pos, TagStart, List, Attr, End), St.Index);
    EXPECT_EQ(TagStart, St.TagStart);
    EXPECT_EQ(Attr, St.Attributes);
    EXPECT_EQ(Pos, St.Pos);
    EXPECT_EQ(End, St.End);
  }
}

}  // namespace
}  // namespace qbl
