// SPDX-License-Identifier: MIT
// TGrep::MatchString: the patterns that match at once, and the choice of search by the shape of
// the pattern.
#include <algorithm>

#include "qbl/stringl/grep.h"
#include "qbl/stringl/grep_internal.h"
#include "qbl/stringl/grep_literal_internal.h"

namespace qbl {

// Runs the search in the default mode, with fast paths on and the failure state kept as a search
// of every start leaves it.
bool TGrep::MatchString(const String& Instring, int32_t& MatchPos) {
  return detail::GrepSearch(*this, Instring, MatchPos, detail::GrepSearchMode{});
}

// This is the same search with KeepFailureState off, so a failed search may skip starts and leaves
// MatchPos unspecified.
bool detail::GrepFindMatch(TGrep& G, const String& Subject, int32_t& MatchPos) {
  GrepSearchMode Mode;
  Mode.KeepFailureState = false;
  return GrepSearch(G, Subject, MatchPos, Mode);
}

bool detail::GrepSearch(TGrep& G, const String& Instring, int32_t& MatchPos,
                        const GrepSearchMode& Mode) {
  // A start of 0 or below is taken as 1.
  const int64_t Start = std::max(G.FSearchStartPos, int32_t{1});
  const auto Len = static_cast<int64_t>(Instring.size());
  TGrepToken& First = G.FRegExpTable[0];

  // A lone "*" matches the whole subject from position 1. Only a non-empty subject shorter than
  // Start fails, so an empty subject matches from any start.
  if (G.FNrOfTokens == 1 && First.Action == taMult0) {
    if (Len > 0 && Len < Start) return false;
    MatchPos = G.FMatchStartPos = First.ValidFrom = 1;
    G.FMatchEndPos = static_cast<int32_t>(Len);
    return true;
  }
  // An empty pattern matches the empty string at Start: from 3 it gives MatchPos 3 and end 2.
  if (G.FNrOfTokens == 0) {
    MatchPos = G.FMatchStartPos = First.ValidFrom = static_cast<int32_t>(Start);
    G.FMatchEndPos = static_cast<int32_t>(Start - 1);
    return true;
  }

  int64_t End = 0;
  bool Found = false;
  const GrepPlan& Plan = *G.FPlan;
  if (Plan.AnchoredLiteral && Mode.FastPaths && Mode.Work == nullptr && Start == 1) {
    // "^" passes at the first position; the search would stop at once on the literal after it.
    const GrepOp& Lit = Plan.Ops[1];
    if (!GrepLiteralStands(Lit.Lit, Lit.Len, Instring.data(), Len, 1, Plan.Fold)) {
      MatchPos = G.FMatchStartPos = First.ValidFrom = 1;
      return false;
    }
  }
  // Without FastPaths every shape goes through the backtracking search.
  switch (Mode.FastPaths ? Plan.Shape : GrepShape::kGeneral) {
    case GrepShape::kStraight:
      Found = GrepSearchStraight(G.FRegExpTable, Plan, Instring, Start, Mode, End);
      break;
    case GrepShape::kGap:
      Found = GrepSearchGap(G.FRegExpTable, Plan, Instring, Start, Mode, End);
      break;
    case GrepShape::kGeneral:
      Found = GrepSearchBacktracking(G.FRegExpTable, Plan, Instring, Start, Mode, End);
      break;
  }
  // The match start is the first token's ValidFrom, copied even after a failure; the end position
  // changes only on success.
  MatchPos = G.FMatchStartPos = First.ValidFrom;
  if (Found) G.FMatchEndPos = static_cast<int32_t>(End);
  return Found;
}

}  // namespace qbl
