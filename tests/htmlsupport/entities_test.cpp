// SPDX-License-Identifier: MIT
// Tests of the entity functions: AnsiToHTMLEntity, MakeStringHTMLCompatible, HTMLEntityToAnsi,
// ResolveHTMLEntities.
#include <gtest/gtest.h>

#include "qbl/htmlsupport/htmlsupport.h"

namespace qbl {
namespace {

TEST(HtmlEntities, CharacterToEntity) {
  // Markup characters and codes A0 to FF become named entities. The apostrophe, plain ASCII, 9F,
  // the euro sign and NUL come back as the character itself.
  const std::pair<Char, String> Cases[] = {
      {u'<', u"&lt;"},     {u'>', u"&gt;"},       {u'&', u"&amp;"},  {u'"', u"&quot;"},
      {u'\'', u"'"},       {u'a', u"a"},          {u' ', u" "},      {0xA0, u"&nbsp;"},
      {0xD7, u"&times;"},  {0xF7, u"&divide;"},   {0xFF, u"&yuml;"}, {0x9F, u"\u009F"},
      {0x20AC, u"\u20AC"}, {0, String(1, u'\0')},
  };
  for (const auto& [C, Entity] : Cases) EXPECT_EQ(AnsiToHTMLEntity(C), Entity) << int{C};
}

TEST(HtmlEntities, EveryEntityResolvesBackToItsCharacter) {
  // Each code from 0 to FF, NUL included, must come back from its entity form unchanged.
  for (int Code = 0; Code <= 0xFF; ++Code) {
    const Char C = static_cast<Char>(Code);
    EXPECT_EQ(HTMLEntityToAnsi(AnsiToHTMLEntity(C)), String(1, C)) << Code;
  }
  String All;
  // NUL is left out here, while the euro sign and a surrogate pair check characters beyond one
  // byte.
  for (int Code = 1; Code <= 0xFF; ++Code) All += static_cast<Char>(Code);
  All += u"\u20AC\U0001F600";
  EXPECT_EQ(ResolveHTMLEntities(MakeStringHTMLCompatible(All)), All);
}

TEST(HtmlEntities, MakeStringHTMLCompatible) {
  EXPECT_EQ(MakeStringHTMLCompatible(u""), u"");
  // Unlike AnsiToHTMLEntity, the string form escapes the apostrophe as &#39;.
  EXPECT_EQ(MakeStringHTMLCompatible(u"<a href=\"x\">Tom's & \u00C4rger</a> \u20AC"),
            u"&lt;a href=&quot;x&quot;&gt;Tom&#39;s &amp; &Auml;rger&lt;/a&gt; \u20AC");
}

TEST(HtmlEntities, EntityToCharacter) {
  // The whole string must be one entity. Names are case-sensitive, and numbers may be decimal or
  // hex with x or X and leading zeros, up to 10FFFF. Zero, surrogates, values out of range or
  // overflowing, empty digits, stray characters and anything not a whole entity come back
  // unchanged.
  const std::pair<String, String> Cases[] = {
      {u"&amp;", u"&"},
      {u"&auml;", u"\u00E4"},
      {u"&Auml;", u"\u00C4"},
      {u"&AUML;", u"&AUML;"},  // names are case-sensitive
      {u"&#65;", u"A"},
      {u"&#x41;", u"A"},
      {u"&#X4a;", u"J"},
      {u"&#0065;", u"A"},
      {u"&#8364;", u"\u20AC"},
      {u"&#x1F600;", u"\U0001F600"},
      {u"&#x10FFFF;", u"\U0010FFFF"},
      {u"&#x110000;", u"&#x110000;"},
      {u"&#xD800;", u"&#xD800;"},
      {u"&#0;", u"&#0;"},
      {u"&#;", u"&#;"},
      {u"&#x;", u"&#x;"},
      {u"&#12a;", u"&#12a;"},
      {u"&#99999999999999999999;", u"&#99999999999999999999;"},
      {u"&nosuch;", u"&nosuch;"},
      {u"&amp", u"&amp"},
      {u"amp;", u"amp;"},
      {u"&;", u"&;"},
      {u" &amp;", u" &amp;"},
      {u"", u""},
  };
  for (const auto& [Entity, Result] : Cases) {
    EXPECT_EQ(ToUtf8(HTMLEntityToAnsi(Entity)), ToUtf8(Result)) << ToUtf8(Entity);
  }
}

TEST(HtmlEntities, ResolveInText) {
  // Resolution is one pass, so an entity it produces is not resolved again. A name without its
  // closing semicolon stays as written.
  const std::pair<String, String> Cases[] = {
      {u"Fish &amp; Chips", u"Fish & Chips"},
      {u"&lt;b&gt;", u"<b>"},
      {u"&amp;lt;", u"&lt;"},  // one pass
      {u"caf&eacute; &#8364;5", u"caf\u00E9 \u20AC5"},
      {u"AT&T; a & b; &&amp;; &unknown; &#xZZ;", u"AT&T; a & b; &&; &unknown; &#xZZ;"},
      {u"tail &amp", u"tail &amp"},
      {u"&", u"&"},
      {u"&copy&reg;", u"&copy\u00AE"},
      {u"", u""},
  };
  for (const auto& [In, Out] : Cases) {
    EXPECT_EQ(ToUtf8(ResolveHTMLEntities(In)), ToUtf8(Out)) << ToUtf8(In);
  }
}

}  // namespace
}  // namespace qbl
