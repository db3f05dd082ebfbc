// TGrep's search: the token tests, the recursive backtracking matcher and the search loop.
#include <algorithm>
#include <limits>
#include <vector>

#include "qbl/stringl/stringl.h"

namespace qbl {
namespace {

// A backtracking matcher over one subject.
//
// Positions are 1-based and kept in 64 bits so that steps past a search start near the top of
// the 32-bit range cannot overflow. Matching token k at p only depends on k and p, so a failed
// (k, p) pair fails again whenever it is reached on another path. Once a search has done more
// work than a few passes over the subject would need, the matcher starts remembering those
// failures; with that memory every pair is worked out once and a chain of repetitions stops at
// the first position already known to fail, which bounds the search by tokens x subject length
// (times the length of a repeated literal).
class Matcher {
 public:
  Matcher(TRegExp& Table, int32_t Count, StringView Subject)
      : FTable(Table),
        FCount(Count),
        FS(Subject),
        FLen(static_cast<int64_t>(Subject.size())),
        FWorkBudget(8 * (FLen + 2) + 256) {}

  // Matches token K (0-based) at P and, recursively, the tokens after it. Records the token's
  // ValidFrom when it passes its test and sets End when the last token is reached.
  bool MatchAt(int64_t P, int32_t K) {
    TGrepToken& T = Token(K);
    const bool IsLast = K == FCount - 1;
    if (!Passes(T, P, IsLast)) return false;
    T.ValidFrom = static_cast<int32_t>(P);
    if (IsLast) {
      End = GreedyEnd(T, P);
      return true;
    }
    if (KnownFailed(K, P)) return false;
    CountWork();
    bool Found = false;
    switch (T.Action) {
      case taNormal:
        Found = MatchAt(P + T.NumChars, K + 1);
        break;
      case taAnyByte:
      case taSet:
        Found = MatchAt(P + 1, K + 1);
        break;
      case taBol:
        Found = MatchAt(1, K + 1);
        break;
      case taOpti:
        Found = MatchAt(P, K + 1) || (Occurs(T, P) && MatchAt(P + OperandLength(T), K + 1));
        break;
      case taMult0:
        return Repeat(T, K, P, P);
      case taMult1:
        return Repeat(T, K, P, P + OperandLength(T));
      case taEol:
        break;
    }
    if (!Found) MarkFailed(K, P);
    return Found;
  }

  // The first position from P on at which token K can pass its test: positions where it is
  // sure to fail are skipped without trying them (a failed test has no effect on ValidFrom).
  // Returns P when the token has no leading character to look for, FLen + 1 when none is left.
  int64_t NextCandidate(int32_t K, int64_t P) const {
    const TGrepToken& T = Token(K);
    if (P > FLen) return P;
    switch (T.Action) {
      case taNormal:
        if (T.NumChars > 0) return FindLiteral(P, T);
        return P;
      case taSet:
        return FindMember(P, T);
      case taMult1:
        if (T.NumChars > 0) return FindLiteral(P, T);
        if (T.NumChars < 0) return FindMember(P, T);
        return P;
      default:
        return P;
    }
  }

  // The last position of the match, set when the last token is reached.
  int64_t End = 0;

 private:
  TGrepToken& Token(int32_t K) const { return FTable[static_cast<std::size_t>(K)]; }

  Char At(int64_t P) const { return FS[static_cast<std::size_t>(P - 1)]; }

  static bool IsMember(const TGrepToken& T, Char C) { return C <= 255 && T.Params[C] == u'*'; }

  // Whether the literal Params[1..N] stands at P.
  bool LiteralAt(const TGrepToken& T, int64_t P, int32_t N) const {
    if (P + N - 1 > FLen) return false;
    const Char* S = FS.data() + (P - 1);
    return std::equal(S, S + N, T.Params.begin() + 1);
  }

  // Length of one occurrence of a multiplier's operand.
  static int32_t OperandLength(const TGrepToken& T) { return T.NumChars > 0 ? T.NumChars : 1; }

  // Whether one occurrence of the multiplier's operand starts at Q.
  bool Occurs(const TGrepToken& T, int64_t Q) const {
    if (T.NumChars > 0) return LiteralAt(T, Q, T.NumChars);
    if (Q > FLen) return false;
    return T.NumChars == 0 || IsMember(T, At(Q));
  }

  bool Passes(const TGrepToken& T, int64_t P, bool IsLast) const {
    switch (T.Action) {
      case taNormal:
        return T.NumChars == 0 || LiteralAt(T, P, T.NumChars);
      case taAnyByte:
        return P <= FLen;
      case taEol:
        return P > FLen && IsLast;
      case taBol:
        return P == 1;
      case taSet:
        return P <= FLen && IsMember(T, At(P));
      case taMult0:
      case taOpti:
        return true;
      case taMult1:
        return Occurs(T, P);
    }
    return false;
  }

  // The end of the match when the last token, greedy, passed at P.
  int64_t GreedyEnd(const TGrepToken& T, int64_t P) const {
    switch (T.Action) {
      case taNormal:
        return P + T.NumChars - 1;
      case taAnyByte:
      case taSet:
        return P;
      case taEol:
        return FLen;
      case taBol:
        // "^" is an empty match at the start.
        return P - 1;
      case taMult0:
      case taMult1:
        return ChainEnd(T, P) - 1;
      case taOpti:
        return Occurs(T, P) ? P + OperandLength(T) - 1 : P - 1;
    }
    return P - 1;
  }

  // The position after the longest chain of consecutive occurrences starting at P.
  int64_t ChainEnd(const TGrepToken& T, int64_t P) const {
    if (T.NumChars == 0) return std::max(P, FLen + 1);
    const int32_t Step = OperandLength(T);
    while (Occurs(T, P)) P += Step;
    return P;
  }

  // Tries the next token after each repetition of multiplier K that started at P, the shortest
  // first, beginning at First. Each position the chain reaches is itself a start for K whose
  // candidates are the rest of this chain, so a position already known to fail ends the chain,
  // and a failed chain marks all of its positions.
  bool Repeat(const TGrepToken& T, int32_t K, int64_t P, int64_t First) {
    const int32_t Step = OperandLength(T);
    int64_t C = First;
    for (;;) {
      CountWork();
      if (C != P && T.Action == taMult0 && KnownFailed(K, C)) break;
      // Any character repeats up to the end, so the next token is tried only where it can pass;
      // once failures are remembered every position is visited to find the known ones.
      if (T.NumChars == 0 && FMemo.empty()) C = NextCandidate(K + 1, C);
      if (MatchAt(C, K + 1)) return true;
      if (T.Action == taMult1 && KnownFailed(K, C)) break;
      if (!Occurs(T, C)) break;
      C += Step;
    }
    if (FMemo.empty()) return false;
    for (int64_t Q = P; Q <= C; Q += Step) MarkFailed(K, Q);
    return false;
  }

  // The first position from P on where the literal Params[1..N] stands.
  int64_t FindLiteral(int64_t P, const TGrepToken& T) const {
    const StringView Literal(T.Params.data() + 1, static_cast<std::size_t>(T.NumChars));
    const std::size_t I = FS.find(Literal, static_cast<std::size_t>(P - 1));
    return I == StringView::npos ? FLen + 1 : static_cast<int64_t>(I) + 1;
  }

  int64_t FindMember(int64_t P, const TGrepToken& T) const {
    while (P <= FLen && !IsMember(T, At(P))) ++P;
    return P;
  }

  void CountWork() {
    if (++FWork == FWorkBudget && FMemo.empty()) {
      FMemo.assign(static_cast<std::size_t>((FCount * (FLen + 2) + 63) / 64), 0);
    }
  }

  // Bit index of the pair (K, P); positions past the end of the subject plus one are not kept.
  std::size_t MemoBit(int32_t K, int64_t P) const {
    return static_cast<std::size_t>(K * (FLen + 2) + P);
  }

  bool KnownFailed(int32_t K, int64_t P) const {
    if (FMemo.empty() || P > FLen + 1) return false;
    const std::size_t B = MemoBit(K, P);
    return (FMemo[B / 64] >> (B % 64) & 1U) != 0;
  }

  void MarkFailed(int32_t K, int64_t P) {
    if (FMemo.empty() || P > FLen + 1) return;
    const std::size_t B = MemoBit(K, P);
    FMemo[B / 64] |= uint64_t{1} << (B % 64);
  }

  TRegExp& FTable;
  int32_t FCount;
  StringView FS;
  int64_t FLen;
  int64_t FWork = 0;
  int64_t FWorkBudget;
  std::vector<uint64_t> FMemo;
};

}  // namespace

bool TGrep::MatchString(const String& Instring, int32_t& MatchPos) {
  const int64_t Start = std::max(FSearchStartPos, int32_t{1});
  const auto Len = static_cast<int64_t>(Instring.size());
  TGrepToken& First = FRegExpTable[0];

  if (FNrOfTokens == 1 && First.Action == taMult0) {
    if (Len > 0 && Len < Start) return false;
    MatchPos = FMatchStartPos = First.ValidFrom = 1;
    FMatchEndPos = static_cast<int32_t>(Len);
    return true;
  }
  if (FNrOfTokens == 0) {
    MatchPos = FMatchStartPos = First.ValidFrom = static_cast<int32_t>(Start);
    FMatchEndPos = static_cast<int32_t>(Start - 1);
    return true;
  }

  const String Folded = FIgnoreCase ? AsciiLowerCase(Instring) : String();
  Matcher M(FRegExpTable, FNrOfTokens, FIgnoreCase ? StringView(Folded) : StringView(Instring));
  int64_t Q = Start;
  bool Found = M.MatchAt(Q, 0);
  // After a leading "^" only the start position is tried. Otherwise the search goes on up to the
  // position after the last character, where a pattern that can match empty text ends up; and
  // at least one position after the start is always tried.
  if (!Found && First.Action != taBol) {
    while (Q < std::numeric_limits<int32_t>::max()) {
      Q = M.NextCandidate(0, Q + 1);
      Found = M.MatchAt(Q, 0);
      if (Found || Q > Len) break;
    }
  }
  MatchPos = FMatchStartPos = First.ValidFrom;
  if (Found) FMatchEndPos = static_cast<int32_t>(M.End);
  return Found;
}

}  // namespace qbl
