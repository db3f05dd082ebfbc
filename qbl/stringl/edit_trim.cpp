// SPDX-License-Identifier: MIT
// Trimming, filling and cutting strings.
#include <algorithm>

#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

String StripLeading(Char Ch, const String& S) {
  const std::size_t First = S.find_first_not_of(Ch);
  // A string made only of Ch, or an empty one, gives the empty string.
  return First == String::npos ? String() : S.substr(First);
}

String StripTrailing(Char Ch, const String& S) {
  const std::size_t Last = S.find_last_not_of(Ch);
  return Last == String::npos ? String() : S.substr(0, Last + 1);
}

}  // namespace

String StripLTBlanks(const String& S) {
  const std::size_t First = S.find_first_not_of(u' ');
  if (First == String::npos) return String();
  // Here find_last_not_of cannot return npos because a non-blank exists at First; for "  ab "
  // First is 2, Last is 3, length 2.
  return S.substr(First, S.find_last_not_of(u' ') - First + 1);
}

String StripLeadingBlanks(const String& S) {
  return StripLeading(u' ', S);
}

String StripTrailingBlanks(const String& S) {
  return StripTrailing(u' ', S);
}

String StripLeadingChars(Char Ch, const String& S) {
  return StripLeading(Ch, S);
}

String StripTrailingChars(Char Ch, const String& S) {
  return StripTrailing(Ch, S);
}

String EnsureTrailingBkSlash(const String& S) {
  // Either slash counts as present, but a missing one is always added as '/'; an empty string
  // stays empty.
  if (S.empty() || S.back() == u'\\' || S.back() == u'/') return S;
  return S + u'/';
}

String EnsureTrailingChar(Char Ch, const String& S) {
  if (S.empty() || S.back() == Ch) return S;
  return S + Ch;
}

String EnsureLeadingChar(Char Ch, const String& S) {
  if (S.empty() || S.front() == Ch) return S;
  return Ch + S;
}

String CenterString(const String& S, uint8_t Len) {
  // A string at least Len long is cut to Len.
  if (S.size() >= Len) return S.substr(0, Len);
  const std::size_t Pad = Len - S.size();
  // The odd blank goes to the right: "ab" at 5 gives Pad 3, one blank before and two after.
  return String(Pad / 2, u' ') + S + String(Pad - Pad / 2, u' ');
}

String RightString(const String& S, uint8_t Len) {
  if (S.size() >= Len) return S.substr(0, Len);
  // Here the text is right-aligned; a longer S is cut from the right end, keeping its start.
  return String(Len - S.size(), u' ') + S;
}

String LeftString(const String& S, uint8_t Len) {
  if (S.size() >= Len) return S.substr(0, Len);
  return S + String(Len - S.size(), u' ');
}

String AbbrevString(const String& S, int32_t MaxLen) {
  // A negative MaxLen skips this test and falls to the dots branch, giving the empty string.
  if (MaxLen >= 0 && S.size() <= static_cast<std::size_t>(MaxLen)) return S;
  // Below 2 there is no room for any text: the result is cut to MaxLen so that it never
  // exceeds the width the caller asked for.
  if (MaxLen < 2) return String(static_cast<std::size_t>(std::max(MaxLen, 0)), u'.');
  // For "abcdef" at 5: three characters are kept plus "..", giving "abc..".
  return S.substr(0, static_cast<std::size_t>(MaxLen) - 2) + u"..";
}

String ReverseString(const String& S) {
  return String(S.rbegin(), S.rend());
}

}  // namespace qbl
