// TGrep::MatchString: the patterns that match at once, and the choice of search by the shape of
// the pattern.
#include <algorithm>

#include "qbl/stringl/grep_internal.h"
#include "qbl/stringl/stringl.h"

namespace qbl {

bool detail::GrepTestAccess::Match(TGrep& G, const String& Instring, int32_t& MatchPos,
                                   const GrepSearchMode& Mode) {
  return G.Search(Instring, MatchPos, Mode);
}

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

  int64_t End = 0;
  bool Found = false;
  const detail::GrepPlan& Plan = *FPlan;
  switch (Mode.FastPaths ? Plan.Shape : detail::GrepShape::kGeneral) {
    case detail::GrepShape::kStraight:
      Found = detail::GrepSearchStraight(FRegExpTable, Plan, Instring, Start, Mode, End);
      break;
    case detail::GrepShape::kGap:
      Found = detail::GrepSearchGap(FRegExpTable, Plan, Instring, Start, Mode, End);
      break;
    case detail::GrepShape::kGeneral:
      Found = detail::GrepSearchBacktracking(FRegExpTable, Plan, Instring, Start, Mode, End);
      break;
  }
  MatchPos = FMatchStartPos = First.ValidFrom;
  if (Found) FMatchEndPos = static_cast<int32_t>(End);
  return Found;
}

}  // namespace qbl
