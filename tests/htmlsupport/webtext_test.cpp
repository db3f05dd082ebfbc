// SPDX-License-Identifier: MIT
// Tests of CountWordsHTML, ExtractHTTPPath, URLEncode and URLDecode.
#include <gtest/gtest.h>

#include "qbl/htmlsupport/htmlsupport.h"

namespace qbl {
namespace {

// Each case starts from a given in-tag state and checks two things: the word count and the state
// left after the string. For example, "ref=x>after the tag" begins inside a tag, so "ref=x" is
// skipped and "after", "the" and "tag" count as 3.
TEST(CountWordsHTML, CountsWordsOutsideTags) {
  struct Case {
    String S;
    bool IgnoreNumbers;
    bool InTagBefore;
    int32_t Words;
    bool InTagAfter;
  };
  const Case Cases[] = {
      {u"<b>bold</b> text ", false, false, 2, false},
      {u"<a href", false, false, 0, true},
      {u"1st 2nd word ", true, false, 1, false},
      {u"1st 2nd word ", false, false, 3, false},
      {u"", false, false, 0, false},
      {u"", false, true, 0, true},
      {u"one two", false, false, 2, false},    // the last word counts
      {u"a bb ccc ", false, false, 2, false},  // one-letter words do not
      {u"ref=x>after the tag", false, true, 3, false},
      {u"href=\"x\" title", false, true, 0, true},
      {u"<p>x</p>", false, false, 0, false},
      {u"bo<i>ld</i> ", false, false, 2, false},  // ">" is a separator
      {u"word<b", false, false, 1, true},
      {u"x9 9x", true, false, 1, false},
      {u"don't stop!", false, false, 2, false},  // "'" separates, "!" does not
      {u"tab\tjoined", false, false, 1, false},  // the tab is no separator
      {u"\u00FCber \u4E2D\u6587", false, false, 2, false},
  };
  for (const Case& C : Cases) {
    // CountWordsHTML updates InTag in place, so each case takes its own copy of the starting
    // state.
    bool InTag = C.InTagBefore;
    EXPECT_EQ(CountWordsHTML(C.S, C.IgnoreNumbers, InTag), C.Words) << ToUtf8(C.S);
    EXPECT_EQ(InTag, C.InTagAfter) << ToUtf8(C.S);
  }
}

TEST(CountWordsHTML, CountsATextLineByLine) {
  const String Lines[] = {u"<p class=\"intro\"", u"style=\"x\">First words here,", u"and <b",
                          u">more</b> words."};
  bool InTag = false;
  int32_t Total = 0;
  for (const String& Line : Lines) Total += CountWordsHTML(Line, false, InTag);
  EXPECT_EQ(Total, 6);
  EXPECT_FALSE(InTag);
}

TEST(ExtractHTTPPath, CutsSchemeAndLastPart) {
  const std::pair<String, String> Cases[] = {
      {u"HTTP://alpha/beta/page.html", u"alpha/beta/"},
      {u"http://alpha", u"alpha"},
      {u"see http://alpha/x", u"alpha/"},
      {u"", u""},
      {u"ftp://x/y", u"ftp://x/"},
      {u"https://x/y/z", u"https://x/y/"},  // only "http://" is a scheme here
      {u"http://a/http://b/c", u"a/http://b/"},
      {u"alpha/beta/", u"alpha/beta/"},
      {u"page.html", u"page.html"},
      {u"http://", u""},
  };
  for (const auto& [Url, Path] : Cases) EXPECT_EQ(ExtractHTTPPath(Url), Path) << ToUtf8(Url);
}

// Reserved characters and the space become "%" plus two uppercase hex digits, and "%" itself
// becomes "%25". Unreserved letters, the other listed punctuation and non-ASCII characters pass
// through unchanged.
TEST(URLCoding, Encode) {
  const std::pair<String, String> Cases[] = {
      {u"a b/c", u"a%20b%2Fc"},
      {u"", u""},
      {u"100%", u"100%25"},
      {u"!*'();:@&=+$,/?%#[] ", u"%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20"},
      {u"azAZ09-._~\"<>{}|\\^`", u"azAZ09-._~\"<>{}|\\^`"},
      {u"caf\u00E9 \u20AC", u"caf\u00E9%20\u20AC"},
  };
  for (const auto& [In, Out] : Cases) EXPECT_EQ(URLEncode(In), Out) << ToUtf8(In);
}

// Decoding runs two passes: "%2541" becomes "%41" and then "A", while "%252541" stops at "%41".
// Malformed escapes such as "%zz" or a trailing "%4" stay as they are, and "+" is not turned into
// a space.
TEST(URLCoding, DecodeTwiceOver) {
  const std::pair<String, String> Cases[] = {
      {u"a%20b", u"a b"},
      {u"%2541", u"A"},
      {u"%zz%4", u"%zz%4"},
      {u"%", u"%"},
      {u"%4", u"%4"},
      {u"%41", u"A"},
      {u"a+b", u"a+b"},
      {u"%e9%C3%a9", u"\u00E9\u00C3\u00A9"},
      {u"%00", String(1, u'\0')},
      {u"%252541", u"%41"},  // two passes, not more
      {u"%%41", u"%A"},
      {u"%2%41", u"*"},  // the first pass makes "%2A"
  };
  for (const auto& [In, Out] : Cases) EXPECT_EQ(URLDecode(In), Out) << ToUtf8(In);
}

// Plain text survives the round trip. An encoded "%41" is "%2541", though, and the second decoding
// pass carries it on to "A".
TEST(URLCoding, EncodedTextDecodesBackUnlessItHoldsEscapes) {
  const String Plain = u"x = a/b & c; 50% [ok]? caf\u00E9";
  EXPECT_EQ(URLDecode(URLEncode(Plain)), Plain);
  EXPECT_EQ(URLDecode(URLEncode(u"%41")), u"A");
}

}  // namespace
}  // namespace qbl
