// SPDX-License-Identifier: MIT
// Classifying characters and strings: ASCII classes, abbreviations, character-list tests.
#include <algorithm>
#include <array>
#include <string_view>

#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

// The class macros of a character list.
struct TCharMacro {
  std::u16string_view Name;
  Char First, Last;  // the macro stands for every code First..Last
};

constexpr std::array<TCharMacro, 5> kCharMacros{{
    {u"//dig", u'0', u'9'},
    {u"//lc", u'a', u'z'},
    {u"//uc", u'A', u'Z'},
    {u"//31dwn", 0, 31},
    {u"//128up", 128, 255},
}};

// Membership of the codes 0..255 in the expanded list Chars.
//
// Expanding the macros pass by pass (the first occurrence of each macro per pass, until a pass
// replaces nothing) marks exactly the characters found by one walk from the left that takes a
// macro wherever one starts. No macro overlaps itself or another one, and no expansion
// contains a '/' or starts with a character that could continue a macro's name, so an
// expansion can neither create a macro nor break one: the occurrences are those of the
// original list, whatever the order of replacement.
std::array<bool, 256> ListedChars(const String& Chars) {
  std::array<bool, 256> Listed{};
  const StringView List(Chars);
  for (std::size_t I = 0; I < List.size();) {
    const auto Macro =
        std::find_if(kCharMacros.begin(), kCharMacros.end(),
                     [&](const TCharMacro& M) { return List.substr(I).starts_with(M.Name); });
    if (Macro != kCharMacros.end()) {
      for (int C = Macro->First; C <= Macro->Last; ++C) Listed[C] = true;
      I += Macro->Name.size();
    } else {
      if (List[I] <= 0xFF) Listed[List[I]] = true;
      ++I;
    }
  }
  return Listed;
}

}  // namespace

bool IsDigit(Char Ch) {
  return Ch >= u'0' && Ch <= u'9';
}

bool IsLetter(Char Ch) {
  return (Ch >= u'A' && Ch <= u'Z') || (Ch >= u'a' && Ch <= u'z');
}

bool IsDigitLetter(Char Ch) {
  return IsDigit(Ch) || IsLetter(Ch);
}

bool IsHexChar(Char Ch) {
  return IsDigit(Ch) || (Ch >= u'A' && Ch <= u'F') || (Ch >= u'a' && Ch <= u'f');
}

bool IsUmlaut(Char Ch) {
  return StringView(u"\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df").find(Ch) != StringView::npos;
}

bool IsAbbreviation(const String& S) {
  std::size_t LongestRun = 0, Run = 0, LowerOrDigit = 0;
  for (const Char C : S) {
    if (C >= u'A' && C <= u'Z') {
      LongestRun = std::max(LongestRun, ++Run);
      continue;
    }
    Run = 0;
    if ((C >= u'a' && C <= u'z') || IsDigit(C)) ++LowerOrDigit;
  }
  return LongestRun >= 2 && LongestRun > LowerOrDigit;
}

bool StringContains(const String& S, const String& Chars) {
  const std::array<bool, 256> Listed = ListedChars(Chars);
  return std::any_of(S.begin(), S.end(), [&](Char C) { return C <= 0xFF && Listed[C]; });
}

bool StringContainsOtherThan(const String& S, const String& Chars) {
  const std::array<bool, 256> Listed = ListedChars(Chars);
  return std::any_of(S.begin(), S.end(), [&](Char C) { return C > 0xFF || !Listed[C]; });
}

}  // namespace qbl
