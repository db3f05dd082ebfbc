// SPDX-License-Identifier: MIT
// A plain reference for TGrep's search, shared by the tests and the differential fuzz target.
//
// It follows the documented rules word for word: the subject is folded up front, every start
// position is tried in turn, and matching token k at p is a recursion that tries every candidate
// position of the next token in order, skipping and remembering nothing. It is exponential on
// some patterns, so it counts its steps and gives up past a limit.
#ifndef QBL_TESTS_SUPPORT_GREP_REFERENCE_H
#define QBL_TESTS_SUPPORT_GREP_REFERENCE_H

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "qbl/stringl/stringl.h"

namespace qbl::test {

// What a search leaves behind: its result, the MatchPos argument, the component's match
// positions and the ValidFrom of every token (of entry 1 when there are no tokens).
struct GrepOutcome {
  bool Found = false;
  int32_t MatchPos = 0;
  int32_t MatchStartPos = 0;
  int32_t MatchEndPos = 0;
  std::vector<int32_t> ValidFrom;

  bool operator==(const GrepOutcome&) const = default;
};

// The outcome as G shows it after its own MatchString returned Found and set MatchPos.
inline GrepOutcome ObserveGrep(const TGrep& G, bool Found, int32_t MatchPos) {
  GrepOutcome R{Found, MatchPos, G.MatchStartPos(), G.MatchEndPos(), {}};
  for (int32_t K = 1; K <= std::max(G.NrOfRegExpTokens(), 1); ++K) {
    R.ValidFrom.push_back(G.GetRegExpToken(K).ValidFrom);
  }
  return R;
}

class GrepReference {
 public:
  // The search that G.MatchString(Subject, MatchPos) would make with G as it stands now; G is
  // not changed. Empty when it would take more than MaxSteps token tests.
  static std::optional<GrepOutcome> Run(const TGrep& G, const String& Subject, int32_t MatchPos,
                                        int64_t MaxSteps) {
    GrepReference R(G, Subject, MaxSteps);
    R.FOut.MatchPos = MatchPos;
    R.Search(G.SearchStartPos() < 1 ? 1 : G.SearchStartPos());
    if (R.FSteps > MaxSteps) return std::nullopt;
    return R.FOut;
  }

 private:
  GrepReference(const TGrep& G, const String& Subject, int64_t MaxSteps)
      : FCount(G.NrOfRegExpTokens()), FMaxSteps(MaxSteps) {
    for (int32_t K = 1; K <= std::max(FCount, 1); ++K) FTokens.push_back(G.GetRegExpToken(K));
    FS = G.IgnoreCase() ? AsciiLowerCase(Subject) : Subject;
    FLen = static_cast<int64_t>(FS.size());
    FOut.MatchStartPos = G.MatchStartPos();
    FOut.MatchEndPos = G.MatchEndPos();
  }

  void Search(int64_t Start) {
    if (FCount == 1 && FTokens[0].Action == taMult0) {
      // One "x*" token takes the whole subject (the original one, case and all).
      if (FLen > 0 && FLen < Start) return Finish();
      FTokens[0].ValidFrom = 1;
      FOut.MatchPos = FOut.MatchStartPos = 1;
      FOut.MatchEndPos = static_cast<int32_t>(FLen);
      FOut.Found = true;
      return Finish();
    }
    if (FCount == 0) {
      FTokens[0].ValidFrom = static_cast<int32_t>(Start);
      FOut.MatchPos = FOut.MatchStartPos = static_cast<int32_t>(Start);
      FOut.MatchEndPos = static_cast<int32_t>(Start - 1);
      FOut.Found = true;
      return Finish();
    }
    // Start positions: SearchStartPos, then one after the other up to the position after the
    // last character (at least one more is always tried); only the first after a leading "^".
    int64_t Q = Start;
    bool Found = Match(Q, 0);
    if (!Found && FTokens[0].Action != taBol) {
      while (Q < std::numeric_limits<int32_t>::max() && FSteps <= FMaxSteps) {
        ++Q;
        Found = Match(Q, 0);
        if (Found || Q > FLen) break;
      }
    }
    FOut.Found = Found;
    FOut.MatchPos = FOut.MatchStartPos = FTokens[0].ValidFrom;
    if (Found) FOut.MatchEndPos = static_cast<int32_t>(FEnd);
    Finish();
  }

  void Finish() {
    for (const TGrepToken& T : FTokens) FOut.ValidFrom.push_back(T.ValidFrom);
  }

  Char At(int64_t P) const { return FS[static_cast<std::size_t>(P - 1)]; }

  static bool Member(const TGrepToken& T, Char C) { return C <= 255 && T.Params[C] == u'*'; }

  bool LiteralAt(const TGrepToken& T, int64_t P, int32_t N) const {
    if (P + N - 1 > FLen) return false;
    for (int32_t I = 0; I < N; ++I) {
      if (At(P + I) != T.Params[static_cast<std::size_t>(I + 1)]) return false;
    }
    return true;
  }

  static int32_t Step(const TGrepToken& T) { return T.NumChars > 0 ? T.NumChars : 1; }

  // Whether one occurrence of a multiplier's operand starts at Q.
  bool Occurs(const TGrepToken& T, int64_t Q) const {
    if (T.NumChars > 0) return LiteralAt(T, Q, T.NumChars);
    if (Q > FLen) return false;
    return T.NumChars == 0 || Member(T, At(Q));
  }

  bool Passes(int32_t K, int64_t P) const {
    const TGrepToken& T = FTokens[static_cast<std::size_t>(K)];
    switch (T.Action) {
      case taNormal:
        return T.NumChars == 0 || LiteralAt(T, P, T.NumChars);
      case taAnyByte:
        return P <= FLen;
      case taEol:
        return P > FLen && K == FCount - 1;
      case taBol:
        return P == 1;
      case taSet:
        return P <= FLen && Member(T, At(P));
      case taMult0:
      case taOpti:
        return true;
      case taMult1:
        return Occurs(T, P);
    }
    return false;
  }

  // The end of the match when the last token passed at P: it takes all it can.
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
        return P - 1;  // "^" alone is an empty match
      case taMult0:
      case taMult1:
        while (Occurs(T, P)) P += Step(T);
        return P - 1;
      case taOpti:
        return Occurs(T, P) ? P + Step(T) - 1 : P - 1;
    }
    return P - 1;
  }

  // Matches token K at P and, recursively, the tokens after it: when token K passes, the next
  // token is tried at each of its candidate positions in turn.
  bool Match(int64_t P, int32_t K) {
    if (++FSteps > FMaxSteps) return false;
    if (!Passes(K, P)) return false;
    TGrepToken& T = FTokens[static_cast<std::size_t>(K)];
    T.ValidFrom = static_cast<int32_t>(P);
    if (K == FCount - 1) {
      FEnd = GreedyEnd(T, P);
      return true;
    }
    switch (T.Action) {
      case taNormal:
        return Match(P + T.NumChars, K + 1);
      case taAnyByte:
      case taSet:
        return Match(P + 1, K + 1);
      case taBol:
        return Match(1, K + 1);
      case taEol:
        return false;
      case taOpti:
        // P, then the position after an occurrence at P.
        return Match(P, K + 1) || (Occurs(T, P) && Match(P + Step(T), K + 1));
      case taMult0:
      case taMult1: {
        // "*": P; "+": the position after the occurrence at P; then, as long as an occurrence
        // starts at the last candidate, the position after it.
        int64_t Q = T.Action == taMult0 ? P : P + Step(T);
        for (;;) {
          if (Match(Q, K + 1)) return true;
          if (!Occurs(T, Q)) return false;
          Q += Step(T);
        }
      }
    }
    return false;
  }

  int32_t FCount;
  int64_t FMaxSteps;
  std::vector<TGrepToken> FTokens;
  String FS;
  int64_t FLen = 0;
  int64_t FSteps = 0;
  int64_t FEnd = 0;
  GrepOutcome FOut;
};

}  // namespace qbl::test

#endif  // QBL_TESTS_SUPPORT_GREP_REFERENCE_H
