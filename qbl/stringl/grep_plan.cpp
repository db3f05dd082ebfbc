// SPDX-License-Identifier: MIT
// TGrep's match plan: the compiled token table turned into what the search tests fastest.
#include "qbl/stringl/grep_internal.h"

namespace qbl::detail {

// Ranges are kept in the order added. A fifth range turns the set into kTooMany for good, and
// later adds are ignored.
void GrepCodes::Add(Char L, Char H) noexcept {
  if (Count == kTooMany) return;
  if (Count == kMaxRanges) {
    Count = kTooMany;
    return;
  }
  Lo[static_cast<std::size_t>(Count)] = L;
  Hi[static_cast<std::size_t>(Count)] = H;
  Single = Single && L == H;
  ++Count;
}

namespace {

// The codes of the subject characters that meet the literal character C.
GrepCodes LiteralCodes(Char C, bool Fold) {
  GrepCodes R;
  if (Fold && C >= u'A' && C <= u'Z') return R;  // a folded subject has no upper-case letters
  R.Add(C, C);
  // A lower-case letter meets both of its cases in the subject: 'q' gives the ranges q..q and
  // Q..Q, so Count is 2.
  if (Fold && C >= u'a' && C <= u'z') R.Add(C - (u'a' - u'A'), C - (u'a' - u'A'));
  return R;
}

// Lit points into the token's Params past its first slot, so the plan holds only while that table
// does.
void PrepareLiteral(GrepOp& Op, const TGrepToken& T, int32_t N, bool Fold) {
  Op.Operand = GrepOperand::kLiteral;
  Op.Len = N;
  Op.Lit = T.Params.data() + 1;
  if (N == 0) {
    Op.Unit = GrepTest::kAlways;
  } else if (N > 1) {
    Op.Unit = Fold ? GrepTest::kLiteralFolded : GrepTest::kLiteral;
  } else if (Fold && Op.Lit[0] >= u'A' && Op.Lit[0] <= u'Z') {
    // The subject is folded before the compare, so an upper-case literal letter is never equalled.
    Op.Unit = GrepTest::kLiteralFolded;  // never passes
  } else {
    Op.Unit =
        Fold && Op.Lit[0] >= u'a' && Op.Lit[0] <= u'z' ? GrepTest::kCharFolded : GrepTest::kChar;
  }
  // An empty literal gets no codes and no scans: its ScanFirst and ScanLast stay nullptr.
  if (N > 0) Op.First = LiteralCodes(Op.Lit[0], Fold);
  if (N > 1) Op.Final = LiteralCodes(Op.Lit[N - 1], Fold);
  if (N > 0) ChooseGrepScans(Op);
}

// The set of the token's Params as a table and, when it has few enough, as ranges of codes.
void PrepareSet(GrepOp& Op, const TGrepToken& T, bool Fold) {
  Op.Operand = GrepOperand::kSet;
  Op.Unit = GrepTest::kSet;
  Op.Len = 1;
  // Under Fold a code is a member when its folded form is marked: 'B' is a member when Params['b']
  // is '*'.
  for (Char C = 0; C < 256; ++C) Op.Member[C] = T.Params[Fold ? GrepFold(C) : C] == u'*';
  // Each run of consecutive members becomes one range. The digits plus a to f give two ranges with
  // Single false, and more than four runs give kTooMany.
  for (Char C = 0; C < 256; ++C) {
    if (Op.Member[C] == 0) continue;
    Char H = C;
    while (H < 255 && Op.Member[H + 1] != 0) ++H;
    Op.First.Add(C, H);
    C = H;
  }
  ChooseGrepScans(Op);
}

}  // namespace

void BuildGrepPlan(GrepPlan& Plan, const TRegExp& Table, int32_t Count, bool Fold) {
  Plan.Count = Count;
  Plan.Fold = Fold;
  int32_t Inner = 0;  // multipliers before the last token
  Plan.Gap = 0;
  for (int32_t K = 0; K < Count; ++K) {
    const TGrepToken& T = Table[static_cast<std::size_t>(K)];
    GrepOp& Op = Plan.Ops[static_cast<std::size_t>(K)];
    // The op is reset so that no field of the previous plan's token lingers.
    Op = GrepOp{};
    Op.Action = T.Action;
    switch (T.Action) {
      case taNormal:
        PrepareLiteral(Op, T, T.NumChars, Fold);
        break;
      case taSet:
        PrepareSet(Op, T, Fold);
        break;
      case taAnyByte:
        Op.Operand = GrepOperand::kAny;
        Op.Unit = GrepTest::kAny;
        Op.Len = 1;
        break;
      case taEol:
        Op.Unit = GrepTest::kEol;
        break;
      case taBol:
        Op.Unit = GrepTest::kBol;
        break;
      case taMult0:
      case taMult1:
      case taOpti:
        // A multiplier as the last token does not count, and Gap keeps the index of the last inner
        // one.
        if (K < Count - 1) {
          ++Inner;
          Plan.Gap = K;
        }
        if (T.NumChars > 0) {
          PrepareLiteral(Op, T, T.NumChars, Fold);
        } else if (T.NumChars < 0) {
          PrepareSet(Op, T, Fold);
        } else {
          Op.Operand = GrepOperand::kAny;
          Op.Unit = GrepTest::kAny;
          Op.Len = 1;
        }
        break;
    }
    // "+" keeps the operand's test because it needs one occurrence, while "*" and "?" may take
    // none.
    const bool PassesAnywhere = T.Action == taMult0 || T.Action == taOpti;
    Op.Test = PassesAnywhere ? GrepTest::kAlways : Op.Unit;
  }
  const GrepOp& G = Plan.Ops[static_cast<std::size_t>(Plan.Gap)];
  // «a.*b» has one inner "*" of any character at index 1 and becomes kGap, while «a.?b» or «a+b»
  // fall to kGeneral.
  if (Inner == 0) {
    Plan.Shape = GrepShape::kStraight;
  } else if (Inner == 1 && G.Operand == GrepOperand::kAny && G.Action != taOpti) {
    Plan.Shape = GrepShape::kGap;
  } else {
    Plan.Shape = GrepShape::kGeneral;
  }
  Plan.AnchoredLiteral = Plan.Shape == GrepShape::kStraight && Count >= 2 &&
                         Plan.Ops[0].Action == taBol && Plan.Ops[1].Action == taNormal &&
                         Plan.Ops[1].Len > 0;
}

}  // namespace qbl::detail
