// SPDX-License-Identifier: MIT
// The literal that every match of a TGrep pattern contains, and whether its matches stay inside
// a line.
#include "qbl/stringl/grep_literal_internal.h"

namespace qbl::detail {

String GrepRequiredLiteral(const TGrep& G) {
  const int32_t Count = G.NrOfRegExpTokens();
  // A single "*" token matches every subject without testing anything.
  if (Count == 1 && G.GetRegExpToken(1).Action == taMult0) return String();
  // Every token of a successful match passed its test, and the test of a plain literal or a "+"
  // with a literal operand is that the literal stands at the token's position.
  String Longest;
  for (int32_t K = 1; K <= Count; ++K) {
    const TGrepToken T = G.GetRegExpToken(K);
    if (T.Action != taNormal && T.Action != taMult1) continue;
    if (T.NumChars > static_cast<int32_t>(Longest.size())) {
      Longest.assign(T.Params.data() + 1, static_cast<std::size_t>(T.NumChars));
    }
  }
  return Longest;
}

namespace {

bool IsLineEnd(Char C) {
  return C == u'\r' || C == u'\n';
}

// Whether the literal of N characters of T holds a line-end character.
bool LiteralHasLineEnd(const TGrepToken& T, int32_t N) {
  for (int32_t I = 1; I <= N; ++I) {
    if (IsLineEnd(T.Params[static_cast<std::size_t>(I)])) return true;
  }
  return false;
}

// Whether the set of T holds CR or LF (the subject's folding leaves both as they are).
bool SetHasLineEnd(const TGrepToken& T) {
  return T.Params[u'\r'] == u'*' || T.Params[u'\n'] == u'*';
}

}  // namespace

bool GrepStaysInLine(const TGrep& G) {
  const int32_t Count = G.NrOfRegExpTokens();
  if (Count == 0 || (Count == 1 && G.GetRegExpToken(1).Action == taMult0)) return false;
  for (int32_t K = 1; K <= Count; ++K) {
    const TGrepToken T = G.GetRegExpToken(K);
    switch (T.Action) {
      case taBol:
      case taEol:
      case taAnyByte:
        return false;
      case taSet:
        if (SetHasLineEnd(T)) return false;
        break;
      case taNormal:
        if (LiteralHasLineEnd(T, T.NumChars)) return false;
        break;
      case taMult0:
      case taMult1:
      case taOpti:
        // The operand: any character (0), the set (-1) or a literal.
        if (T.NumChars == 0 ||
            (T.NumChars < 0 ? SetHasLineEnd(T) : LiteralHasLineEnd(T, T.NumChars))) {
          return false;
        }
        break;
    }
  }
  return true;
}

}  // namespace qbl::detail
