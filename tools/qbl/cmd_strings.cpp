// SPDX-License-Identifier: MIT
// Demo of the string editing and tokenizing functions of the stringl module.
#include <iostream>

#include "commands.h"
#include "qbl/stringl/stringl.h"

namespace qbl::tool {
namespace {

// Shows a string between angle quotes so that leading and trailing blanks stay visible.
std::string Quoted(StringView S) {
  // U+00AB and U+00BB surround the text, so blanks at either end of a result can be seen.
  return "\u00ab" + ToUtf8(S) + "\u00bb";
}

// One demo line: the call, padded to a column (counted in characters, not UTF-8 bytes), and
// its result.
void Line(std::ostream& Out, const std::string& Call, const std::string& Result) {
  std::size_t Width = 0;
  // Every byte except a UTF-8 continuation byte (10xxxxxx) counts as one character. "Ä" takes two
  // bytes but widens the column by 1. A call of 44 characters or more gets no padding.
  for (const char C : Call) Width += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
  Out << "  " << Call << std::string(Width < 44 ? 44 - Width : 0, ' ') << " = " << Result << "\n";
}

}  // namespace

// Each line shows one call on a fixed input together with its result, quoted when the result is a
// string.
void DemoEdit(std::ostream& Out) {
  Line(Out, "StripLTBlanks(\"  a b  \")", Quoted(StripLTBlanks(u"  a b  ")));
  Line(Out, "CenterString(\"ab\", 5)", Quoted(CenterString(u"ab", 5)));
  Line(Out, "NumberedPos(\"bc\", \"abcbcbc\", 1, 2, false)",
       std::to_string(NumberedPos(u"bc", u"abcbcbc", 1, 2, false)));
  Line(Out, "ReplaceStringInString(\"aaa\", \"a\", \"aa\")",
       Quoted(ReplaceStringInString(u"aaa", u"a", u"aa", false)));
  Line(Out, "ExpandDiphthongs(\"\u00c4pfel, \u00c4RGER, Ma\u00df\")",
       Quoted(ExpandDiphthongs(u"\u00c4pfel, \u00c4RGER, Ma\u00df")));
  Line(Out, "CapitalizeString(\"hello world-wide 2go\")",
       Quoted(CapitalizeString(u"hello world-wide 2go")));
  Line(Out, "ChangeCase(\"Hello \u00c4\u00f6\")", Quoted(ChangeCase(u"Hello \u00c4\u00f6")));
  Line(Out, "EnsureTrailingBkSlash(\"/tmp\")", Quoted(EnsureTrailingBkSlash(u"/tmp")));
  Line(Out, "StringContains(\"abc1\", \"//dig\")",
       StringContains(u"abc1", u"//dig") ? "true" : "false");
}

void DemoTokenize(std::ostream& Out) {
  Line(Out, "CountWords(\"a bb ccc dddd\")", std::to_string(CountWords(u"a bb ccc dddd")));
  Line(Out, "ExtractWordFromString(\"the quick, brown\", 6)",
       Quoted(ExtractWordFromString(u"the quick, brown", 6)));
  Line(Out, "ExtractSubString(\"a,b,,d\", 3, \",\")", Quoted(ExtractSubString(u"a,b,,d", 3, u",")));
  TOpenStringArray Tokens;
  // The separator is ';' and the escape character is '\'. The returned count and each token are
  // shown, so the effect of the escaped separator and of the empty field can be seen.
  const int32_t N = Tokenize(u"a\\;b;;c", u";", u'\\', Tokens);
  std::string Shown;
  for (const String& T : Tokens) Shown += " " + Quoted(T);
  Line(Out, "Tokenize(\"a\\;b;;c\", \";\", '\\')", std::to_string(N) + ":" + Shown);
  Line(Out, "ExtractParam(\"x, \\\"a,b\\\", y\", 1, ',', '\"')",
       Quoted(ExtractParam(u"x, \"a,b\", y", 1, u',', u'"', u"")));
  const String Text = u"first\r\nsecond";
  int32_t Pos = 1;
  bool End = false;
  std::string Lines;
  while (!End) Lines += " " + Quoted(ReadLnString(Text, Pos, End, 4));
  Line(Out, "ReadLnString(\"first\" CR LF \"second\", mode 4)", Lines.substr(1));
  const String Encoded = UUEncodeStr(u"Cat");
  // The last two characters of the encoding are left out of the quotes and written as the words
  // "CR LF", so no raw control characters reach the terminal.
  Line(Out, "UUEncodeStr(\"Cat\")", Quoted(Encoded.substr(0, Encoded.size() - 2)) + " CR LF");
}

}  // namespace qbl::tool
