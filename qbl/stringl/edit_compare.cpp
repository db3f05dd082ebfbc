// SPDX-License-Identifier: MIT
// Comparing strings and characters: list lookup, character counts, blank and equality tests.
#include <algorithm>

#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

// The size test comes first, so std::equal never reads past the end of B.
bool EqualAsciiLower(const String& A, const String& B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](Char X, Char Y) {
           return AsciiLowCase(X) == AsciiLowCase(Y);
         });
}

// The text of S up to its first code 0, as a zero-terminated string would hold it.
StringView UpToNul(const String& S) {
  // With no code 0, find gives npos and substr(0, npos) keeps the whole string.
  return StringView(S).substr(0, S.find(u'\0'));
}

}  // namespace

int32_t StringIx(const String& S, std::span<const String> Items) {
  const auto It = std::find(Items.begin(), Items.end(), S);
  // The result is 1-based, so 0 means not found; with duplicates the first match wins.
  return It == Items.end() ? 0 : static_cast<int32_t>(It - Items.begin() + 1);
}

int32_t StringIx(const String& S, std::initializer_list<String> Items) {
  return StringIx(S, std::span<const String>(Items.begin(), Items.size()));
}

int32_t StringIx(const String& S, bool CaseSensitive, std::span<const String> Items) {
  if (CaseSensitive) return StringIx(S, Items);
  // Only ASCII letters are folded here.
  const auto It = std::find_if(Items.begin(), Items.end(),
                               [&S](const String& Item) { return EqualAsciiLower(Item, S); });
  return It == Items.end() ? 0 : static_cast<int32_t>(It - Items.begin() + 1);
}

int32_t StringIx(const String& S, bool CaseSensitive, std::initializer_list<String> Items) {
  return StringIx(S, CaseSensitive, std::span<const String>(Items.begin(), Items.size()));
}

int32_t CountCharInString(Char Ch, const String& S, bool CaseSensitive) {
  if (CaseSensitive) return static_cast<int32_t>(std::count(S.begin(), S.end(), Ch));
  // Both sides fold to ASCII uppercase, so 'a' also counts 'A'.
  const Char Upper = AsciiUpCase(Ch);
  return static_cast<int32_t>(
      std::count_if(S.begin(), S.end(), [Upper](Char C) { return AsciiUpCase(C) == Upper; }));
}

int32_t FindFirstNonBlank(const String& S) {
  const std::size_t First = S.find_first_not_of(u' ');
  // The position is 1-based; an empty or all-blank string gives 0, and "  ab" gives 3.
  return First == String::npos ? 0 : static_cast<int32_t>(First + 1);
}

bool TestAllChar(const String& S, Char Ch) {
  // An empty string gives false.
  return !S.empty() && S.find_first_not_of(Ch) == String::npos;
}

bool EqualAnsiStrings(const String& S1, const String& S2) {
  // Text after a code 0 in either string takes no part in the comparison.
  return LocaleCompareText(UpToNul(S1), UpToNul(S2)) == 0;
}

}  // namespace qbl
