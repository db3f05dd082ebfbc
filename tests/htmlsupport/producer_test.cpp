// SPDX-License-Identifier: MIT
// Tests of THtmlProducer: template conversion, the result stream and template and result files.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "qbl/htmlsupport/htmlsupport.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// A handler that records every call and answers "[name|params]".
struct Recorder {
  // One recorded call: the tag name and parameters given, and Replacement as it arrived.
  struct Call {
    String TagName, Params, ReplacementIn;
  };
  std::vector<Call> Calls;
  TObject* LastSender = nullptr;

  // Records the sender and the call, then replaces the tag with name and parameters in brackets.
  TOnHTMLTagEvent Handler() {
    return
        [this](TObject* Sender, const String& TagName, const String& Params, String& Replacement) {
          LastSender = Sender;
          Calls.push_back({TagName, Params, Replacement});
          Replacement = u"[" + TagName + u"|" + Params + u"]";
        };
  }
};

TEST(HtmlProducer, StartsEmpty) {
  THtmlProducer P;
  EXPECT_EQ(P.Template(), u"");
  EXPECT_EQ(P.ConvertedHTML(), u"");
  EXPECT_FALSE(P.OnHTMLTag());
  EXPECT_EQ(P.Convert(), u"");
}

TEST(HtmlProducer, ConvertFindsSpecialTags) {
  struct Case {
    String Template;
    String Expected;  // with the recording handler
    std::vector<Recorder::Call> Calls;
  };
  // A tag starts at <# and ends at the first >, or at the template's end. The name runs to the
  // first space, ASCII letters lower-cased, so Ä and a tab stay as they are. Parameters lose outer
  // spaces but keep inner ones. Replacement arrives holding the tag as written, and < before a
  // space is plain text.
  const Case Cases[] = {
      {u"<p>Today: <#DATE format=long></p>",
       u"<p>Today: [date|format=long]</p>",
       {{u"date", u"format=long", u"<#DATE format=long>"}}},
      {u"<#a><#b c>", u"[a|][b|c]", {{u"a", u"", u"<#a>"}, {u"b", u"c", u"<#b c>"}}},
      {u"< #x> <a href=x> a<b", u"< #x> <a href=x> a<b", {}},
      {u"ends in <", u"ends in <", {}},
      {u"ends in <#", u"ends in [|]", {{u"", u"", u"<#"}}},
      {u"x<#y", u"x[y|]", {{u"y", u"", u"<#y"}}},
      {u"<#date format=long",
       u"[date|format=long]",
       {{u"date", u"format=long", u"<#date format=long"}}},
      {u"<#tag   p1  p2  >!", u"[tag|p1  p2]!", {{u"tag", u"p1  p2", u"<#tag   p1  p2  >"}}},
      {u"<#x >", u"[x|]", {{u"x", u"", u"<#x >"}}},
      {u"<#>", u"[|]", {{u"", u"", u"<#>"}}},
      {u"<#x <#y>>", u"[x|<#y]>", {{u"x", u"<#y", u"<#x <#y>"}}},
      {u"<#Tab\tx>", u"[tab\tx|]", {{u"tab\tx", u"", u"<#Tab\tx>"}}},
      {u"<#\u00C4Bc>", u"[\u00C4bc|]", {{u"\u00C4bc", u"", u"<#\u00C4Bc>"}}},
  };
  for (const Case& C : Cases) {
    THtmlProducer P;
    Recorder R;
    P.SetTemplate(C.Template);
    P.SetOnHTMLTag(R.Handler());
    const String Out = P.Convert();
    EXPECT_EQ(ToUtf8(Out), ToUtf8(C.Expected)) << ToUtf8(C.Template);
    EXPECT_EQ(P.ConvertedHTML(), Out);
    ASSERT_EQ(R.Calls.size(), C.Calls.size()) << ToUtf8(C.Template);
    for (std::size_t I = 0; I < C.Calls.size(); ++I) {
      EXPECT_EQ(ToUtf8(R.Calls[I].TagName), ToUtf8(C.Calls[I].TagName)) << ToUtf8(C.Template);
      EXPECT_EQ(ToUtf8(R.Calls[I].Params), ToUtf8(C.Calls[I].Params)) << ToUtf8(C.Template);
      EXPECT_EQ(ToUtf8(R.Calls[I].ReplacementIn), ToUtf8(C.Calls[I].ReplacementIn));
    }
    if (!R.Calls.empty()) {
      EXPECT_EQ(R.LastSender, &P);
    }

    // Without a handler, or with one that changes nothing, every tag stays as written.
    THtmlProducer Plain;
    Plain.SetTemplate(C.Template);
    EXPECT_EQ(Plain.Convert(), C.Template);
    // A handler leaving Replacement alone thus puts back the original tag text.
    Plain.SetOnHTMLTag([](TObject*, const String&, const String&, String&) {});
    EXPECT_EQ(Plain.Convert(), C.Template);
  }
}

TEST(HtmlProducer, ReplacementIsInsertedUnchangedAndNotRescanned) {
  THtmlProducer P;
  P.SetTemplate(u"<p><#a></p>");
  P.SetOnHTMLTag([](TObject*, const String&, const String&, String& Replacement) {
    Replacement = u"<#b> & <i>";
  });
  // The replacement is neither scanned for tags nor escaped.
  EXPECT_EQ(P.Convert(), u"<p><#b> & <i></p>");
}

TEST(HtmlProducer, HandlerExceptionKeepsThePartConverted) {
  THtmlProducer P;
  P.SetTemplate(u"one <#a> two <#fail> three");
  P.SetOnHTMLTag([](TObject*, const String& TagName, const String&, String& Replacement) {
    if (TagName == u"fail") throw std::runtime_error("handler failed");
    Replacement = u"A";
  });
  EXPECT_THROW(P.Convert(), std::runtime_error);
  // Text converted before the throw stays in ConvertedHTML.
  EXPECT_EQ(P.ConvertedHTML(), u"one A two ");
}

TEST(HtmlProducer, ConvertedHTMLAsStreamHoldsWindows1252) {
  THtmlProducer P;
  P.SetTemplate(u"a\u00E9\u20AC\u4E2D<#x>");
  P.Convert();
  TStream& S = P.ConvertedHTMLAsStream();
  EXPECT_EQ(S.Position(), 0);
  // Eight bytes: a, é as E9, € as 80, U+4E2D as ?, then the four bytes of <#x>.
  ASSERT_EQ(S.Size(), 8);
  char Bytes[8];
  S.ReadBuffer(Bytes, 8);
  EXPECT_EQ(std::string(Bytes, 8), "a\xE9\x80?<#x>");

  P.SetTemplate(u"new");
  P.Convert();
  TStream& Next = P.ConvertedHTMLAsStream();  // the first one is freed here
  ASSERT_EQ(Next.Size(), 3);
  EXPECT_EQ(Next.Position(), 0);
}

TEST(HtmlProducer, IsFreedWithItsOwnerTogetherWithItsStream) {
  TComponent Owner;
  auto* P = new THtmlProducer(&Owner);
  P->SetTemplate(u"x");
  P->Convert();
  P->ConvertedHTMLAsStream();
  // The producer registers with its owner, which frees it; the test deletes nothing itself.
  EXPECT_EQ(Owner.ComponentCount(), 1);
  EXPECT_EQ(Owner.Components(0), P);
}

TEST(HtmlProducer, ReadTemplateFromFileEndsEveryLineWithCrLf) {
  test::TempDir Dir;
  struct Case {
    std::string Bytes;
    String Template;
  };
  // The file is decoded as Windows-1252, byte 80 becoming €. Each line, the last included, ends in
  // CR LF whatever it had before, and an empty file gives an empty template.
  const Case Cases[] = {
      {"<p>\r\n<#x>\r\n", u"<p>\r\n<#x>\r\n"},   {"a\nb", u"a\r\nb\r\n"},
      {"a\rb\r\n\r\n", u"a\r\nb\r\n\r\n"},       {"", u""},
      {"caf\xE9 \x80", u"caf\u00E9 \u20AC\r\n"},
  };
  for (const Case& C : Cases) {
    test::WriteFile(Dir.File("t.html"), C.Bytes);
    THtmlProducer P;
    P.SetTemplate(u"old");
    P.ReadTemplateFromFile(FromUtf8(Dir.File("t.html")));
    EXPECT_EQ(ToUtf8(P.Template()), ToUtf8(C.Template)) << C.Bytes;
  }
}

TEST(HtmlProducer, ReadTemplateFromMissingFileRaisesAndKeepsTheTemplate) {
  test::TempDir Dir;
  THtmlProducer P;
  P.SetTemplate(u"kept");
  EXPECT_THROW(P.ReadTemplateFromFile(FromUtf8(Dir.File("missing.html"))), EInOutError);
  // A failed read leaves the earlier template in place.
  EXPECT_EQ(P.Template(), u"kept");
}

TEST(HtmlProducer, ReadTemplateFromStreamTakesAllBytesFromTheStart) {
  std::string Bytes = "<p><#x></p>\n\xE9\x80";
  Bytes += std::string(600, 'z');  // more than one read block
  TStringStream S(Bytes);
  S.SetPosition(5);
  THtmlProducer P;
  P.ReadTemplateFromStream(S);
  // Each stream byte becomes the code unit of the same value, so 80 stays U+0080 and LF stays LF,
  // unlike the file reader. Position 5 is ignored and the stream is left at its end.
  String Expected = u"<p><#x></p>\n\u00E9\u0080" + String(600, u'z');
  EXPECT_EQ(P.Template(), Expected);
  EXPECT_EQ(S.Position(), S.Size());
}

TEST(HtmlProducer, WriteConvertedHTMLToFileWritesTheTextUnchanged) {
  test::TempDir Dir;
  THtmlProducer P;
  P.SetTemplate(u"line 1\nline 2\r\n\u00FC\u20AC\u4E2D<#x>");
  P.Convert();
  const std::string Path = Dir.File("out.html");
  test::WriteFile(Path, "previous contents, longer than the new ones ......................");
  P.WriteConvertedHTMLToFile(FromUtf8(Path));
  // The longer old file is wholly replaced. Line ends are written as given, and U+4E2D becomes ?.
  EXPECT_EQ(test::ReadFile(Path), "line 1\nline 2\r\n\xFC\x80?<#x>");

  EXPECT_THROW(P.WriteConvertedHTMLToFile(FromUtf8(Dir.File("no/such/dir/out.html"))), EInOutError);
}

}  // namespace
}  // namespace qbl
