// SPDX-License-Identifier: MIT
// Replacing and removing characters, and reducing strings to safe character sets.
#include <algorithm>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

template <class Keep>
String ReduceTo(const String& S, Keep IsKept) {
  String Out(S);
  for (Char& C : Out) {
    if (!IsKept(C)) C = u'_';
  }
  return Out;
}

bool IsFileNameChar(Char C) {
  if (IsDigitLetter(C)) return true;
  return C < 128 && StringView(u"!#$%&'()-.@^_`{}~").find(C) != StringView::npos;
}

}  // namespace

String ReplaceCharInString(const String& S, Char OldCh, Char NewCh) {
  String Out(S);
  std::replace(Out.begin(), Out.end(), OldCh, NewCh);
  return Out;
}

String RemoveCharInString(const String& S, Char Ch) {
  String Out(S);
  Out.erase(std::remove(Out.begin(), Out.end(), Ch), Out.end());
  return Out;
}

String RemoveControlChars(const String& S) {
  String Out(S);
  Out.erase(std::remove_if(Out.begin(), Out.end(), [](Char C) { return C < 32; }), Out.end());
  return Out;
}

String ProcessHexChars(const String& S) {
  String Out;
  Out.reserve(S.size());
  for (std::size_t I = 0; I < S.size();) {
    if (S[I] == u'\\' && I + 1 < S.size()) {
      if (S[I + 1] == u'\\') {
        Out += u'\\';
        I += 2;
        continue;
      }
      // Only a complete escape is resolved: reading a broken one would turn it into a code 0
      // and swallow the characters after it.
      if (S[I + 1] == u'#' && I + 3 < S.size() && IsHexChar(S[I + 2]) && IsHexChar(S[I + 3])) {
        int32_t Pos = 1;
        Out += static_cast<Char>(ScanHexNum(StringView(S).substr(I + 2, 2), Pos));
        I += 4;
        continue;
      }
    }
    Out += S[I++];
  }
  return Out;
}

String ReduceStringToAZ09(const String& S) {
  return ReduceTo(S, IsDigitLetter);
}

String ReduceStringToFN83CompliantChars(const String& S) {
  return ReduceTo(S, IsFileNameChar);
}

String ExpandDiphthongs(const String& S) {
  String Out;
  Out.reserve(S.size() + S.size() / 8);
  for (std::size_t I = 0; I < S.size(); ++I) {
    const Char C = S[I];
    switch (C) {
      case u'\u00e4':
        Out += u"ae";
        break;
      case u'\u00f6':
        Out += u"oe";
        break;
      case u'\u00fc':
        Out += u"ue";
        break;
      case u'\u00df':
        Out += u"ss";
        break;
      case u'\u00b5':
        Out += u'u';
        break;
      case u'\u00c4':
      case u'\u00d6':
      case u'\u00dc': {
        Out += C == u'\u00c4' ? u'A' : (C == u'\u00d6' ? u'O' : u'U');
        // Title case inside a word ("Aepfel"), capitals in a word written in capitals.
        const bool LowerFollows = I + 1 < S.size() && S[I + 1] >= u'a' && S[I + 1] <= u'z';
        Out += LowerFollows ? u'e' : u'E';
        break;
      }
      default:
        Out += C;
    }
  }
  return Out;
}

}  // namespace qbl
