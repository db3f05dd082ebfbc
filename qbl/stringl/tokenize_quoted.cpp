// SPDX-License-Identifier: MIT
// Quoted names and fields of delimited records.
#include "qbl/stringl/edit.h"
#include "qbl/stringl/tokenize.h"
#include "qbl/stringl/tokenize_internal.h"

namespace qbl {

bool ParseQuotedName(Char Ch, Char Quote, String& Name, TQuotedStrState& State) {
  switch (State) {
    // Each break leaves the switch to set vsEnd and return false.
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
      // Any character other than a second Quote ends the name and is returned as not taken, so the
      // caller can look at it again.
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

namespace detail {

void ReadParamField(StringView S, std::size_t Pos, Char Sep, Char Quote, TParamField& Field) {
  std::size_t I = Pos;
  while (I < S.size() && S[I] == u' ') ++I;
  Field.Value.clear();
  Field.Quoted = Quote != 0 && I < S.size() && S[I] == Quote;
  Field.Closed = false;
  if (Field.Quoted) {
    for (++I; I < S.size(); ++I) {
      if (S[I] != Quote) {
        Field.Value += S[I];
      } else if (I + 1 < S.size() && S[I + 1] == Quote) {
        Field.Value += Quote;
        ++I;
      } else {
        ++I;
        Field.Closed = true;
        break;
      }
    }
  }
  const std::size_t Start = I;
  while (I < S.size() && S[I] != Sep) ++I;
  Field.Value += StripTrailingBlanks(String(S.substr(Start, I - Start)));
  Field.End = I;
}

}  // namespace detail

String ExtractParam(const String& S, int32_t Index, Char Sep, Char Quote, const String& Default) {
  if (Index < 0) return Default;
  detail::TParamField Field;
  std::size_t Pos = 0;
  for (int32_t I = 0;; ++I) {
    detail::ReadParamField(S, Pos, Sep, Quote, Field);
    // An empty unquoted field gives Default, but a quoted empty field ("") is returned as empty.
    // For u"x, \"a,b\", , y" and Index 1, field 0 ends at the ',' at 1, and field 1 yields u"a,b"
    // from inside the quotes.
    if (I == Index) return Field.Value.empty() && !Field.Quoted ? Default : Field.Value;
    // No Sep follows this field, so a higher Index has no field.
    if (Field.End >= S.size()) return Default;
    Pos = Field.End + 1;
  }
}

}  // namespace qbl
