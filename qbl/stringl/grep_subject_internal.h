// SPDX-License-Identifier: MIT
// TGrep's token tests on one subject, shared by its searches: whether a token passes at a
// position, where its occurrences chain to, and where it can pass next.
#ifndef QBL_STRINGL_GREP_SUBJECT_INTERNAL_H
#define QBL_STRINGL_GREP_SUBJECT_INTERNAL_H

#include <algorithm>
#include <cstdint>
#include <limits>

#include "qbl/stringl/grep_internal.h"

namespace qbl::detail {

// Positions are 1-based and kept in 64 bits, so that steps past a start position near the top of
// the 32-bit range cannot overflow.
class GrepSubject {
 public:
  GrepSubject(const GrepPlan& Plan, StringView Subject, const GrepSearchMode& Mode)
      : FPlan(Plan),
        FS(Subject.data()),
        FLen(static_cast<int64_t>(Subject.size())),
        FFast(Mode.FastPaths),
        FWorkOut(Mode.Work) {}
  // Reports the work done, when asked to.
  ~GrepSubject() {
    if (FWorkOut != nullptr) *FWorkOut = FWork;
  }
  GrepSubject(const GrepSubject&) = delete;
  GrepSubject& operator=(const GrepSubject&) = delete;

  // Counts work that a search does besides the tests and scans made here.
  void AddWork(int64_t N) const { FWork += N; }

  int64_t Len() const { return FLen; }
  const GrepPlan& Plan() const { return FPlan; }
  const GrepOp& Op(int32_t K) const { return FPlan.Ops[static_cast<std::size_t>(K)]; }
  bool IsLast(int32_t K) const { return K == FPlan.Count - 1; }

  // The last start position a search tries: only Start after a leading "^"; otherwise the
  // position after the last character, where a pattern that can match empty text ends up, but
  // at least the one after Start (and none past the 32-bit range).
  int64_t LastStart(int64_t Start) const {
    if (FPlan.Ops[0].Action == taBol) return Start;
    return std::min<int64_t>(std::max(Start + 1, FLen + 1), std::numeric_limits<int32_t>::max());
  }

  static bool IsMember(const GrepOp& O, Char C) { return C <= 255 && O.Member[C] != 0; }

  // Whether the literal of O stands at P (an empty one stands everywhere).
  bool LiteralAt(const GrepOp& O, int64_t P) const {
    return O.Len == 0 || Check(FPlan.Fold ? GrepTest::kLiteralFolded : GrepTest::kLiteral, O, P);
  }

  // Whether one occurrence of the operand of O starts at Q.
  bool Occurs(const GrepOp& O, int64_t Q) const { return Check(O.Unit, O, Q); }

  // Whether token O passes its test at P; a "$" passes only as the last token.
  bool Passes(const GrepOp& O, int64_t P, bool Last) const {
    return O.Test == GrepTest::kEol ? P > FLen && Last : Check(O.Test, O, P);
  }

  // The end of the match when the last token, greedy, passed at P.
  int64_t GreedyEnd(const GrepOp& O, int64_t P) const {
    switch (O.Action) {
      case taNormal:
        return P + O.Len - 1;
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
        return ChainEnd(O, P) - 1;
      case taOpti:
        return Occurs(O, P) ? P + O.Len - 1 : P - 1;
    }
    return P - 1;
  }

  // The position after the longest chain of consecutive occurrences starting at P.
  int64_t ChainEnd(const GrepOp& O, int64_t P) const {
    switch (O.Operand) {
      case GrepOperand::kAny:
        return std::max(P, FLen + 1);
      case GrepOperand::kSet:
        if (FFast && P <= FLen) {
          const Char* Out = O.ScanOut(O, FS, FS + FLen, FS + (P - 1), FS + FLen);
          const int64_t After = Out != nullptr ? Out - FS + 1 : FLen + 1;
          FWork += After - P;
          return After;
        }
        while (P <= FLen && IsMember(O, FS[P - 1])) ++P;
        return P;
      default:
        while (Occurs(O, P)) P += O.Len;
        return P;
    }
  }

  // The candidate position of the next token when O, which has one, passed at P.
  static int64_t Successor(const GrepOp& O, int64_t P) { return O.Action == taBol ? 1 : P + O.Len; }

  // Whether NextPass can skip positions for O: it has characters to look for.
  static bool Scannable(const GrepOp& O) {
    switch (O.Action) {
      case taNormal:
        return O.Len > 0;
      case taSet:
      case taEol:
        return true;
      case taMult1:
        return O.Operand != GrepOperand::kAny;
      default:
        return false;
    }
  }

  // The first position from P on at which token O can pass its test. Positions where it is sure
  // to fail are skipped (a failed test has no effect); P itself when O has nothing to look for or
  // P is past the end, FLen + 1 when no position is left.
  [[gnu::always_inline]] int64_t NextPass(const GrepOp& O, int64_t P) const {
    if (P > FLen || !Scannable(O)) return P;
    if (O.Action == taEol) return FLen + 1;
    const int64_t Last = FLen - O.Len + 1;  // the last position where an occurrence fits
    if (!FFast) {
      while (P <= Last && !Occurs(O, P)) ++P;
      return P <= Last ? P : FLen + 1;
    }
    const Char* B = FS + (P - 1);
    const Char* E = FS + Last;
    while (B < E) {
      const Char* Hit = O.ScanFirst(O, FS, FS + FLen, B, E);
      FWork += (Hit != nullptr ? Hit : E) - B;
      if (Hit == nullptr) break;
      if (O.Operand == GrepOperand::kSet || O.Len <= 2 || LiteralAt(O, Hit - FS + 1)) {
        return Hit - FS + 1;
      }
      B = Hit + 1;
    }
    return FLen + 1;
  }

  // The last position from From down to To (To <= From, To >= 1) at which a set or a non-empty
  // literal O can pass its test; 0 when there is none.
  int64_t PrevPass(const GrepOp& O, int64_t From, int64_t To) const {
    From = std::min(From, FLen - O.Len + 1);
    const Char* B = FS + (To - 1);
    const Char* E = FS + From;
    while (B < E) {
      const Char* Hit = O.ScanLast(O, FS, FS + FLen, B, E);
      FWork += E - (Hit != nullptr ? Hit : B);
      if (Hit == nullptr) break;
      if (O.Operand == GrepOperand::kSet || O.Len <= 2 || LiteralAt(O, Hit - FS + 1)) {
        return Hit - FS + 1;
      }
      E = Hit;
    }
    return 0;
  }

 private:
  // The test T of token O at P ("$" passes past the end).
  bool Check(GrepTest T, const GrepOp& O, int64_t P) const {
    ++FWork;
    switch (T) {
      case GrepTest::kAlways:
        return true;
      case GrepTest::kAny:
        return P <= FLen;
      case GrepTest::kSet:
        return P <= FLen && IsMember(O, FS[P - 1]);
      case GrepTest::kChar:
        return P <= FLen && FS[P - 1] == O.Lit[0];
      case GrepTest::kCharFolded:
        // The literal is a lower-case letter: only it and its upper-case form fold to it.
        return P <= FLen && (FS[P - 1] | 0x20) == O.Lit[0];
      case GrepTest::kLiteral:
      case GrepTest::kLiteralFolded:
        return GrepLiteralStands(O.Lit, O.Len, FS, FLen, P, T == GrepTest::kLiteralFolded);
      case GrepTest::kBol:
        return P == 1;
      case GrepTest::kEol:
        return P > FLen;
    }
    return false;
  }

  const GrepPlan& FPlan;
  const Char* FS;
  int64_t FLen;
  bool FFast;
  int64_t* FWorkOut;
  mutable int64_t FWork = 0;
};

}  // namespace qbl::detail

#endif  // QBL_STRINGL_GREP_SUBJECT_INTERNAL_H
