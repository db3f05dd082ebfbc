// SPDX-License-Identifier: MIT
// Tests of the attribute scanner, the tag readers and the tag-based stream functions.
#include <gtest/gtest.h>

#include "anystream.h"
#include "qbl/streams/streams.h"

namespace qbl {
namespace {

using test::AnyStream;
using test::TStreamKind;

TEST(ScanForXMLAttrib, Table) {
  struct Case {
    String Attribs;
    String Name;
    String Value;
  };
  const Case Cases[] = {
      {u" Width = \"12\" Color=red", u"width", u"12"},
      {u" Width = \"12\" Color=red", u"COLOR", u"red"},
      {u" Width = \"12\" Color=red", u"height", u""},
      {u"a=\"x = y\"", u"a", u"x = y"},
      {u"a==\"1\" b=\"2\"", u"b", u""},  // a second "=" stops the scan
      {u"\"a\"=1", u"a", u""},           // a quote before any "="
      {u"a=1=2 b=3", u"b", u""},         // "=" inside an unquoted value
      {u"a='1'", u"a", u"'1'"},
      {u"a=\"1\"\r\nb=\"2\"", u"b", u""},  // the line break belongs to the name
      {u"a=\"1\"\r\nb=\"2\"", u"\r\nB", u"2"},
      {u"a=1\r\nb=2", u"a", u""},    // an unquoted value runs on into "="
      {u"a=1 a=2", u"a", u"1"},      // the first match wins
      {u"a=\"open", u"a", u"open"},  // unterminated quoted value
      {u"flag b=2", u"b", u""},      // "flag b" is one name
      {u"a=  5 b=2", u"a", u"5"},    // blanks after "=" are skipped
      {u"a=\"\" b=2", u"a", u""},
      {u"x=1\"y=2", u"y", u"2"},  // a quote ends an unquoted value
      {u"", u"a", u""},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(ScanForXMLAttrib(C.Attribs, C.Name), C.Value)
        << ToUtf8(C.Attribs) << " / " << ToUtf8(C.Name);
  }
}

class TagsOnEveryStream : public ::testing::TestWithParam<TStreamKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, TagsOnEveryStream,
                         ::testing::Values(test::skMemory, test::skString, test::skFile,
                                           test::skPipe, test::skAdapter),
                         [](const auto& Info) { return test::KindName(Info.param); });

const std::vector<String> kList = {u"header", u"item", u"/file", u""};
const char kExample[] = "<!-- note --><header n=\"2\"/><item id=\"7\">A<b>B</b></ITEM></file>";

struct Expected {
  int32_t Index;
  String Attributes;
  String Content;
};

const Expected kExampleSteps[] = {
    {0, u"n=\"2\"", u""}, {1, u"id=\"7\"", u"A<b>B</b>"}, {2, u"", u""}, {3, u"", u""},
    {3, u"", u""},
};

TEST_P(TagsOnEveryStream, ReadNextTagInStreamStepsThroughTheExample) {
  AnyStream A(GetParam(), std::string(kExample) + "tail");
  for (const Expected& E : kExampleSteps) {
    String Attr = u"x";
    String Content = u"x";
    EXPECT_EQ(ReadNextTagInStream(A.S(), kList, Attr, Content), E.Index);
    EXPECT_EQ(Attr, E.Attributes);
    EXPECT_EQ(Content, E.Content);
  }
}

TEST_P(TagsOnEveryStream, StreamStandsRightAfterTheElement) {
  AnyStream A(GetParam(), "xx<item a=1>in</item>after");
  String Attr;
  String Content;
  EXPECT_EQ(ReadNextTagInStream(A.S(), {u"item"}, Attr, Content), 0);
  EXPECT_EQ(A.Rest(), "after");
  AnyStream B(GetParam(), "<br/>after");
  EXPECT_EQ(ReadNextTagInStream(B.S(), {u"br", u""}, Attr, Content), 0);
  EXPECT_EQ(B.Rest(), "after");
}

TEST(ReadNextTagInStream, EdgeCases) {
  struct Case {
    std::string In;
    int32_t Index;
    String Attributes;
    String Content;
    std::string Rest;
  };
  const std::vector<String> List = {u"?xml", u"br", u"a", u"b", u""};
  const Case Cases[] = {
      // A declaration is an ordinary tag whose content runs to the end.
      {"<?xml version=\"1.0\"?>\n<a/>", 0, u"version=\"1.0\"?", u"\n<a/>", ""},
      {"<br/>", 1, u"", u"", ""},
      {"<BR   x = 1  />z", 1, u"x = 1", u"", "z"},
      // An unknown start tag's element is skipped whole.
      {"<zz><a>1</a></zz><a>2</a>", 4, u"", u"<a>1</a>", "<a>2</a>"},
      // A ">" inside a quoted value ends the tag.
      {"<a t=\"x>y\">c</a>", 2, u"t=\"x", u"y\">c", ""},
      // Nested elements of the same name are not counted.
      {"<a><a>in</a>out</a>", 2, u"", u"<a>in", "out</a>"},
      // Comments and line breaks are part of the content, in the input's case.
      {"<B>x<!--c-->\r\nY</b >", 3, u"", u"x<!--c-->\r\nY</b >", ""},
      // An element that never closes takes the rest of the input.
      {"<a>never closed", 2, u"", u"never closed", ""},
      // A tag cut off by the end: its last character is dropped like a ">".
      {"<ab", 2, u"", u"", ""},
      {"<>x", 4, u"", u"", "x"},
      {"no tags at all", 4, u"", u"", ""},
  };
  for (const Case& C : Cases) {
    TStringStream S(C.In);
    String Attr;
    String Content;
    EXPECT_EQ(ReadNextTagInStream(S, List, Attr, Content), C.Index) << C.In;
    EXPECT_EQ(Attr, C.Attributes) << C.In;
    EXPECT_EQ(Content, C.Content) << C.In;
    EXPECT_EQ(S.DataString().substr(static_cast<std::size_t>(S.Position())), C.Rest) << C.In;
  }
}

TEST(ReadNextTagInStream, EndWithoutAnEmptyEntryGivesTheLastIndexAndEmptyListRaises) {
  TStringStream S("");
  String Attr;
  String Content;
  EXPECT_EQ(ReadNextTagInStream(S, {u"a", u"b"}, Attr, Content), 1);
  EXPECT_EQ(ReadNextTagInStream(S, {u"a", u"", u"b"}, Attr, Content), 1);  // the empty name's
  EXPECT_THROW(ReadNextTagInStream(S, std::span<const String>(), Attr, Content), EStreamError);
  TextFile F;
  EXPECT_THROW(ReadNextTagInTextFile(F, std::span<const String>(), Attr, Content), EStreamError);
}

TEST(ReadNextTagInTextFile, StepsThroughTheExample) {
  test::TempDir D;
  const std::string P = D.File("t.xml");
  test::WriteFile(P, std::string(kExample) + "\r\n<item>\xE9</item>");
  TextFile F;
  F.Assign(FromUtf8(P));
  F.Reset();
  for (std::size_t I = 0; I < 3; ++I) {
    String Attr;
    String Content;
    EXPECT_EQ(ReadNextTagInTextFile(F, kList, Attr, Content), kExampleSteps[I].Index);
    EXPECT_EQ(Attr, kExampleSteps[I].Attributes);
    EXPECT_EQ(Content, kExampleSteps[I].Content);
  }
  String Attr;
  String Content;
  EXPECT_EQ(ReadNextTagInTextFile(F, kList, Attr, Content), 1);
  EXPECT_EQ(Content, u"\u00e9");  // Windows-1252 characters from the text file
  EXPECT_EQ(ReadNextTagInTextFile(F, kList, Attr, Content), 3);
  EXPECT_TRUE(F.Eof());
  F.Close();
  EXPECT_THROW(ReadNextTagInTextFile(F, kList, Attr, Content), EInOutError);
}

TEST_P(TagsOnEveryStream, ScanStreamForXMLTagFindsNestedTags) {
  AnyStream A(GetParam(), "<list><x/><Item k=1>one</item><group><item k=2/></group></list>z");
  String Attr;
  String Content;
  EXPECT_TRUE(ScanStreamForXMLTag(A.S(), u"ITEM", Attr, Content));
  EXPECT_EQ(Attr, u"k=1");
  EXPECT_EQ(Content, u"one");
  EXPECT_TRUE(ScanStreamForXMLTag(A.S(), u"item", Attr, Content));
  EXPECT_EQ(Attr, u"k=2");
  EXPECT_EQ(Content, u"");
  EXPECT_TRUE(ScanStreamForXMLTag(A.S(), u"/list", Attr, Content));
  EXPECT_EQ(A.Rest(), "z");
  AnyStream B(GetParam(), "<a>1</a>");
  Attr = u"x";
  EXPECT_FALSE(ScanStreamForXMLTag(B.S(), u"b", Attr, Content));
  EXPECT_EQ(Attr, u"");
  EXPECT_EQ(B.Rest(), "");
}

TEST_P(TagsOnEveryStream, ReadStreamUntilTagListReadsUpToAndIncludingTheTag) {
  AnyStream A(GetParam(), "text <!-- <b> --> <a x=1> more <B/> rest");
  int32_t Ix = 9;
  EXPECT_EQ(ReadStreamUntilTagList(A.S(), {u"b", u"c"}, Ix),
            u"text <!-- <b> --> <a x=1> more <B/>");
  EXPECT_EQ(Ix, 0);
  EXPECT_EQ(ReadStreamUntilTagList(A.S(), {u"b", u"c"}, Ix), u" rest");
  EXPECT_EQ(Ix, -1);
  EXPECT_EQ(A.Rest(), "");
}

TEST(ExtractFromStream, CopiesListedElementsByteForByte) {
  TStringStream In("<doc><keep a=\"1\">X<i>y</i></KEEP> drop <drop>no</drop><Keep/><KEEP>open");
  TMemoryStream Out;
  TStringList Names;
  Names.Add(u"keep");
  Names.Add(u"doc");
  // "doc" is listed too, but its element swallows everything after it.
  EXPECT_EQ(ExtractFromStream(In, Out, Names), 1);
  TStringStream In2("<keep a=\"1\">X<i>y</i></KEEP> drop <drop>no</drop><Keep/></x><KEEP>open");
  TMemoryStream Out2;
  Names.Delete(1);
  EXPECT_EQ(ExtractFromStream(In2, Out2, Names), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Out2.Memory()),
                        static_cast<std::size_t>(Out2.Size())),
            "<keep a=\"1\">X<i>y</i></KEEP><Keep/><KEEP>open");
  EXPECT_EQ(In2.Position(), In2.Size());
}

TEST(SearchAndReplace, ReplacesWithLimitsAndModifiers) {
  auto Run = [](const std::string& Text, const String& Search, const String& Replace,
                bool IgnoreCase, int32_t First, int32_t Max, const String& Brackets,
                const TSRUnknownModifierEvent& Ev, int32_t& Count) {
    TMemoryStream In;
    In.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
    In.SetPosition(0);
    TMemoryStream Out;
    Count = SearchAndReplace(In, Out, Search, Replace, IgnoreCase, First, Max, Brackets, Ev);
    EXPECT_EQ(In.Position(), In.Size());
    return std::string(reinterpret_cast<const char*>(Out.Memory()),
                       static_cast<std::size_t>(Out.Size()));
  };
  int32_t N = 0;
  EXPECT_EQ(Run("a b a", u"A", u"[{count}:{match}]", true, 1, 0, u"{}", nullptr, N),
            "[1:a] b [2:a]");
  EXPECT_EQ(N, 2);
  EXPECT_EQ(Run("a b a", u"A", u"x", false, 1, 0, u"", nullptr, N), "a b a");
  EXPECT_EQ(N, 0);
  EXPECT_EQ(Run("aaaa", u"aa", u"b", false, 1, 0, u"", nullptr, N), "bb");  // no overlap
  EXPECT_EQ(Run("x x x x", u"x", u"y", false, 2, 2, u"", nullptr, N), "x y y x");
  EXPECT_EQ(N, 2);
  EXPECT_EQ(Run("abc", u"", u"y", false, 1, 0, u"", nullptr, N), "abc");
  // One bracket character opens and closes; an empty command gives the character itself.
  EXPECT_EQ(Run("v", u"v", u"%%-%count%-%open", false, 1, 0, u"%", nullptr, N), "%-1-%open");
  // Unknown commands: kept as written without a handler, else what the handler leaves.
  EXPECT_EQ(Run("v", u"v", u"<date>", false, 1, 0, u"<>", nullptr, N), "<date>");
  const TSRUnknownModifierEvent Upper = [](const String& Command, String& Substring) {
    if (Command == u"date") Substring = u"2024";
  };
  EXPECT_EQ(Run("v v", u"v", u"<date><x>", false, 1, 0, u"<>", Upper, N), "2024<x> 2024<x>");
  // Characters above U+00FF go out as their low byte.
  EXPECT_EQ(Run("\xE9t\xE9", u"\u00e9", u"\u263a", false, 1, 0, u"", nullptr, N), ":t:");
}

}  // namespace
}  // namespace qbl
