// SPDX-License-Identifier: MIT
// Default page head and foot, and the body of a page as HTML or as plain text.
#include <algorithm>
#include <array>

#include "qbl/htmlsupport/htmlsupport.h"

namespace qbl {
namespace {

bool IsAsciiLetter(Char C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

bool IsHtmlSpace(Char C) {
  return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f';
}

// Position of the first "<Name" or "</Name" (Name in lower case) at or after From whose name
// ends there (followed by ">", "/", white space or the end of the text); npos when none.
std::size_t FindTag(const String& Lower, StringView Name, bool EndTag, std::size_t From) {
  String Pattern = EndTag ? u"</" : u"<";
  Pattern += Name;
  for (std::size_t P = Lower.find(Pattern, From); P != String::npos;
       P = Lower.find(Pattern, P + 1)) {
    const std::size_t After = P + Pattern.size();
    if (After == Lower.size() || Lower[After] == u'>' || Lower[After] == u'/' ||
        IsHtmlSpace(Lower[After])) {
      return P;
    }
  }
  return String::npos;
}

// The lower-case name of the tag whose text (without "<" and ">") is Inner: "p" for "P class=x",
// "/p" for "/P".
String TagNameOf(StringView Inner) {
  String Name;
  std::size_t I = 0;
  if (I < Inner.size() && Inner[I] == u'/') Name += Inner[I++];
  while (I < Inner.size() && (IsAsciiLetter(Inner[I]) || (Inner[I] >= u'0' && Inner[I] <= u'9'))) {
    Name += AsciiLowCase(Inner[I++]);
  }
  return Name;
}

bool IsBlockElement(StringView Name) {
  static constexpr std::array<StringView, 35> kBlocks = {
      u"address", u"article", u"aside", u"blockquote", u"caption", u"center", u"dd",
      u"div",     u"dl",      u"dt",    u"fieldset",   u"figure",  u"footer", u"form",
      u"h1",      u"h2",      u"h3",    u"h4",         u"h5",      u"h6",     u"header",
      u"hr",      u"li",      u"main",  u"nav",        u"ol",      u"p",      u"pre",
      u"section", u"table",   u"tbody", u"tfoot",      u"thead",   u"tr",     u"ul"};
  return std::find(kBlocks.begin(), kBlocks.end(), Name) != kBlocks.end();
}

// Builds the text of ConvertHTMLBodyToText. Blanks and line breaks are held back until the next
// visible character, so none lead, none trail and a blank never stands beside a break.
class TTextBuilder {
 public:
  explicit TTextBuilder(Char LineBreak) : FBreak(LineBreak) {}

  void AddText(const String& Text) {
    for (const Char C : Text) {
      if (IsHtmlSpace(C)) {
        FPendingBlank = true;
      } else {
        Put(C);
      }
    }
  }
  // A separator between table cells: a blank, unless a line starts here.
  void AddBlank() { FPendingBlank = true; }
  // A forced line break ("<br>"): always one more.
  void AddBreak() { ++FPendingBreaks; }
  // The edge of a block: a line break unless one is due already.
  void EndLine() { FPendingBreaks = std::max(FPendingBreaks, std::size_t{1}); }
  const String& Result() const { return FOut; }

 private:
  void Put(Char C) {
    if (!FOut.empty()) {
      if (FPendingBreaks > 0) {
        FOut.append(FPendingBreaks, FBreak);
      } else if (FPendingBlank) {
        FOut += u' ';
      }
    }
    FPendingBreaks = 0;
    FPendingBlank = false;
    FOut += C;
  }

  Char FBreak;
  String FOut;
  std::size_t FPendingBreaks = 0;
  bool FPendingBlank = false;
};

}  // namespace

String DefaultHTMLHead(const String& Title, const String& Author, const String& Description,
                       const String& Keywords, bool OpenBody) {
  String Head =
      u"<!DOCTYPE html>\r\n"
      u"<html>\r\n"
      u"<head>\r\n"
      u"<meta charset=\"windows-1252\">\r\n"
      u"<title>" +
      MakeStringHTMLCompatible(Title) + u"</title>\r\n";
  const std::pair<StringView, const String*> Metas[] = {
      {u"author", &Author}, {u"description", &Description}, {u"keywords", &Keywords}};
  for (const auto& [Name, Value] : Metas) {
    if (Value->empty()) continue;
    Head += u"<meta name=\"";
    Head += Name;
    Head += u"\" content=\"" + MakeStringHTMLCompatible(*Value) + u"\">\r\n";
  }
  Head += u"</head>\r\n";
  if (OpenBody) Head += u"<body>\r\n";
  return Head;
}

String DefaultHTMLFoot(bool CloseBody) {
  return CloseBody ? u"</body>\r\n</html>\r\n" : u"</html>\r\n";
}

String ExtractHTMLBody(const String& HTML) {
  const String Lower = AsciiLowerCase(HTML);
  std::size_t Start = 0;
  const std::size_t Open = FindTag(Lower, u"body", false, 0);
  if (Open != String::npos) {
    const std::size_t Close = HTML.find(u'>', Open);
    if (Close == String::npos) return {};
    Start = Close + 1;
  }
  const std::size_t End = FindTag(Lower, u"body", true, Start);
  return HTML.substr(Start, End == String::npos ? String::npos : End - Start);
}

String ConvertHTMLBodyToText(const String& HTML, Char LineBreak) {
  const String Body = ExtractHTMLBody(HTML);
  const String Lower = AsciiLowerCase(Body);
  TTextBuilder Text(LineBreak);
  std::size_t I = 0;
  while (I < Body.size()) {
    const std::size_t Lt = Body.find(u'<', I);
    // Text up to the next tag start: "<" followed by a letter, "/", "!" or "?".
    std::size_t TagStart = Lt;
    while (TagStart != String::npos && TagStart + 1 < Body.size() &&
           !IsAsciiLetter(Body[TagStart + 1]) && Body[TagStart + 1] != u'/' &&
           Body[TagStart + 1] != u'!' && Body[TagStart + 1] != u'?') {
      TagStart = Body.find(u'<', TagStart + 1);
    }
    if (TagStart != String::npos && TagStart + 1 == Body.size()) TagStart = String::npos;
    Text.AddText(ResolveHTMLEntities(
        Body.substr(I, TagStart == String::npos ? String::npos : TagStart - I)));
    if (TagStart == String::npos) break;
    if (Lower.compare(TagStart, 4, u"<!--") == 0) {
      const std::size_t End = Body.find(u"-->", TagStart + 4);
      I = End == String::npos ? Body.size() : End + 3;
      continue;
    }
    const std::size_t Gt = Body.find(u'>', TagStart);
    if (Gt == String::npos) break;  // an unclosed tag swallows the rest, as browsers do
    const String Name = TagNameOf(StringView(Body).substr(TagStart + 1, Gt - TagStart - 1));
    I = Gt + 1;
    if (Name == u"script" || Name == u"style") {
      const std::size_t End = FindTag(Lower, Name, true, I);
      const std::size_t EndGt = End == String::npos ? String::npos : Body.find(u'>', End);
      I = EndGt == String::npos ? Body.size() : EndGt + 1;
    } else if (Name == u"br") {
      Text.AddBreak();
    } else if (Name == u"td" || Name == u"th" || Name == u"/td" || Name == u"/th") {
      Text.AddBlank();
    } else if (!Name.empty() &&
               IsBlockElement(Name[0] == u'/' ? StringView(Name).substr(1) : StringView(Name))) {
      Text.EndLine();
    }
  }
  return Text.Result();
}

}  // namespace qbl
