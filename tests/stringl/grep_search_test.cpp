// SPDX-License-Identifier: MIT
// Tests of TGrep's searches: the fast paths against the plain search and a plain reference, the
// ValidFrom of every token, case folding without a copy, and work linear in the subject length.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qbl/stringl/grep_internal.h"
#include "qbl/stringl/stringl.h"
#include "support/grep_reference.h"

namespace qbl {
namespace {

using test::GrepOutcome;
using test::GrepReference;
using test::ObserveGrep;

// A matcher with a pattern, its options and the history of one earlier search, so that ValidFrom
// and the match positions start from something.
struct Prepared {
  TGrep Grep;
  int32_t Pos = 0;
  Prepared(const String& Pattern, bool Fold, int32_t Start, const String& Earlier) {
    Grep.SetStopOnError(false);
    Grep.SetIgnoreCase(Fold);
    Grep.SetRegExp(Pattern);
    Grep.SetSearchStartPos(Start);
    Grep.MatchString(Earlier, Pos);
  }
};

// The outcome of one search in Mode, from a fresh matcher prepared alike.
GrepOutcome SearchIn(const String& Pattern, bool Fold, int32_t Start, const String& Subject,
                     const detail::GrepSearchMode& Mode) {
  Prepared P(Pattern, Fold, Start, u"ab Ab");
  const bool Found = detail::GrepSearch(P.Grep, Subject, P.Pos, Mode);
  return ObserveGrep(P.Grep, Found, P.Pos);
}

std::string Describe(const GrepOutcome& O) {
  std::string S = O.Found ? "found" : "not found";
  S += " pos " + std::to_string(O.MatchPos) + " start " + std::to_string(O.MatchStartPos) +
       " end " + std::to_string(O.MatchEndPos) + " validfrom";
  for (const int32_t V : O.ValidFrom) S += " " + std::to_string(V);
  return S;
}

// Random patterns over a small alphabet, with every construct of the dialect, and subjects that
// they often match; half of the patterns have the shape «head .* tail».
class Random {
 public:
  explicit Random(uint32_t Seed) : FRng(Seed) {}

  String Pattern() {
    static const char* const kAtoms[] = {"a",    "b",   ".",     "[ab]",   "[^a]",  "(ab)",
                                         "(ba)", "ab",  "()",    "A",      "[A-B]", "\\#41",
                                         "x",    "\\.", "[a-z]", "[^b-x]", "(aab)"};
    static const char* const kMultipliers[] = {"", "", "*", "+", "?"};
    static const char* const kGaps[] = {".*", ".+", "()*"};
    std::string P = Pick(4) == 0 ? "^" : "";
    const int Count = 1 + Pick(6);
    const bool Gap = Pick(2) == 0;
    const int GapAt = Pick(Count);
    for (int I = 0; I < Count; ++I) {
      if (Gap && I == GapAt) {
        P += kGaps[Pick(3)];
        continue;
      }
      P += kAtoms[Pick(Pick(8) == 0 ? 17 : 9)];
      if (!Gap || I == Count - 1) P += kMultipliers[Pick(5)];
    }
    if (Pick(4) == 0) P += "$";
    return FromUtf8(P);
  }

  String Subject(int MaxLength) {
    static const char16_t kChars[] = {u'a', u'a', u'a', u'a', u'b',      u'b',     u'b',
                                      u'A', u'B', u'x', u'.', u'\u0161', u'\u0100'};
    String S(static_cast<std::size_t>(Pick(MaxLength + 1)), u'a');
    for (Char& C : S) C = kChars[Pick(static_cast<int>(std::size(kChars)))];
    return S;
  }

  int Pick(int N) { return static_cast<int>(FRng() % static_cast<uint32_t>(N)); }

 private:
  std::mt19937 FRng;
};

// MatchString must leave exactly what the plain search leaves (no vector scans, no searches of
// their own for simple shapes, failures remembered from the start or never) and what the plain
// reference leaves where it finishes: result, positions and the ValidFrom of every token.
TEST(GrepSearch, FastPathsAgreeWithThePlainSearchAndTheReference) {
  Random R(2024);
  detail::GrepSearchMode Modes[3];
  Modes[0].FastPaths = false;
  Modes[1].FastPaths = false;
  Modes[1].MemoryAfter = 0;
  Modes[2].MemoryAfter = 0;
  int Compared = 0;
  for (int Round = 0; Round < 20000; ++Round) {
    const String Pattern = R.Pattern();
    const bool Fold = R.Pick(3) == 0;
    const int32_t Start = R.Pick(10) == 0 ? 40 + R.Pick(30) : 1 + R.Pick(4);
    const String Subject = R.Subject(Round % 4 == 0 ? 150 : 60);
    SCOPED_TRACE(ToUtf8(Pattern) + " in " + ToUtf8(Subject) + (Fold ? " folded" : "") + " from " +
                 std::to_string(Start));
    const GrepOutcome Fast = SearchIn(Pattern, Fold, Start, Subject, detail::GrepSearchMode{});
    for (const detail::GrepSearchMode& Mode : Modes) {
      ASSERT_EQ(Describe(SearchIn(Pattern, Fold, Start, Subject, Mode)), Describe(Fast));
    }
    Prepared Ref(Pattern, Fold, Start, u"ab Ab");
    const auto Want = GrepReference::Run(Ref.Grep, Subject, Ref.Pos, 100000);
    if (!Want) continue;
    ASSERT_EQ(Describe(*Want), Describe(Fast));
    ++Compared;
  }
  EXPECT_GT(Compared, 15000);
}

// A search that need not leave the state of a failed search skips starts inside a run of a
// leading "+" or "*": it must find what MatchString finds, and leave the same positions and
// ValidFrom when it finds it.
TEST(GrepSearch, SkippingStartsFindsWhatMatchStringFinds) {
  Random R(77);
  detail::GrepSearchMode Skipping;
  Skipping.KeepFailureState = false;
  int Found = 0;
  for (int Round = 0; Round < 20000; ++Round) {
    const String Pattern = (R.Pick(2) == 0 ? u"[ab]+" : u"a*") + R.Pattern();
    const bool Fold = R.Pick(3) == 0;
    const int32_t Start = 1 + R.Pick(4);
    const String Subject = R.Subject(Round % 4 == 0 ? 150 : 60);
    SCOPED_TRACE(ToUtf8(Pattern) + " in " + ToUtf8(Subject) + (Fold ? " folded" : "") + " from " +
                 std::to_string(Start));
    const GrepOutcome Want = SearchIn(Pattern, Fold, Start, Subject, detail::GrepSearchMode{});
    const GrepOutcome Got = SearchIn(Pattern, Fold, Start, Subject, Skipping);
    ASSERT_EQ(Got.Found, Want.Found);
    if (Want.Found) {
      ASSERT_EQ(Describe(Got), Describe(Want));
      ++Found;
    }
  }
  EXPECT_GT(Found, 5000);
}

// Long subjects make the search remember failures and skip paths known to fail; the tokens'
// ValidFrom must still be where a search without that memory would leave them.
TEST(GrepSearch, ValidFromAfterRememberedFailures) {
  const char16_t* const kPatterns[] = {u"a*(ab)*[ab]*[^a](ab)$",
                                       u"a+(ab)?[^a]+[ab]*a*ab$",
                                       u"(ba)?.+.ab(ab)+",
                                       u"(ba)*[ab]*[ab][ab]?(ba)()$",
                                       u"a*a*a*b",
                                       u"(aa)*a*[ab]b",
                                       u".*a.*a.*b$"};
  Random R(7);
  int Compared = 0;
  for (const char16_t* Pattern : kPatterns) {
    for (int I = 0; I < 30; ++I) {
      String Subject(static_cast<std::size_t>(50 + R.Pick(50)), u'a');
      for (Char& C : Subject) C = R.Pick(5) == 0 ? u'b' : u'a';
      SCOPED_TRACE(ToUtf8(Pattern) + std::string(" in ") + ToUtf8(Subject));
      Prepared Ref(Pattern, false, 1, u"ab Ab");
      const auto Want = GrepReference::Run(Ref.Grep, Subject, Ref.Pos, 5000000);
      if (!Want) continue;
      EXPECT_EQ(Describe(SearchIn(Pattern, false, 1, Subject, detail::GrepSearchMode{})),
                Describe(*Want));
      ++Compared;
    }
  }
  EXPECT_GT(Compared, 150);
}

// Patterns that take a plain backtracking search quadratic or exponential time, on long
// subjects: the results, and where the tokens last passed.
TEST(GrepSearch, HostilePatternsOnLongSubjects) {
  const String Run(200000, u'a');
  int32_t Pos = 0;

  Prepared Any(u".*b", false, 1, u"");
  EXPECT_FALSE(Any.Grep.MatchString(Run, Pos));
  EXPECT_EQ(Pos, 200001);  // "*" passes everywhere, also after the last character
  EXPECT_EQ(Any.Grep.GetRegExpToken(2).ValidFrom, 0);

  Prepared Ten(u".*.*.*.*.*.*.*.*.*.*b", false, 1, u"");
  EXPECT_FALSE(Ten.Grep.MatchString(Run, Pos));
  for (int32_t K = 1; K <= 10; ++K) EXPECT_EQ(Ten.Grep.GetRegExpToken(K).ValidFrom, 200001);
  ASSERT_TRUE(Ten.Grep.MatchString(Run + u"b", Pos));
  EXPECT_EQ(Pos, 1);
  EXPECT_EQ(Ten.Grep.MatchEndPos(), 200001);

  Prepared Head(u"a.*b", false, 1, u"");
  EXPECT_FALSE(Head.Grep.MatchString(Run, Pos));
  EXPECT_EQ(Pos, 200000);  // the last "a"
  EXPECT_EQ(Head.Grep.GetRegExpToken(2).ValidFrom, 200001);

  Prepared Stars(u"a*a*a*a*a*a*a*a*a*a*b", false, 1, u"");
  EXPECT_FALSE(Stars.Grep.MatchString(Run, Pos));
  EXPECT_EQ(Pos, 200001);
}

// Walking all matches of "a" under IgnoreCase in a long run of "A": each search folds only what
// it looks at.
TEST(GrepSearch, EveryMatchUnderIgnoreCase) {
  const String Run(100000, u'A');
  Prepared G(u"a", true, 1, u"");
  int32_t Pos = 0;
  int64_t Count = 0;
  G.Grep.SetSearchStartPos(1);
  while (G.Grep.MatchString(Run, Pos) && Pos >= G.Grep.SearchStartPos()) {
    ASSERT_EQ(Pos, Count + 1);
    ++Count;
    G.Grep.SetSearchStartPos(G.Grep.MatchEndPos() + 1);
  }
  EXPECT_EQ(Count, 100000);
}

// The work of one search (token tests and characters scanned) grows with the length of the
// subject, not with its square, for patterns that make plain backtracking slow.
TEST(GrepSearch, WorkIsLinearInTheSubjectLength) {
  const struct {
    const char16_t* Pattern;
    const char16_t* Unit;
  } kCases[] = {
      {u".*b", u"a"},
      {u".*.*.*.*.*.*.*.*.*.*b", u"a"},
      {u"a*a*a*a*a*a*a*a*a*a*b", u"a"},
      {u"a.*b", u"a"},
      {u"a+$", u"ab"},
      {u"(ab)*.*.*.*.*.*.*x", u"b"},
      {u"[ab]*[ab]*c", u"a"},
      {u"a.*b.*c", u"ab"},
      {u".*a.*a.*b$", u"aab"},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(ToUtf8(C.Pattern));
    int64_t Work[2] = {0, 0};
    for (int I = 0; I < 2; ++I) {
      String Subject;
      while (Subject.size() < (I == 0 ? 10000u : 40000u)) Subject += C.Unit;
      Prepared G(C.Pattern, false, 1, u"");
      detail::GrepSearchMode Mode;
      Mode.Work = &Work[I];
      detail::GrepSearch(G.Grep, Subject, G.Pos, Mode);
    }
    EXPECT_GT(Work[0], 0);
    EXPECT_LE(Work[1], 5 * Work[0]);  // four times the length
  }
}

}  // namespace
}  // namespace qbl
