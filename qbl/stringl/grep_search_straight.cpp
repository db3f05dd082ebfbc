// SPDX-License-Identifier: MIT
// TGrep's searches without backtracking: patterns with no multiplier before the last token, and
// patterns whose only such multiplier repeats any character (a straight head, a gap, a straight
// tail).
#include "qbl/stringl/grep_subject_internal.h"

namespace qbl::detail {
namespace {

// Walks tokens K, K + 1, ... from P while each passes its test, recording ValidFrom; true when
// the last token passed (End is then the end of the match). Every token before the last must
// have a single successor. Token K is known to pass when Passed is true.
[[gnu::always_inline]] inline bool Walk(const GrepSubject& S, TRegExp& Table, int32_t K, int64_t P,
                                        int64_t& End, bool Passed = false) {
  for (;; ++K) {
    const GrepOp& O = S.Op(K);
    const bool Last = S.IsLast(K);
    if (!Passed && !S.Passes(O, P, Last)) return false;
    Passed = false;
    Table[static_cast<std::size_t>(K)].ValidFrom = static_cast<int32_t>(P);
    if (Last) {
      End = S.GreedyEnd(O, P);
      return true;
    }
    P = GrepSubject::Successor(O, P);
  }
}

// Walks the head, tokens 0 to Gap - 1, from P, recording ValidFrom; the position after it, or 0
// when a token fails. Token 0 is known to pass when Passed is true.
[[gnu::always_inline]] inline int64_t WalkHead(const GrepSubject& S, TRegExp& Table, int32_t Gap,
                                               int64_t P, bool Passed) {
  for (int32_t K = 0; K < Gap; ++K) {
    const GrepOp& O = S.Op(K);
    if (!Passed && !S.Passes(O, P, false)) return 0;
    Passed = false;
    Table[static_cast<std::size_t>(K)].ValidFrom = static_cast<int32_t>(P);
    P = GrepSubject::Successor(O, P);
  }
  return P;
}

// After the tail failed at every candidate of start Q, the later starts up to Last (which stand
// no further than the end of the subject plus one) only walk their head and record the gap's
// ValidFrom. The last start to reach a token has the last word, so the starts are walked from
// Last down until every token of the head and the gap has been reached.
void WalkLaterHeads(const GrepSubject& S, TRegExp& Table, int32_t Gap, int64_t Q, int64_t Last) {
  const GrepOp& First = S.Op(0);
  const bool Skip = GrepSubject::Scannable(First);
  uint64_t Missing = (uint64_t{1} << (Gap + 1)) - 1;
  for (int64_t R = Last; R > Q && Missing != 0; --R) {
    if (Skip) {
      R = S.PrevPass(First, R, Q + 1);
      if (R == 0) return;
    }
    int64_t P = R;
    for (int32_t K = 0; K <= Gap && Missing != 0; ++K) {
      const GrepOp& O = S.Op(K);
      if (!S.Passes(O, P, false)) break;
      const auto Bit = uint64_t{1} << K;
      if ((Missing & Bit) != 0) {
        Table[static_cast<std::size_t>(K)].ValidFrom = static_cast<int32_t>(P);
        Missing &= ~Bit;
      }
      P = GrepSubject::Successor(O, P);
    }
  }
}

}  // namespace

bool GrepSearchStraight(TRegExp& Table, const GrepPlan& Plan, StringView Subject, int64_t Start,
                        const GrepSearchMode& Mode, int64_t& End) {
  const GrepSubject S(Plan, Subject, Mode);
  const GrepOp& First = S.Op(0);
  if (First.Action == taBol) {
    // The one start, where "^" passes only at the first position.
    return Start == 1 && Walk(S, Table, 0, 1, End, true);
  }
  const bool Skip = GrepSubject::Scannable(First);
  const int64_t Last = S.LastStart(Start);
  for (int64_t Q = Start;; ++Q) {
    if (Skip) {
      // A token that has characters to look for passes nowhere past the end.
      Q = S.NextPass(First, Q);
      if (Q > S.Len()) return false;
    }
    if (Q > Last) return false;
    if (Walk(S, Table, 0, Q, End, Skip)) return true;
  }
}

// Every start whose head passes puts the gap at the position after the head, and the gap's
// candidates for the tail run from there (one further for "+") to the end of the subject plus
// one. The head has a fixed length, so a later start's candidates are a part of an earlier
// start's (until the gap stands past the end): once the tail has failed at all candidates of one
// start, it fails at those of every later start. Trying them again would only set the ValidFrom
// of the tail's tokens to the values they already have (each is set last by the furthest
// candidate at which it passes).
bool GrepSearchGap(TRegExp& Table, const GrepPlan& Plan, StringView Subject, int64_t Start,
                   const GrepSearchMode& Mode, int64_t& End) {
  const GrepSubject S(Plan, Subject, Mode);
  const int32_t G = Plan.Gap;
  const GrepOp& Gap = S.Op(G);
  const GrepOp& First = S.Op(0);
  const GrepOp& Tail = S.Op(G + 1);
  const bool Skip = GrepSubject::Scannable(First);
  const int64_t Last = S.LastStart(Start);
  bool TailFailed = false;
  for (int64_t Q = Start;; ++Q) {
    if (Skip) {
      Q = S.NextPass(First, Q);
      if (Q > S.Len()) return false;
    }
    if (Q > Last) return false;
    const int64_t P = WalkHead(S, Table, G, Q, Skip);
    if (P == 0 || !S.Passes(Gap, P, false)) continue;
    Table[static_cast<std::size_t>(G)].ValidFrom = static_cast<int32_t>(P);
    // Past the end of the subject the gap has the one candidate where it stands.
    if (TailFailed && P <= S.Len() + 1) continue;
    for (int64_t C = Gap.Action == taMult1 ? P + 1 : P;; ++C) {
      C = S.NextPass(Tail, C);
      if (Walk(S, Table, G + 1, C, End)) return true;
      if (C > S.Len()) break;
    }
    TailFailed = true;
    if (Last <= S.Len() + 1) {
      WalkLaterHeads(S, Table, G, Q, Last);
      return false;
    }
  }
}

}  // namespace qbl::detail
