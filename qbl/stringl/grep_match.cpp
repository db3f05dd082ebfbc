// TGrep's search: the token tests, the straight walk of patterns without inner multipliers, the
// backtracking matcher with its memory of failures, and the search over start positions.
#include <algorithm>
#include <limits>
#include <vector>

#include "qbl/stringl/grep_internal.h"
#include "qbl/stringl/stringl.h"

namespace qbl {
namespace detail {
namespace {

// One search of one subject from one start position on.
//
// Positions are 1-based and kept in 64 bits so that steps past a start near the top of the
// 32-bit range cannot overflow. Matching token k at p depends only on k and p, so a (k, p) pair
// that failed fails again wherever it is reached, from any start. Once the search has done more
// work than a few passes over the subject would need, it remembers those failures (one bit per
// pair), so that every pair is worked out once and a chain of repetitions stops at the first
// position already known to fail: the whole search is then bounded by tokens x subject length
// (times the length of a repeated literal). Scans for the next position where a token can pass
// count as work too, and each token keeps the last range it scanned, so that later starts do
// not scan it again.
//
// Each token records in ValidFrom the last position at which it passed its test. A pair that is
// cut short because it is known to fail would have set the ValidFrom of the tokens after it
// again, so a failed search that cut anything short works these values out afresh at the end.
class Matcher {
 public:
  Matcher(TRegExp& Table, const GrepPlan& Plan, StringView Subject, int64_t Start,
          const GrepSearchMode& Mode)
      : FTable(Table),
        FPlan(Plan),
        FS(Subject.data()),
        FLen(static_cast<int64_t>(Subject.size())),
        FStart(Start),
        FLast(Plan.Count - 1),
        FFast(Mode.FastPaths),
        FSpan(std::max<int64_t>(FLen + 2 - Start, 0)),
        FWorkBudget(Mode.MemoryAfter >= 0 ? Mode.MemoryAfter : 8 * (FSpan + 1) + 256) {}

  // Searches from the start position on; true when a match was found, its last position is
  // then End. After a leading "^" only the start position is tried. Otherwise the search goes on
  // up to the position after the last character, where a pattern that can match empty text ends
  // up, and at least one position after the start is always tried.
  bool Run() {
    int64_t Q = FStart;
    bool Found = TryStart(Q);
    if (!Found && FPlan.Ops[0].Action != taBol) {
      while (Q < std::numeric_limits<int32_t>::max()) {
        Q = NextCandidate(0, Q + 1);
        Found = TryStart(Q);
        if (Found || Q > FLen) break;
      }
    }
    if (!Found && FCutShort) RecomputeValidFrom(Q);
    return Found;
  }

  // The last position of the match.
  int64_t End = 0;

 private:
  TGrepToken& Token(int32_t K) const { return FTable[static_cast<std::size_t>(K)]; }
  const GrepOp& Op(int32_t K) const { return FPlan.Ops[static_cast<std::size_t>(K)]; }
  Char At(int64_t P) const { return FS[P - 1]; }

  static bool IsMember(const GrepOp& Op, Char C) { return C <= 255 && Op.Member[C] != 0; }

  // Whether the literal of Op stands at P (an empty one stands everywhere).
  bool LiteralAt(const GrepOp& Op, int64_t P) const {
    if (Op.Len == 0) return true;
    if (P + Op.Len - 1 > FLen) return false;
    const Char* S = FS + (P - 1);
    if (!FPlan.Fold) return std::equal(S, S + Op.Len, Op.Lit);
    for (int32_t I = 0; I < Op.Len; ++I) {
      if (GrepFold(S[I]) != Op.Lit[I]) return false;
    }
    return true;
  }

  // Whether one occurrence of the operand of Op starts at Q.
  bool Occurs(const GrepOp& Op, int64_t Q) const {
    switch (Op.Operand) {
      case GrepOperand::kLiteral:
        return LiteralAt(Op, Q);
      case GrepOperand::kSet:
        return Q <= FLen && IsMember(Op, At(Q));
      case GrepOperand::kAny:
        return Q <= FLen;
      case GrepOperand::kNone:
        break;
    }
    return false;
  }

  bool Passes(const GrepOp& Op, int64_t P, bool IsLast) const {
    switch (Op.Action) {
      case taNormal:
      case taAnyByte:
      case taSet:
      case taMult1:
        return Occurs(Op, P);
      case taEol:
        return P > FLen && IsLast;
      case taBol:
        return P == 1;
      case taMult0:
      case taOpti:
        return true;
    }
    return false;
  }

  // The end of the match when the last token, greedy, passed at P.
  int64_t GreedyEnd(const GrepOp& Op, int64_t P) const {
    switch (Op.Action) {
      case taNormal:
        return P + Op.Len - 1;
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
        return ChainEnd(Op, P) - 1;
      case taOpti:
        return Occurs(Op, P) ? P + Op.Len - 1 : P - 1;
    }
    return P - 1;
  }

  // The position after the longest chain of consecutive occurrences starting at P.
  int64_t ChainEnd(const GrepOp& Op, int64_t P) const {
    if (Op.Operand == GrepOperand::kAny) return std::max(P, FLen + 1);
    while (Occurs(Op, P)) P += Op.Len;
    return P;
  }

  // The candidate position of the token after K when K, which has one, passed at P.
  static int64_t Successor(const GrepOp& Op, int64_t P) {
    return Op.Action == taBol ? 1 : P + Op.Len;
  }

  bool TryStart(int64_t Q) { return FFast && FPlan.Linear ? Walk(Q) : MatchAt(Q, 0); }

  // A pattern without multipliers before its last token has one path from each start.
  bool Walk(int64_t P) {
    for (int32_t K = 0;; ++K) {
      const GrepOp& O = Op(K);
      const bool IsLast = K == FLast;
      if (!Passes(O, P, IsLast)) return false;
      Token(K).ValidFrom = static_cast<int32_t>(P);
      if (IsLast) {
        End = GreedyEnd(O, P);
        return true;
      }
      P = Successor(O, P);
    }
  }

  // Matches token K at P and, recursively, the tokens after it. Records the token's ValidFrom
  // when it passes its test and sets End when the last token is reached.
  bool MatchAt(int64_t P, int32_t K) {
    const GrepOp& O = Op(K);
    const bool IsLast = K == FLast;
    if (!Passes(O, P, IsLast)) return false;
    Token(K).ValidFrom = static_cast<int32_t>(P);
    FDeepest = std::max(FDeepest, K);
    if (IsLast) {
      End = GreedyEnd(O, P);
      return true;
    }
    if (KnownFailed(K, P)) return false;
    CountWork(1);
    bool Found = false;
    switch (O.Action) {
      case taNormal:
      case taAnyByte:
      case taSet:
      case taBol:
        Found = MatchAt(Successor(O, P), K + 1);
        break;
      case taOpti:
        Found = MatchAt(P, K + 1) || (Occurs(O, P) && MatchAt(P + O.Len, K + 1));
        break;
      case taMult0:
        return Repeat(O, K, P, P);
      case taMult1:
        return Repeat(O, K, P, P + O.Len);
      case taEol:
        break;
    }
    if (!Found) MarkFailed(K, P);
    return Found;
  }

  // Tries the next token after each repetition of multiplier K that started at P, the shortest
  // first, beginning at First. Each position the chain reaches is itself a start for K whose
  // candidates are the rest of this chain, so a position already known to fail ends the chain,
  // and a failed chain marks all of its positions.
  bool Repeat(const GrepOp& O, int32_t K, int64_t P, int64_t First) {
    int64_t C = First;
    for (;;) {
      CountWork(1);
      if (C != P && O.Action == taMult0 && KnownFailed(K, C)) break;
      // Any character repeats up to the end, so the next token is tried only where it can pass;
      // once failures are remembered every position is visited to find the known ones.
      if (O.Operand == GrepOperand::kAny && !FRemembering) C = NextCandidate(K + 1, C);
      if (MatchAt(C, K + 1)) return true;
      if (O.Action == taMult1 && KnownFailed(K, C)) break;
      if (!Occurs(O, C)) break;
      C += O.Len;
    }
    if (FRemembering) {
      for (int64_t Q = P; Q <= C; Q += O.Len) MarkFailed(K, Q);
    }
    return false;
  }

  // The first position from P on at which token K can pass its test: positions where it is
  // sure to fail are skipped without trying them (a failed test has no effect on ValidFrom).
  int64_t NextCandidate(int32_t K, int64_t P) {
    if (P > FLen) return P;
    const GrepOp& O = Op(K);
    switch (O.Action) {
      case taNormal:
        if (O.Len == 0) return P;
        break;
      case taSet:
        break;
      case taMult1:
        if (O.Operand == GrepOperand::kAny) return P;
        break;
      case taEol:
        return FLen + 1;
      default:
        return P;
    }
    const auto Bit = uint64_t{1} << K;
    ScanRange& R = FScanned[static_cast<std::size_t>(K)];
    if ((FScannedValid & Bit) != 0 && P >= R.From && P <= R.To) return R.To;
    const int64_t To = O.Operand == GrepOperand::kLiteral ? FindLiteral(O, P) : FindMember(O, P);
    CountWork(1 + (To - P) / 16);
    FScannedValid |= Bit;
    R = {P, To};
    return To;
  }

  // The first position from P on where the literal of O stands, FLen + 1 if none.
  int64_t FindLiteral(const GrepOp& O, int64_t P) const {
    const int64_t Last = FLen - O.Len + 1;  // the last position where it fits
    if (!FFast) {
      while (P <= Last && !LiteralAt(O, P)) ++P;
      return P <= Last ? P : FLen + 1;
    }
    const Char* B = FS + (P - 1);
    const Char* E = FS + Last;
    while (B < E) {
      const Char* Hit = O.Len == 1 ? GrepFindCodes(FS, B, E, O.First)
                                   : GrepFindPair(FS, B, E, O.First, O.Final, O.Len - 1);
      if (Hit == E) break;
      const int64_t Q = Hit - FS + 1;
      if (LiteralAt(O, Q)) return Q;
      B = Hit + 1;
    }
    return FLen + 1;
  }

  // The first position from P on whose character is a member of the set of O, FLen + 1 if none.
  int64_t FindMember(const GrepOp& O, int64_t P) const {
    if (FFast && O.First.Count != GrepCodes::kTooMany) {
      return GrepFindCodes(FS, FS + (P - 1), FS + FLen, O.First) - FS + 1;
    }
    while (P <= FLen && !IsMember(O, At(P))) ++P;
    return P;
  }

  void CountWork(int64_t N) {
    FWork += N;
    if (FWork > FWorkBudget && !FRemembering && FSpan > 0) {
      FRemembering = true;
      FMemo.assign(static_cast<std::size_t>((FPlan.Count * FSpan + 63) / 64), 0);
    }
  }

  // Bit index of the pair (K, P); only positions from the start to the end plus one are kept.
  bool Kept(int64_t P) const { return P >= FStart && P - FStart < FSpan; }
  std::size_t MemoBit(int32_t K, int64_t P) const {
    return static_cast<std::size_t>(K * FSpan + (P - FStart));
  }

  bool Marked(int32_t K, int64_t P) const {
    if (!FRemembering || !Kept(P)) return false;
    const std::size_t B = MemoBit(K, P);
    return (FMemo[B / 64] >> (B % 64) & 1U) != 0;
  }

  void Mark(int32_t K, int64_t P) {
    if (!FRemembering || !Kept(P)) return;
    const std::size_t B = MemoBit(K, P);
    FMemo[B / 64] |= uint64_t{1} << (B % 64);
  }

  bool KnownFailed(int32_t K, int64_t P) {
    const bool Known = Marked(K, P);
    FCutShort = FCutShort || Known;
    return Known;
  }

  void MarkFailed(int32_t K, int64_t P) { Mark(K, P); }

  // After a failed search that cut paths short: sets the ValidFrom of every token that passed
  // its test to the position where a search without memory would have seen it pass last.
  //
  // That search tries the starts in order and the candidates of each token in order, so the
  // last time it sees token k pass is the first time a search that runs the other way round
  // (the starts from LastStart down, the candidates of each token from the last) sees it pass.
  // The search the other way round needs to visit each pair only once: a pair seen before has
  // shown everything below it already. The memory of failures serves as the set of pairs seen.
  void RecomputeValidFrom(int64_t LastStart) {
    std::fill(FMemo.begin(), FMemo.end(), 0);
    FToFind = FDeepest + 1;
    for (int64_t Q = LastStart; Q >= FStart && FToFind > 0; --Q) Visit(0, Q);
  }

  void Visit(int32_t K, int64_t P) {
    if (FToFind == 0 || Marked(K, P)) return;
    Mark(K, P);
    const GrepOp& O = Op(K);
    const bool IsLast = K == FLast;
    if (!Passes(O, P, IsLast)) return;
    const auto Bit = uint64_t{1} << K;
    if ((FSeenDepths & Bit) == 0) {
      FSeenDepths |= Bit;
      Token(K).ValidFrom = static_cast<int32_t>(P);
      --FToFind;
    }
    if (IsLast) return;
    switch (O.Action) {
      case taNormal:
      case taAnyByte:
      case taSet:
      case taBol:
        return Visit(K + 1, Successor(O, P));
      case taOpti:
        if (Occurs(O, P)) Visit(K + 1, P + O.Len);
        return Visit(K + 1, P);
      case taMult0:
      case taMult1:
        return VisitChain(O, K, P);
      case taEol:
        return;
    }
  }

  // The candidates of multiplier K at P from the last to the first. The chain is followed only
  // up to a position seen before as a start for K: the candidates from there on are shown.
  void VisitChain(const GrepOp& O, int32_t K, int64_t P) {
    const int64_t First = O.Action == taMult0 ? P : P + O.Len;
    int64_t Last = First;
    if (O.Action == taMult0) {
      while (Occurs(O, Last) && !Marked(K, Last + O.Len)) {
        Last += O.Len;
        Mark(K, Last);
      }
    } else {
      while (Occurs(O, Last) && !Marked(K, Last)) {
        Mark(K, Last);
        Last += O.Len;
      }
    }
    for (int64_t C = Last; C >= First && FToFind > 0; C -= O.Len) Visit(K + 1, C);
  }

  struct ScanRange {
    int64_t From;
    int64_t To;
  };

  TRegExp& FTable;
  const GrepPlan& FPlan;
  const Char* FS;
  int64_t FLen;
  int64_t FStart;
  int32_t FLast;
  bool FFast;
  // Positions from the start to the end plus one: the width of the memory of failures.
  int64_t FSpan;
  int64_t FWork = 0;
  int64_t FWorkBudget;
  bool FRemembering = false;
  bool FCutShort = false;
  int32_t FDeepest = 0;
  std::vector<uint64_t> FMemo;
  uint64_t FScannedValid = 0;
  std::array<ScanRange, kGrepMaxTokens> FScanned;
  uint64_t FSeenDepths = 0;
  int32_t FToFind = 0;
};

}  // namespace

bool GrepTestAccess::Match(TGrep& G, const String& Instring, int32_t& MatchPos,
                           const GrepSearchMode& Mode) {
  return G.Search(Instring, MatchPos, Mode);
}

}  // namespace detail

bool TGrep::MatchString(const String& Instring, int32_t& MatchPos) {
  return Search(Instring, MatchPos, detail::GrepSearchMode{});
}

bool TGrep::Search(const String& Instring, int32_t& MatchPos, const detail::GrepSearchMode& Mode) {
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

  detail::Matcher M(FRegExpTable, *FPlan, Instring, Start, Mode);
  const bool Found = M.Run();
  MatchPos = FMatchStartPos = First.ValidFrom;
  if (Found) FMatchEndPos = static_cast<int32_t>(M.End);
  return Found;
}

}  // namespace qbl
