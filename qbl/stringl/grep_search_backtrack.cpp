// SPDX-License-Identifier: MIT
// TGrep's backtracking search for patterns with several inner multipliers, or one that repeats
// a set, a literal or zero-or-one: the tokens tried recursively, with a memory of failures that
// bounds the search, and ValidFrom worked out afresh where that memory cut paths short.
#include <vector>

#include "qbl/stringl/grep_subject_internal.h"

namespace qbl::detail {
namespace {

// One search of one subject from one start position on.
//
// Matching token k at p depends only on k and p, so a (k, p) pair that failed fails again
// wherever it is reached, from any start. Once the search has done more work than a few passes
// over the subject would need, it remembers those failures (one bit per pair), so that every
// pair is worked out once and a chain of repetitions stops at the first position already known
// to fail: the whole search is then bounded by tokens x subject length (times the length of a
// repeated literal). Scans for the next position where a token can pass count as work too, and
// each token keeps the last range it scanned, so that later starts do not scan it again.
//
// Each token records in ValidFrom the last position at which it passed its test. A pair that is
// cut short because it is known to fail would have set the ValidFrom of the tokens after it
// again, so a failed search that cut anything short works these values out afresh at the end.
class Matcher {
 public:
  Matcher(TRegExp& Table, const GrepPlan& Plan, StringView Subject, int64_t Start,
          const GrepSearchMode& Mode)
      : FTable(Table),
        FS(Plan, Subject, Mode),
        FStart(Start),
        FSpan(std::max<int64_t>(FS.Len() + 2 - Start, 0)),
        FWorkBudget(Mode.MemoryAfter >= 0 ? Mode.MemoryAfter : 8 * (FSpan + 1) + 256),
        FSkipRuns(!Mode.KeepFailureState && RepeatsOneCharacter(FS.Op(0))) {}

  // Tries the start positions in turn; true when a match was found, its last position is then
  // End.
  bool Run() {
    const int64_t Last = FS.LastStart(FStart);
    for (int64_t Q = FStart;; ++Q) {
      Q = NextCandidate(0, Q);
      if (Q > Last) break;
      if (MatchAt(Q, 0)) return true;
      // The tokens after the first pass or fail at a position whatever the start, and the start
      // at Q tried them after every position of the run: a later start inside it tries a part
      // of that, and the one at its end cannot pass.
      if (FSkipRuns) Q = FS.ChainEnd(Op(0), Q);
    }
    if (FCutShort) RecomputeValidFrom(Last);
    return false;
  }

  // The last position of the match.
  int64_t End = 0;

 private:
  // A "+" or "*" whose occurrences are one character long.
  static bool RepeatsOneCharacter(const GrepOp& O) {
    return (O.Action == taMult1 || O.Action == taMult0) && O.Operand != GrepOperand::kNone &&
           O.Len == 1;
  }

  TGrepToken& Token(int32_t K) const { return FTable[static_cast<std::size_t>(K)]; }
  const GrepOp& Op(int32_t K) const { return FS.Op(K); }

  // Matches token K at P and, recursively, the tokens after it. Records the token's ValidFrom
  // when it passes its test and sets End when the last token is reached.
  bool MatchAt(int64_t P, int32_t K) {
    const GrepOp& O = Op(K);
    const bool IsLast = FS.IsLast(K);
    if (!FS.Passes(O, P, IsLast)) return false;
    Token(K).ValidFrom = static_cast<int32_t>(P);
    FDeepest = std::max(FDeepest, K);
    if (IsLast) {
      End = FS.GreedyEnd(O, P);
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
        Found = MatchAt(GrepSubject::Successor(O, P), K + 1);
        break;
      case taOpti:
        Found = MatchAt(P, K + 1) || (FS.Occurs(O, P) && MatchAt(P + O.Len, K + 1));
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
      if (!FS.Occurs(O, C)) break;
      C += O.Len;
    }
    if (FRemembering) {
      for (int64_t Q = P; Q <= C; Q += O.Len) MarkFailed(K, Q);
    }
    return false;
  }

  // The first position from P on at which token K can pass its test (see
  // GrepSubject::NextPass), through the range last scanned for the token.
  int64_t NextCandidate(int32_t K, int64_t P) {
    const GrepOp& O = Op(K);
    if (P > FS.Len() || !GrepSubject::Scannable(O)) return P;
    const auto Bit = uint64_t{1} << K;
    ScanRange& R = FScanned[static_cast<std::size_t>(K)];
    if ((FScannedValid & Bit) != 0 && P >= R.From && P <= R.To) return R.To;
    const int64_t To = FS.NextPass(O, P);
    CountWork(1 + (To - P) / 16);
    FScannedValid |= Bit;
    R = {P, To};
    return To;
  }

  void CountWork(int64_t N) {
    FWork += N;
    if (FWork > FWorkBudget && !FRemembering && FSpan > 0) {
      FRemembering = true;
      FMemo.assign(static_cast<std::size_t>((FS.Plan().Count * FSpan + 63) / 64), 0);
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
    FS.AddWork(1);
    if (FToFind == 0 || Marked(K, P)) return;
    Mark(K, P);
    const GrepOp& O = Op(K);
    const bool IsLast = FS.IsLast(K);
    if (!FS.Passes(O, P, IsLast)) return;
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
        return Visit(K + 1, GrepSubject::Successor(O, P));
      case taOpti:
        if (FS.Occurs(O, P)) Visit(K + 1, P + O.Len);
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
      while (FS.Occurs(O, Last) && !Marked(K, Last + O.Len)) {
        Last += O.Len;
        Mark(K, Last);
      }
    } else {
      while (FS.Occurs(O, Last) && !Marked(K, Last)) {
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
  GrepSubject FS;
  int64_t FStart;
  // Positions from the start to the end plus one: the width of the memory of failures.
  int64_t FSpan;
  int64_t FWork = 0;
  int64_t FWorkBudget;
  bool FRemembering = false;
  bool FSkipRuns;
  bool FCutShort = false;
  int32_t FDeepest = 0;
  std::vector<uint64_t> FMemo;
  uint64_t FScannedValid = 0;
  std::array<ScanRange, kGrepMaxTokens> FScanned;
  uint64_t FSeenDepths = 0;
  int32_t FToFind = 0;
};

}  // namespace

bool GrepSearchBacktracking(TRegExp& Table, const GrepPlan& Plan, StringView Subject, int64_t Start,
                            const GrepSearchMode& Mode, int64_t& End) {
  Matcher M(Table, Plan, Subject, Start, Mode);
  const bool Found = M.Run();
  End = M.End;
  return Found;
}

}  // namespace qbl::detail
