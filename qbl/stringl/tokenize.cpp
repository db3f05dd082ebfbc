// SPDX-License-Identifier: MIT
// Words, fields and tokens.
#include "qbl/stringl/tokenize.h"

#include "qbl/stringl/edit.h"

namespace qbl {

int32_t CountWords(const String& S) {
  int32_t Words = 0;
  std::size_t Run = 0;
  for (const Char C : S) {
    if (WordSeps.Contains(C)) {
      // A run is counted only when a separator ends it and it has at least two characters. For u"a
      // bb ccc" the run "a" is dropped and "bb" counts.
      if (Run > 1) ++Words;
      Run = 0;
    } else {
      ++Run;
    }
  }
  // The last run has no separator after it, so it is checked here. In u"a bb ccc" that adds "ccc",
  // for 2 words.
  return Run > 1 ? Words + 1 : Words;
}

String ExtractWordFromString(const String& S, int32_t CharPos) {
  int32_t WordStart, WordEnd;
  return ExtractWordFromString(S, CharPos, WordStart, WordEnd);
}

String ExtractWordFromString(const String& S, int32_t CharPos, int32_t& WordStart,
                             int32_t& WordEnd) {
  WordStart = WordEnd = 0;
  if (CharPos < 1 || static_cast<std::size_t>(CharPos) > S.size()) return String();
  const std::size_t At = static_cast<std::size_t>(CharPos) - 1;
  if (WordSeps.Contains(S[At])) {
    WordStart = WordEnd = CharPos;
    return String(1, S[At]);
  }
  // Widens from CharPos in both directions while the neighbours are not separators. For u"the
  // quick, brown" at position 6, First goes back to index 4 and Last forward to index 8, since the
  // ',' at 9 stops it. That gives u"quick", WordStart 5 and WordEnd 9.
  std::size_t First = At, Last = At;
  while (First > 0 && !WordSeps.Contains(S[First - 1])) --First;
  while (Last + 1 < S.size() && !WordSeps.Contains(S[Last + 1])) ++Last;
  WordStart = static_cast<int32_t>(First + 1);
  WordEnd = static_cast<int32_t>(Last + 1);
  return S.substr(First, Last - First + 1);
}

String ExtractSubString(const String& S, int32_t Index, const String& Sep) {
  if (Index < 0 || S.empty()) return String();
  if (Sep.empty()) return Index == 0 ? S : String();
  std::size_t Start = 0;
  // Each pass skips one separator, so Start is the first index of field Index. Running out of
  // separators first means the field does not exist.
  for (int32_t Skipped = 0; Skipped < Index; ++Skipped) {
    const std::size_t At = S.find(Sep, Start);
    if (At == String::npos) return String();
    Start = At + Sep.size();
  }
  // Searching from the field start itself (not one character later) makes a field that begins
  // with the separator empty, with the separator compared exactly as everywhere else.
  const std::size_t End = S.find(Sep, Start);
  // Start can equal S.size() after a trailing separator, which gives an empty field. An End of
  // npos makes substr take the rest of S.
  return Start >= S.size() ? String() : S.substr(Start, End == String::npos ? End : End - Start);
}

int32_t Tokenize(const String& S, const String& Delim, TOpenStringArray& Tokens) {
  Tokens.clear();
  std::size_t Start = 0;
  // An empty Delim would match at every position, so the loop is skipped. The loop also stops
  // after kMaxTokens - 1 cuts, so the final push gives at most 100 tokens.
  while (!Delim.empty() && static_cast<int32_t>(Tokens.size()) < kMaxTokens - 1) {
    const std::size_t At = S.find(Delim, Start);
    if (At == String::npos) break;
    Tokens.push_back(S.substr(Start, At - Start));
    Start = At + Delim.size();
  }
  // The rest of S after the last cut. It is empty when S ends with Delim.
  Tokens.push_back(S.substr(Start));
  return static_cast<int32_t>(Tokens.size());
}

int32_t Tokenize(const String& S, const String& Delim, Char EscChar, TOpenStringArray& Tokens) {
  Tokens.clear();
  if (Delim.empty()) {
    Tokens.push_back(S);
    return 1;
  }
  std::size_t Start = 0, From = 0;
  while (static_cast<int32_t>(Tokens.size()) < kMaxTokens - 1) {
    const std::size_t At = S.find(Delim, From);
    if (At == String::npos) break;
    // An escaped delimiter leaves Start alone and searches on from At + 1, so the token keeps the
    // EscChar and the delimiter until the unescaping below. The At > Start test ignores an EscChar
    // that belongs to the previous delimiter.
    if (At > Start && S[At - 1] == EscChar) {
      From = At + 1;
      continue;
    }
    Tokens.push_back(S.substr(Start, At - Start));
    Start = From = At + Delim.size();
  }
  Tokens.push_back(S.substr(Start));
  const String Esc(1, EscChar);
  // Doubled escapes are collapsed first, then EscChar + Delim. For u"a\\,b" the token stays
  // u"a\\,b" after the first pass, and the second pass makes it u"a,b".
  for (String& Token : Tokens) {
    Token = ReplaceStringInString(Token, Esc + Esc, Esc, false);
    Token = ReplaceStringInString(Token, Esc + Delim, Delim, false);
  }
  return static_cast<int32_t>(Tokens.size());
}

}  // namespace qbl
