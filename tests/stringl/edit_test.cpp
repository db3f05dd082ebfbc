// Tests of the string editing and classification functions.
#include "qbl/stringl/edit.h"

#include <gtest/gtest.h>

#include <vector>

namespace qbl {
namespace {

TEST(Edit, StripLTBlanks) {
  const struct {
    String In, Out;
  } Cases[] = {
      {u"", u""},         {u"   ", u""},
      {u" ", u""},        {u"a", u"a"},
      {u" a b ", u"a b"}, {u"  ab", u"ab"},
      {u"ab  ", u"ab"},   {u"\ta", u"\ta"},
      {u" a\t ", u"a\t"}, {u"\u00a0x", u"\u00a0x"},
  };
  for (const auto& C : Cases) EXPECT_EQ(StripLTBlanks(C.In), C.Out) << ToUtf8(C.In);
}

TEST(Edit, EnsureTrailingBkSlash) {
  EXPECT_EQ(EnsureTrailingBkSlash(u""), u"");
  EXPECT_EQ(EnsureTrailingBkSlash(u"c:"), u"c:/");
  EXPECT_EQ(EnsureTrailingBkSlash(u"/tmp/x"), u"/tmp/x/");
  EXPECT_EQ(EnsureTrailingBkSlash(u"/tmp/x/"), u"/tmp/x/");
  EXPECT_EQ(EnsureTrailingBkSlash(u"c:\\dir\\"), u"c:\\dir\\");
}

TEST(Edit, NumberedPos) {
  const struct {
    String Sub, S;
    int32_t Start, Occurrence;
    bool IgnoreCase;
    int32_t Result;
  } Cases[] = {
      {u"bc", u"abcbcbc", 1, 2, false, 4},
      {u"bc", u"abcbcbc", 3, 1, false, 4},
      {u"bc", u"abcbcbc", 1, 3, false, 6},
      {u"bc", u"abcbcbc", 1, 4, false, 0},
      {u"B", u"abcb", 1, 2, true, 4},
      {u"B", u"abcb", 1, 1, false, 0},
      {u"b", u"ABCB", 1, 2, true, 4},
      {u"aa", u"aaaa", 1, 2, false, 3},  // occurrences do not overlap
      {u"aa", u"aaa", 2, 1, false, 2},
      {u"x", u"abc", 1, 1, false, 0},
      {u"a", u"abc", 0, 1, false, 1},
      {u"a", u"abc", -5, 1, false, 1},
      {u"c", u"abc", 4, 1, false, 0},
      {u"c", u"abc", 1000, 1, false, 0},
      {u"", u"abc", 1, 1, false, 0},
      {u"a", u"abc", 1, 0, false, 0},
      {u"a", u"abc", 1, -1, false, 0},
      {u"abc", u"ab", 1, 1, false, 0},
      {u"aab", u"aaab", 1, 1, false, 2},  // a partial match must not hide the real one
      {u"abab", u"ababcabab", 1, 2, false, 6},
      {u"\u00c4", u"\u00e4\u00c4", 1, 1, true, 2},  // only ASCII letters fold
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(NumberedPos(C.Sub, C.S, C.Start, C.Occurrence, C.IgnoreCase), C.Result)
        << ToUtf8(C.Sub) << " in " << ToUtf8(C.S) << " from " << C.Start << " #" << C.Occurrence;
  }
}

TEST(Edit, NumberedPosLongString) {
  String S(1 << 20, u'a');
  S += u"ab";
  EXPECT_EQ(NumberedPos(String(1000, u'a') + u"b", S, 1, 1, false), (1 << 20) - 998);
  EXPECT_EQ(NumberedPos(u"a", S, 1, 1 << 20, false), 1 << 20);
}

TEST(Edit, StringIx) {
  EXPECT_EQ(StringIx(u"b", {u"a", u"b", u"b"}), 2);
  EXPECT_EQ(StringIx(u"z", {u"a"}), 0);
  EXPECT_EQ(StringIx(u"", {u"a", u""}), 2);
  EXPECT_EQ(StringIx(u"B", {u"a", u"b"}), 0);
  EXPECT_EQ(StringIx(u"a", std::initializer_list<String>{}), 0);
  EXPECT_EQ(StringIx(u"B", false, {u"a", u"b"}), 2);
  EXPECT_EQ(StringIx(u"B", true, {u"a", u"b"}), 0);
  EXPECT_EQ(StringIx(u"\u00c4", false, {u"\u00e4"}), 0);
  const std::vector<String> Items{u"x", u"Y"};
  EXPECT_EQ(StringIx(u"Y", Items), 2);
  EXPECT_EQ(StringIx(u"y", false, Items), 2);
}

TEST(Edit, ReplaceCharInString) {
  EXPECT_EQ(ReplaceCharInString(u"a.b.c", u'.', u','), u"a,b,c");
  EXPECT_EQ(ReplaceCharInString(u"", u'.', u','), u"");
  EXPECT_EQ(ReplaceCharInString(u"a\\b", u'\\', u'/'), u"a/b");
  EXPECT_EQ(ReplaceCharInString(u"AaA", u'a', u'b'), u"AbA");
}

}  // namespace
}  // namespace qbl
