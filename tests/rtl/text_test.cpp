// Tests of the runtime layer's text conversions.
#include "qbl/rtl/text.h"

#include <gtest/gtest.h>

namespace qbl {
namespace {

TEST(Utf8, RoundTripsEveryPlane) {
  const String S = u"a\u00e9\u20ac\U0001F600z";
  EXPECT_EQ(ToUtf8(S), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(FromUtf8(ToUtf8(S)), S);
}

TEST(Utf8, BadInputBecomesReplacementCharacters) {
  struct Case {
    std::string In;
    String Out;
  };
  const Case Cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\xC3", u"a\uFFFD"},            // truncated at the end
      {"\xC3(", u"\uFFFD("},            // bad continuation
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong lead bytes are never valid
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
  };
  for (const Case& C : Cases) EXPECT_EQ(FromUtf8(C.In), C.Out) << C.In;
}

TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(ToUtf8(String(1, u'\xD800')), "\xEF\xBF\xBD");
  EXPECT_EQ(ToUtf8(String(u"x") + u'\xDC00'), "x\xEF\xBF\xBD");
}

TEST(Ansi, Windows1252BothWays) {
  EXPECT_EQ(AnsiCharToChar(0x80), u'\u20AC');
  EXPECT_EQ(AnsiCharToChar(0xE9), u'\u00E9');
  EXPECT_EQ(AnsiCharToChar(0x81), u'\u0081');
  EXPECT_EQ(CharToAnsiChar(u'\u20AC'), 0x80);
  EXPECT_EQ(CharToAnsiChar(u'\u0100'), '?');
  for (int B = 0; B < 256; ++B) {
    EXPECT_EQ(CharToAnsiChar(AnsiCharToChar(static_cast<uint8_t>(B))), B);
  }
  EXPECT_EQ(StringToAnsi(u"\u00e9\u4e2d"), "\xE9?");
  EXPECT_EQ(ToShortString(String(300, u'x')).size(), 255u);
}

TEST(Case, AsciiRulesLeaveOtherLettersAlone) {
  EXPECT_EQ(AsciiUpperCase(u"abc\u00e9"), u"ABC\u00e9");
  EXPECT_EQ(AsciiLowerCase(u"ABC\u00c9"), u"abc\u00c9");
}

TEST(Case, LocaleRulesCoverUnicode) {
  EXPECT_EQ(LocaleUpperCase(u"stra\u00dfe \u00e9"), u"STRASSE \u00c9");
  EXPECT_EQ(LocaleLowerCase(u"\u00c9T\u00c9"), u"\u00e9t\u00e9");
  EXPECT_EQ(LocaleUpCaseChar(u'\u00e4'), u'\u00c4');
  EXPECT_EQ(LocaleCompareText(u"\u00e4bc", u"\u00c4BC"), 0);
  EXPECT_LT(LocaleCompareText(u"abc", u"abd"), 0);
  EXPECT_NE(LocaleCompareStr(u"abc", u"ABC"), 0);
}

}  // namespace
}  // namespace qbl
