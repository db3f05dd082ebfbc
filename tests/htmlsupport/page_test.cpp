// SPDX-License-Identifier: MIT
// Tests of DefaultHTMLHead, DefaultHTMLFoot, ExtractHTMLBody and ConvertHTMLBodyToText.
#include <gtest/gtest.h>

#include "qbl/htmlsupport/htmlsupport.h"

namespace qbl {
namespace {

TEST(HtmlPage, HeadAndFoot) {
  // Empty author, description and keywords add no meta lines and the title is escaped; true
  // appends the opening body tag.
  EXPECT_EQ(DefaultHTMLHead(u"Fish & Chips", u"", u"", u"", true),
            u"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n"
            u"<title>Fish &amp; Chips</title>\r\n</head>\r\n<body>\r\n");
  // Meta content is escaped too, ü becoming &uuml;, and false ends the output after </head>.
  const String Head = DefaultHTMLHead(u"T", u"J. \"Q\" M\u00FCller", u"a <test>", u"x, y", false);
  EXPECT_NE(Head.find(u"<meta name=\"author\" content=\"J. &quot;Q&quot; M&uuml;ller\">\r\n"),
            String::npos);
  EXPECT_NE(Head.find(u"<meta name=\"description\" content=\"a &lt;test&gt;\">\r\n"), String::npos);
  EXPECT_NE(Head.find(u"<meta name=\"keywords\" content=\"x, y\">\r\n"), String::npos);
  EXPECT_EQ(Head.find(u"<body>"), String::npos);
  EXPECT_EQ(Head.substr(Head.size() - 9), u"</head>\r\n");
  EXPECT_EQ(DefaultHTMLFoot(true), u"</body>\r\n</html>\r\n");
  EXPECT_EQ(DefaultHTMLFoot(false), u"</html>\r\n");
  // The extracted body starts right after <body>, so it keeps the CR LF the head put there.
  EXPECT_EQ(ExtractHTMLBody(DefaultHTMLHead(u"t", u"", u"", u"", true) + u"<p>x</p>\r\n" +
                            DefaultHTMLFoot(true)),
            u"\r\n<p>x</p>\r\n");
}

TEST(HtmlPage, ExtractBody) {
  // The body tag is found case-insensitively with attributes, and the end tag may hold a space.
  // Without an end tag the rest comes back; without a body tag, the whole text. <bodyguard> is not
  // a body tag, and an unclosed <body yields nothing.
  const std::pair<String, String> Cases[] = {
      {u"<html><head><title>t</title></head><body>text</body></html>", u"text"},
      {u"<HTML><BODY class=\"main\" onload='f()'>\r\nA</Body ></HTML>", u"\r\nA"},
      {u"<body>open to the end", u"open to the end"},
      {u"just a <b>fragment</b>", u"just a <b>fragment</b>"},
      {u"<bodyguard>x</bodyguard><body>y</body>", u"y"},
      {u"<body>", u""},
      {u"<body", u""},
      {u"", u""},
  };
  for (const auto& [Html, Body] : Cases) EXPECT_EQ(ExtractHTMLBody(Html), Body) << ToUtf8(Html);
}

TEST(HtmlPage, BodyToText) {
  // Block tags such as p, h1, li, div, tr and br become the separator, and repeated br keeps empty
  // lines; td becomes a space and inline tags vanish. Whitespace collapses, end separators drop,
  // &nbsp; stays U+00A0. Comments, script and style go with their content. A < not before a letter
  // stays, and an unclosed tag drops the rest.
  const std::pair<String, String> Cases[] = {
      {u"<body><h1>Title</h1><p>One\r\n  two</p><p>Three</p></body>", u"Title|One two|Three"},
      {u"<p>a<br>b<br><br>c</p>", u"a|b||c"},
      {u"<br><p>  lead and trail  </p><br>", u"lead and trail"},
      {u"x &lt;b&gt; &amp; caf&eacute;&nbsp;!", u"x <b> & caf\u00E9\u00A0!"},
      {u"<ul><li>one</li><li>two</li></ul>", u"one|two"},
      {u"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", u"a b|c"},
      {u"<i>in</i>line <b>tags</b>", u"inline tags"},
      {u"a<!-- <p>hidden</p> -->b<script>if (a < b) x();</script><style>p{}</style>c", u"abc"},
      {u"1 < 2 and 3 <4", u"1 < 2 and 3 <4"},
      {u"<div title=\"x\">a</div ><DIV>b</DIV>", u"a|b"},
      {u"a<unclosed", u"a"},
      {u"a <!-- unclosed comment", u"a"},
      {u"", u""},
  };
  for (const auto& [Html, Text] : Cases) {
    EXPECT_EQ(ToUtf8(ConvertHTMLBodyToText(Html, u'|')), ToUtf8(Text)) << ToUtf8(Html);
  }
  EXPECT_EQ(ConvertHTMLBodyToText(u"<p>a</p><p>b</p>", u'\n'), u"a\nb");
}

}  // namespace
}  // namespace qbl
