// SPDX-License-Identifier: MIT
// Quoted names and fields of delimited records.
#include "qbl/stringl/edit.h"
#include "qbl/stringl/tokenize.h"

namespace qbl {

bool ParseQuotedName(Char Ch, Char Quote, String& Name, TQuotedStrState& State) {
  switch (State) {
    case vsStart:
      if (Ch == 0) break;
      if (Ch == Quote) {
        State = vs1stQuote;
      } else if (Ch > u' ') {
        Name += Ch;
        State = vsNormal;
      }
      return true;
    case vsNormal:
      if (Ch <= u' ') break;
      Name += Ch;
      return true;
    case vs1stQuote:
      if (Ch == 0) break;
      if (Ch == Quote) {
        State = vsQuote;
      } else {
        Name += Ch;
      }
      return true;
    case vsQuote:
      if (Ch != Quote) break;
      Name += Quote;
      State = vs1stQuote;
      return true;
    case vsEnd:
      return false;
  }
  State = vsEnd;
  return false;
}

String ExtractParam(const String& S, int32_t Index, Char Sep, Char Quote, const String& Default) {
  if (Index < 0) return Default;
  std::size_t I = 0;
  for (int32_t Field = 0;; ++Field, ++I) {
    while (I < S.size() && S[I] == u' ') ++I;
    String Value;
    const bool Quoted = Quote != 0 && I < S.size() && S[I] == Quote;
    if (Quoted) {
      for (++I; I < S.size(); ++I) {
        if (S[I] != Quote) {
          Value += S[I];
        } else if (I + 1 < S.size() && S[I + 1] == Quote) {
          Value += Quote;
          ++I;
        } else {
          ++I;
          break;
        }
      }
    }
    const std::size_t Start = I;
    while (I < S.size() && S[I] != Sep) ++I;
    if (Field == Index) {
      Value += StripTrailingBlanks(S.substr(Start, I - Start));
      return Value.empty() && !Quoted ? Default : Value;
    }
    if (I >= S.size()) return Default;
  }
}

}  // namespace qbl
