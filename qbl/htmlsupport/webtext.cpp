// SPDX-License-Identifier: MIT
// Word counting in HTML text, the path of an HTTP address and percent coding of URL text.
#include "qbl/htmlsupport/htmlsupport.h"
#include "qbl/qblbase/scan_internal.h"
#include "qbl/stringl/edit.h"
#include "qbl/stringl/tokenize.h"

namespace qbl {
namespace {

// Tests only for the ASCII digits 0 to 9, so other kinds of digit do not make a run count as a
// number.
bool IsDigitChar(Char C) {
  return C >= u'0' && C <= u'9';
}

// Counts the run ended by a separator (or the end of the text) and starts a new one.
void EndRun(int32_t& Run, bool& RunIsNumber, bool IgnoreNumbers, int32_t& Words) {
  // A run counts as a word only when it is longer than one character. For "a 42 go" with
  // IgnoreNumbers set, "a" is too short, "42" is a number and "go" counts, giving 1.
  if (Run > 1 && !(IgnoreNumbers && RunIsNumber)) ++Words;
  Run = 0;
  RunIsNumber = false;
}

int HexValue(Char C) {
  // Expects a character that has already passed IsHexChar. OR-ing with 0x20 folds upper case onto
  // lower case, so 'F' and 'f' both give 15.
  if (C <= u'9') return C - u'0';
  return (C | 0x20) - u'a' + 10;
}

String DecodePercentOnce(const String& S) {
  String Out;
  Out.reserve(S.size());
  for (std::size_t I = 0; I < S.size(); ++I) {
    // A '%' that is not followed by two hex digits, including one at the very end, is copied as it
    // is.
    if (S[I] == u'%' && I + 2 < S.size() && IsHexChar(S[I + 1]) && IsHexChar(S[I + 2])) {
      Out += static_cast<Char>(HexValue(S[I + 1]) * 16 + HexValue(S[I + 2]));
      I += 2;
    } else {
      Out += S[I];
    }
  }
  return Out;
}

}  // namespace

int32_t CountWordsHTML(const String& S, bool IgnoreNumbers, bool& InTag) {
  int32_t Words = 0;
  int32_t Run = 0;
  bool RunIsNumber = false;
  for (const Char C : S) {
    // InTag is both read and written, so a tag left open at the end of one call stays open in the
    // next call.
    if (C == u'<') InTag = true;
    if (C == u'>') InTag = false;
    if (InTag) continue;
    if (WordSeps.Contains(C)) {
      EndRun(Run, RunIsNumber, IgnoreNumbers, Words);
    } else {
      // Whether a run is a number depends only on its first character, so "4x" is treated as a
      // number and "x4" is not.
      if (Run == 0) RunIsNumber = IsDigitChar(C);
      ++Run;
    }
  }
  // The last run has no separator after it, so it is counted here.
  EndRun(Run, RunIsNumber, IgnoreNumbers, Words);
  return Words;
}

String ExtractHTTPPath(const String& URL) {
  String Path = URL;
  const std::size_t Scheme = AsciiLowerCase(URL).find(u"http://");
  if (Scheme != String::npos) Path.erase(0, Scheme + 7);
  const std::size_t Slash = Path.rfind(u'/');
  if (Slash != String::npos) Path.erase(Slash + 1);
  return Path;
}

String URLEncode(const String& S) {
  static constexpr StringView kReserved = u"!*'();:@&=+$,/?%#[] ";
  String Out;
  Out.reserve(S.size());
  for (const Char C : S) {
    // Each reserved character, the blank and '%' among them, becomes '%' plus two hex digits of
    // its code: a blank gives "%20". Every other character, non-ASCII included, passes unchanged.
    if (kReserved.find(C) != StringView::npos) {
      Out += u'%';
      Out += IntToHexStr(C, 2);
    } else {
      Out += C;
    }
  }
  return Out;
}

String URLDecode(const String& S) {
  // Decodes twice, so "%2541" becomes "%41" and then "A".
  return DecodePercentOnce(DecodePercentOnce(S));
}

}  // namespace qbl
