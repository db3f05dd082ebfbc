// SPDX-License-Identifier: MIT
// Tests of the regular-expression matcher TGrep.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "qbl/stringl/stringl.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// A compiled token as text: its kind, then the literal, the set members or the operand.
std::string Describe(const TGrepToken& T) {
  // The array is indexed by T.Action, so its order must follow the action codes; an action outside
  // 0..7 would read past its end.
  static const char* const kNames[] = {"taNormal", "taAnyByte", "taEol",   "taBol",
                                       "taSet",    "taMult0",   "taMult1", "taOpti"};
  std::string S = kNames[T.Action];
  // A set token marks each member code C from 0 to 255 with '*' in Params[C], so members come out
  // in code order: the pattern "[*.$(]" describes as "$(*.".
  auto Members = [&T] {
    std::string M;
    for (int C = 0; C < 256; ++C) {
      if (T.Params[static_cast<std::size_t>(C)] == u'*') M += static_cast<char>(C);
    }
    return M;
  };
  // Literal characters sit in Params[1..NumChars], one-based; for "abc*" the first token has
  // NumChars 2 and reads "ab".
  auto Literal = [&T] {
    std::string L;
    for (int I = 1; I <= T.NumChars; ++I)
      L += static_cast<char>(T.Params[static_cast<std::size_t>(I)]);
    return L;
  };
  // For the repeat and option tokens NumChars also tells what the operand is: 0 for any character,
  // a negative count for a set held in Params, and a positive count for a literal string.
  switch (T.Action) {
    case taNormal:
      return S + " " + Literal();
    case taSet:
      return S + " " + Members();
    case taMult0:
    case taMult1:
    case taOpti:
      if (T.NumChars == 0) return S + " any";
      if (T.NumChars < 0) return S + " set " + Members();
      return S + " str " + Literal();
    default:
      return S;
  }
}

// Tokens are numbered from 1 to NrOfRegExpTokens, as GetRegExpToken expects.
std::vector<std::string> Tokens(const TGrep& G) {
  std::vector<std::string> V;
  for (int32_t K = 1; K <= G.NrOfRegExpTokens(); ++K) V.push_back(Describe(G.GetRegExpToken(K)));
  return V;
}

// A matcher that reports errors through LastError only.
struct Quiet : TGrep {
  // StopOnError is switched off before SetRegExp, so a bad pattern leaves its code in LastError
  // instead of raising, and the fold flag is set first so the one compile already uses it.
  explicit Quiet(const String& Pattern, bool Fold = false) {
    SetStopOnError(false);
    SetIgnoreCase(Fold);
    SetRegExp(Pattern);
  }
};

// Start and End are one-based and inclusive, so an empty match has End = Start - 1 ("x*" in ""
// gives 1, 0); when Found is false both are ignored.
struct MatchCase {
  const char16_t* Pattern;
  const char16_t* Subject;
  bool Found;
  int32_t Start;
  int32_t End;
};

TEST(Grep, MatchExamples) {
  const MatchCase kCases[] = {
      {u"ab*c", u"xabbbcy", true, 2, 6},
      {u"colou?r", u"color", true, 1, 5},
      {u"colou?r", u"colour", true, 1, 6},
      {u"a.*b", u"axxbyb", true, 1, 4},  // inner "*" is lazy
      {u"[a-z]+", u"123abc456", true, 4, 6},
      {u"(ab)+c", u"ababc", true, 1, 5},
      {u"a[b]*", u"abb", true, 1, 3},  // the last token is greedy
      {u"abc$", u"xabc", true, 2, 4},
      {u"abc$", u"abcx", false, 0, 0},
      {u"^abc", u"xabc", false, 0, 0},
      {u"^abc", u"abcd", true, 1, 3},
      {u"(ab)?c", u"abc", true, 1, 3},
      {u"a.", u"a", false, 0, 0},
      {u"x*", u"abc", true, 1, 3},  // one "*" token takes the whole subject
      {u"x*", u"", true, 1, 0},
      {u"a+", u"baaa", true, 2, 4},
      {u"ba?", u"bc", true, 1, 1},
      {u"b.?", u"ab", true, 2, 2},
      {u"()*b", u"xyb", true, 1, 3},  // an empty group repeats any character
      {u"(ab)*", u"x", true, 1, 1},
      {u"a(bc)", u"xabc", true, 2, 4},
      {u"[^0-9]", u"12x", true, 3, 3},
      {u"[^0-9]", u"\u00ff", true, 1, 1},
      {u"[^0-9]", u"\u0100", false, 0, 0},    // codes above 255 are never members
      {u"\u0100b", u"a\u0100b", true, 2, 3},  // but compare as literals
      {u"[\u0100a]", u"\u0100a", true, 2, 2},
      {u"a\\.b", u"axb a.b", true, 5, 7},
      {u"a\\*", u"aa*", true, 2, 3},
      {u"\\#41b", u"xAb", true, 2, 3},
      {u"a\\#2A", u"baaa", true, 1, 4},  // "\#2A" acts as "*": «a*» takes everything
      {u"\\\\#41", u"x\\#41", true, 2, 5},
      {u"[^-c]", u"bB0", true, 3, 3},      // the range starts at "A", the first remembered char
      {u"[x][^-z]", u"xyxa", true, 3, 4},  // ... or at the last one ("x")
      {u"[a-]b", u"b", true, 1, 1},
      {u"b?$", u"aaa", true, 4, 3},  // an empty match after the last character
      {u"()$", u"ab", true, 3, 2},
      {u"^", u"abc", true, 1, 0},  // "^" alone is an empty match
      {u"a$", u"", false, 0, 0},
      {u"ab)", u"xab", true, 2, 3},  // error 8, the tokens before it stay
  };
  for (const MatchCase& C : kCases) {
    SCOPED_TRACE(ToUtf8(C.Pattern) + " in " + ToUtf8(C.Subject));
    Quiet G(C.Pattern);
    // A start value that no match can produce shows that a successful search overwrites Pos.
    int32_t Pos = -7;
    ASSERT_EQ(G.MatchString(C.Subject, Pos), C.Found);
    if (C.Found) {
      EXPECT_EQ(Pos, C.Start);
      EXPECT_EQ(G.MatchStartPos(), C.Start);
      EXPECT_EQ(G.MatchEndPos(), C.End);
    }
  }
}

// Each code is checked twice, once from the compile inside SetRegExp and once from CompileRegExp
// called directly, so both routes must agree; "[^]" is valid (every code) while "[]" is error 4.
TEST(Grep, ErrorCodes) {
  const struct {
    const char16_t* Pattern;
    int32_t Code;
  } kCases[] = {
      {u"*a", 1},     {u"$a", 1},    {u"+a", 1},    {u"?a", 1},     {u"a^b", 2}, {u"(a^)", 2},
      {u"[a]^", 2},   {u"a$b", 3},   {u"a$$", 3},   {u"[]", 4},     {u"[^]", 0}, {u"[a^b]", 5},
      {u"a]", 6},     {u"[a]]", 6},  {u"[-a]", 7},  {u"[a]-", 7},   {u"a)", 8},  {u"(a))", 8},
      {u"^*", 9},     {u"a**", 9},   {u"[a]+?", 9}, {u"(ab)*+", 9}, {u".*", 0},  {u"[^^]", 5},
      {u"a[^a-]", 0}, {u"(a*b)", 0}, {u"[]]", 4},   {u"\\", 0},     {u"", 0},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(ToUtf8(C.Pattern));
    Quiet G(C.Pattern);
    EXPECT_EQ(G.LastError(), C.Code);
    // CompileRegExp is called on a matcher that already compiled the same pattern, so the code
    // must not depend on what an earlier compile left.
    EXPECT_EQ(G.CompileRegExp(C.Pattern), C.Code);
  }
}

TEST(Grep, ErrorTexts) {
  const char16_t* const kTexts[] = {
      u"no errors",
      u"reg.exp. must not start with $, *, ?, or +",
      u"circumflex not allowed here",
      u"no character allowed after end of line",
      u"empty set",
      u"circumflex has to be quoted in set",
      u"mismatch of set brackets",
      u"minus not allowed here",
      u"mismatch of group brackets",
      u"*, ?, + have to be applied to groups or sets only",
      u"reg.exp. too complex",
  };
  for (int32_t Code = 0; Code <= 10; ++Code) EXPECT_EQ(GrepErrorText(Code), kTexts[Code]);
  EXPECT_EQ(GrepErrorText(11), u"");
  EXPECT_EQ(GrepErrorText(-1), u"");
}

// Each case lists the Describe text of every compiled token in order, so a literal run merges into
// one taNormal token and a trailing repeat takes only the last character ("abc*" splits into "ab"
// and "c").
TEST(Grep, CompiledTables) {
  const struct {
    const char16_t* Pattern;
    std::vector<std::string> Tokens;
  } kCases[] = {
      {u"abc*", {"taNormal ab", "taMult0 str c"}},
      {u"(abc)*", {"taMult0 str abc"}},
      {u"(ab)(cd)", {"taNormal ab", "taNormal cd"}},
      {u"()*", {"taMult0 any"}},
      {u"a.+", {"taNormal a", "taMult1 any"}},
      {u"^[xy]?$", {"taBol", "taOpti set xy", "taEol"}},
      {u"[a-]b", {"taSet ]^_`ab"}},  // "]" ends the range; the set is still open
      {u"[c-a]", {"taSet abc"}},
      {u"[\\]\\-]", {"taSet -]"}},
      {u"[*.$(]", {"taSet $(*."}},
      {u"(a.[)", {"taNormal a.["}},
      {u"(ab", {"taNormal ab"}},  // an open group stands as a literal
      {u"[^ab", {"taSet ab"}},    // an open set is not negated
      {u"\\#41b", {"taNormal Ab"}},
      {u"\\\\#41", {"taNormal \\#41"}},
      {u"\\#2", {"taNormal \x02"}},
      {u"a\\#", {std::string("taNormal a") + '\0'}},
      {u"x\\#$f*", {"taNormal x", "taMult0 str \x0f"}},
      {u"ab\\c.d", {"taNormal abc", "taAnyByte", "taNormal d"}},
      {u"[a]b-", {"taSet a", "taNormal b-"}},
      {u"ab)", {"taNormal ab"}},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(ToUtf8(C.Pattern));
    Quiet G(C.Pattern);
    EXPECT_EQ(Tokens(G), C.Tokens);
  }
}

// The negated empty set holds all 256 codes, so its description is "taSet " followed by 256 member
// characters.
TEST(Grep, NegatedSetCoversAll256Codes) {
  Quiet G(u"[^]");
  EXPECT_EQ(Describe(G.GetRegExpToken(1)).size(), std::string("taSet ").size() + 256);
  Quiet D(u"[^0-9]");
  const TGrepToken T = D.GetRegExpToken(1);
  for (int C = 0; C < 256; ++C) {
    // Non-members are marked with a blank, members with '*'; negation flips every code from 0 to
    // 255 except '0' to '9'.
    EXPECT_EQ(T.Params[static_cast<std::size_t>(C)], C >= '0' && C <= '9' ? u' ' : u'*');
  }
}

// The table holds at most 64 tokens: a 65th token sets kGrepTooComplex and the first 64 stay
// compiled.
TEST(Grep, TooComplexIsRefusedInsideTheTable) {
  Quiet Many(String(65, u'.'));
  EXPECT_EQ(Many.LastError(), kGrepTooComplex);
  EXPECT_EQ(Many.NrOfRegExpTokens(), 64);

  // When the split of "ab*" into "a" and a repeat of "b" would need a 65th token, the 64th token
  // keeps the whole literal "ab".
  Quiet Split(String(63, u'.') + u"ab*");  // the split of "ab*" needs a 65th token
  EXPECT_EQ(Split.LastError(), kGrepTooComplex);
  EXPECT_EQ(Split.NrOfRegExpTokens(), 64);
  EXPECT_EQ(Describe(Split.GetRegExpToken(64)), "taNormal ab");

  // One literal holds at most 255 characters: 256 gives the error with 255 kept in token 1, while
  // exactly 255 compiles without error.
  Quiet Long(String(256, u'x'));
  EXPECT_EQ(Long.LastError(), kGrepTooComplex);
  EXPECT_EQ(Long.GetRegExpToken(1).NumChars, 255);
  EXPECT_EQ(Quiet(String(255, u'x')).LastError(), 0);

  // A group's literal obeys the same 255-character bound.
  Quiet Group(u"(" + String(300, u'y') + u")");
  EXPECT_EQ(Group.LastError(), kGrepTooComplex);

  // With StopOnError left at its default, the same error raises EQBLStringlError, and its message
  // names the component as set by SetName.
  TGrep G;
  G.SetName(u"G1");
  try {
    G.SetRegExp(String(65, u'.'));
    FAIL() << "no exception";
  } catch (const EQBLStringlError& E) {
    EXPECT_EQ(E.Message(), u"Component \"G1\": error in regular expression - reg.exp. too complex");
  }
}

// After the exception the pattern text, the error code and the partial table all remain, so the
// table built from "ab" still matches at position 2 of "xab".
TEST(Grep, SetRegExpRaisesAndKeepsThePartialTable) {
  TGrep G;
  G.SetName(u"Finder");
  EXPECT_TRUE(G.StopOnError());
  try {
    G.SetRegExp(u"ab)");
    FAIL() << "no exception";
  } catch (const EQBLStringlError& E) {
    EXPECT_EQ(E.Message(),
              u"Component \"Finder\": error in regular expression - mismatch of group brackets");
  }
  EXPECT_EQ(G.RegExp(), u"ab)");
  EXPECT_EQ(G.LastError(), 8);
  int32_t Pos = 0;
  EXPECT_TRUE(G.MatchString(u"xab", Pos));
  EXPECT_EQ(Pos, 2);

  // SetIgnoreCase recompiles the stored pattern and never raises.
  EXPECT_NO_THROW(G.SetIgnoreCase(true));
  EXPECT_EQ(G.LastError(), 8);
  // A valid pattern clears the stored error code back to 0.
  EXPECT_NO_THROW(G.SetRegExp(u"ok"));
  EXPECT_EQ(G.LastError(), 0);
}

// A TGrep made with an owner is deleted by that owner, so the test does not free it.
TEST(Grep, Defaults) {
  TComponent Owner;
  auto* G = new TGrep(&Owner);  // freed by its owner
  EXPECT_EQ(G->Owner(), &Owner);
  EXPECT_EQ(G->RegExp(), u"");
  EXPECT_TRUE(G->StopOnError());
  EXPECT_FALSE(G->IgnoreCase());
  EXPECT_EQ(G->SearchStartPos(), 1);
  EXPECT_EQ(G->MatchStartPos(), 0);
  EXPECT_EQ(G->MatchEndPos(), 0);
  EXPECT_EQ(G->NrOfRegExpTokens(), 0);
  EXPECT_EQ(G->LastError(), 0);
  int32_t Pos = 0;
  G->SetSearchStartPos(3);
  // With start position 3 the empty pattern matches emptily there, leaving MatchEndPos one below
  // Pos (3 and 2).
  EXPECT_TRUE(G->MatchString(u"abcdef", Pos));  // the empty pattern: an empty match at the start
  EXPECT_EQ(Pos, 3);
  EXPECT_EQ(G->MatchEndPos(), 2);
}

TEST(Grep, IgnoreCase) {
  Quiet G(u"AbC", true);
  int32_t Pos = 0;
  ASSERT_TRUE(G.MatchString(u"XABCX", Pos));
  EXPECT_EQ(Pos, 2);
  EXPECT_EQ(G.MatchEndPos(), 4);

  // Folding covers set ranges too: in "xxBcAd" the run "BcA" spans positions 3 to 5.
  Quiet Set(u"[A-C]+", true);
  ASSERT_TRUE(Set.MatchString(u"xxBcAd", Pos));
  EXPECT_EQ(Set.MatchStartPos(), 3);
  EXPECT_EQ(Set.MatchEndPos(), 5);

  // The escape is replaced after folding, so the upper-case "A" never meets a folded subject.
  Quiet Escaped(u"\\#41", true);
  EXPECT_FALSE(Escaped.MatchString(u"aA", Pos));

  // Changing the flag recompiles: the same pattern now matches case-sensitively.
  Quiet Toggle(u"AB", true);
  EXPECT_TRUE(Toggle.MatchString(u"ab", Pos));
  Toggle.SetIgnoreCase(false);
  EXPECT_FALSE(Toggle.MatchString(u"ab", Pos));
  EXPECT_TRUE(Toggle.MatchString(u"AB", Pos));
}

// Positions are one-based: from start 3, the "b" of "abab" found is the one at 4.
TEST(Grep, SearchStartPos) {
  int32_t Pos = 0;
  Quiet B(u"b");
  B.SetSearchStartPos(3);
  ASSERT_TRUE(B.MatchString(u"abab", Pos));
  EXPECT_EQ(Pos, 4);
  for (int32_t Start : {0, -5}) {
    B.SetSearchStartPos(Start);  // below 1 counts as 1
    ASSERT_TRUE(B.MatchString(u"abab", Pos));
    EXPECT_EQ(Pos, 2);
  }
  // A start beyond the subject's length finds nothing.
  B.SetSearchStartPos(9);
  EXPECT_FALSE(B.MatchString(u"abab", Pos));

  // "^" matches only at position 1, not at the search start, so a later start never matches an
  // anchored pattern.
  Quiet Anchored(u"^a");
  Anchored.SetSearchStartPos(2);
  EXPECT_FALSE(Anchored.MatchString(u"aaa", Pos));

  // A single "*" token: a non-empty subject shorter than the start fails and changes nothing.
  Quiet Star(u"x*");
  Star.SetSearchStartPos(3);
  // The single "*" token matches the whole subject from position 1 even though the search starts
  // at 3.
  ASSERT_TRUE(Star.MatchString(u"abc", Pos));
  EXPECT_EQ(Pos, 1);
  EXPECT_EQ(Star.MatchEndPos(), 3);
  Star.SetSearchStartPos(5);
  Pos = 42;
  EXPECT_FALSE(Star.MatchString(u"abc", Pos));
  EXPECT_EQ(Pos, 42);
  EXPECT_EQ(Star.MatchStartPos(), 1);
  EXPECT_EQ(Star.MatchEndPos(), 3);
  // An empty subject still matches; only a non-empty subject shorter than the start fails.
  EXPECT_TRUE(Star.MatchString(u"", Pos));

  // Stepping through all matches.
  Quiet Digits(u"[0-9]+");
  // Each pass moves the start just past the last match end; the loop stops at the first failed
  // search, giving (2,2), (4,5) and (7,9) for "a1b22c333".
  std::vector<std::pair<int32_t, int32_t>> Found;
  while (Digits.MatchString(u"a1b22c333", Pos)) {
    Found.emplace_back(Digits.MatchStartPos(), Digits.MatchEndPos());
    Digits.SetSearchStartPos(Digits.MatchEndPos() + 1);
  }
  EXPECT_EQ(Found, (std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {4, 5}, {7, 9}}));
}

// On failure Pos reports the ValidFrom of the first token, which persists across calls until the
// pattern is recompiled.
TEST(Grep, FailureReportsWhereTheFirstTokenLastPassed) {
  Quiet G(u"a.");
  int32_t Pos = -1;
  EXPECT_FALSE(G.MatchString(u"zzz", Pos));
  EXPECT_EQ(Pos, 0);  // never passed since compilation
  ASSERT_TRUE(G.MatchString(u"xab", Pos));
  // In "bxa" the "a" passes at 3 but "." finds nothing after it, so Pos and MatchStartPos become 3
  // while MatchEndPos keeps the 3 of the earlier success on "xab".
  EXPECT_FALSE(G.MatchString(u"bxa", Pos));
  EXPECT_EQ(Pos, 3);
  EXPECT_EQ(G.MatchStartPos(), 3);
  EXPECT_EQ(G.MatchEndPos(), 3);  // unchanged since the last success
  EXPECT_FALSE(G.MatchString(u"zzz", Pos));
  EXPECT_EQ(Pos, 3);  // from the earlier call
  G.SetRegExp(u"a.");
  EXPECT_FALSE(G.MatchString(u"zzz", Pos));
  EXPECT_EQ(Pos, 0);  // recompiling clears ValidFrom
}

// After a success each token's ValidFrom is where it began on the matching path: "a+" at 2,
// "[0-9]*" at 5 and "x" at 7 in "baaa12xq".
TEST(Grep, ValidFromFollowsTheSuccessfulPath) {
  Quiet G(u"a+[0-9]*x");
  int32_t Pos = 0;
  ASSERT_TRUE(G.MatchString(u"baaa12xq", Pos));
  EXPECT_EQ(G.GetRegExpToken(1).ValidFrom, 2);
  EXPECT_EQ(G.GetRegExpToken(2).ValidFrom, 5);
  EXPECT_EQ(G.GetRegExpToken(3).ValidFrom, 7);
  EXPECT_EQ(G.MatchEndPos(), 7);
}

// Indexes below 1 return token 1 and indexes above the count return the last token.
TEST(Grep, GetRegExpTokenClamps) {
  Quiet G(u"a.[b]");
  EXPECT_EQ(Describe(G.GetRegExpToken(0)), "taNormal a");
  EXPECT_EQ(Describe(G.GetRegExpToken(-3)), "taNormal a");
  EXPECT_EQ(Describe(G.GetRegExpToken(2)), "taAnyByte");
  EXPECT_EQ(Describe(G.GetRegExpToken(99)), "taSet b");
}

TEST(Grep, PathologicalPatternFinishes) {
  const String Pattern = u"a*a*a*a*a*a*a*a*a*a*b";
  Quiet G(Pattern);
  const String Run(10000, u'a');
  int32_t Pos = 0;
  EXPECT_FALSE(G.MatchString(Run, Pos));
  // The failed search of the run of 10000 "a" must still finish, and Pos is 10001 because "a*" can
  // start right after the last character.
  EXPECT_EQ(Pos, 10001);  // the first token ("a*") passes everywhere, also after the end

  ASSERT_TRUE(G.MatchString(Run + u"b", Pos));
  EXPECT_EQ(Pos, 1);
  EXPECT_EQ(G.MatchEndPos(), 10001);

  // Only the result is checked here: the search of 20000 "b" must end and report no match.
  Quiet Any(u"(ab)*.*.*.*.*.*.*x");
  EXPECT_FALSE(Any.MatchString(String(20000, u'b'), Pos));
}

// The dialect's "*", "+" and "?" inside a pattern are lazy and the last token is greedy; the same
// pattern in ECMAScript, with lazy quantifiers except at the end, must find the same match.
class Differential {
 public:
  // The pattern pairs differ only in groups, which become non-capturing "(?:...)" in ECMAScript,
  // and in the "?" added to make quantifiers lazy.
  explicit Differential(uint32_t Seed) : FRng(Seed) {}

  void Make(String& Ours, std::string& Ecma) {
    static const char* const kAtoms[] = {"a", "b", ".", "[ab]", "[^a]", "(ab)", "(ba)"};
    static const char* const kEcmaAtoms[] = {"a", "b", ".", "[ab]", "[^a]", "(?:ab)", "(?:ba)"};
    static const char* const kMults[] = {"", "", "*", "+", "?"};
    // Two to five atoms, each with a quarter chance of "^" before them and a third of "$" after.
    const int Count = 2 + Pick(4);
    const bool Bol = Pick(4) == 0;
    const bool Eol = Pick(3) == 0;
    std::string O = Bol ? "^" : "";
    Ecma = O;
    for (int I = 0; I < Count; ++I) {
      const int A = Pick(7);
      const char* M = kMults[Pick(5)];
      O += std::string(kAtoms[A]) + M;
      Ecma += std::string(kEcmaAtoms[A]) + M;
      // A quantifier stays greedy only on the last atom with no "$" after it, since with "$" the
      // last token is the anchor, not the repeat.
      if (*M != 0 && (I + 1 < Count || Eol)) Ecma += "?";
    }
    if (Eol) {
      O += "$";
      Ecma += "$";
    }
    Ours = FromUtf8(O);
  }

  // Subjects are 0 to 59 characters of "a" and "b", about a third of them "b".
  std::string Subject() {
    std::string S(static_cast<std::size_t>(Pick(60)), 'a');
    for (char& C : S) C = Pick(3) == 0 ? 'b' : 'a';
    return S;
  }

  // N must be positive, as it is the divisor.
  int Pick(int N) { return static_cast<int>(FRng() % static_cast<uint32_t>(N)); }

 private:
  std::mt19937 FRng;
};

TEST(Grep, AgreesWithLazyEcmaScript) {
  Differential D(12345);
  int Compared = 0;
  for (int Round = 0; Round < 1500; ++Round) {
    String Pattern;
    std::string Ecma;
    D.Make(Pattern, Ecma);
    Quiet G(Pattern);
    ASSERT_EQ(G.LastError(), 0) << Ecma;
    // A pattern compiled into one taMult0 token takes the whole subject from position 1, as "x*"
    // in "abc" gives 1 to 3, which no ECMAScript form of it reproduces, so it is skipped.
    if (G.NrOfRegExpTokens() == 1 && G.GetRegExpToken(1).Action == taMult0) continue;
    const std::regex Re(Ecma);
    for (int S = 0; S < 4; ++S) {
      const std::string Subject = D.Subject();
      std::smatch M;
      const bool Expected = std::regex_search(Subject, M, Re);
      int32_t Pos = 0;
      SCOPED_TRACE(Ecma + " in " + Subject);
      ASSERT_EQ(G.MatchString(FromUtf8(Subject), Pos), Expected);
      if (Expected) {
        // ECMAScript positions are zero-based, the matcher's one-based and inclusive: a match at
        // index 2 of length 3 gives Pos 3 and MatchEndPos 5.
        EXPECT_EQ(Pos, M.position(0) + 1);
        EXPECT_EQ(G.MatchEndPos(), M.position(0) + M.length(0));
      }
      ++Compared;
    }
  }
  EXPECT_GT(Compared, 4000);
}

// Long runs force the matcher to remember failed positions; results must not change.
TEST(Grep, RememberedFailuresKeepResults) {
  // Each Ecma form makes every quantifier lazy, since each pattern ends in a token that is not a
  // repeat.
  const struct {
    const char16_t* Pattern;
    const char* Ecma;
  } kCases[] = {
      {u"a*a*a*b", "a*?a*?a*?b"},
      {u"a+a?a*ab", "a+?a??a*?ab"},
      {u"(aa)*a*[ab]b", "(?:aa)*?a*?[ab]b"},
      {u".*a.*a.*b$", ".*?a.*?a.*?b$"},
      {u"(ab)+.?(ab)*b", "(?:ab)+?.\?\?(?:ab)*?b"},
  };
  Differential D(99);
  for (const auto& C : kCases) {
    Quiet G(C.Pattern);
    const std::regex Re(C.Ecma);
    for (int I = 0; I < 40; ++I) {
      std::string Subject(static_cast<std::size_t>(30 + D.Pick(20)), 'a');
      for (char& Ch : Subject) Ch = D.Pick(12) == 0 ? 'b' : 'a';
      // The four shapes in turn: a random subject ending in "a", all "a", all "a" but a final "b",
      // and a random subject with "b" about once in twelve.
      if (I % 4 == 0) Subject.back() = 'a';
      if (I % 4 == 1) Subject.assign(Subject.size(), 'a');
      if (I % 4 == 2) Subject = std::string(Subject.size() - 1, 'a') + "b";
      std::smatch M;
      const bool Expected = std::regex_search(Subject, M, Re);
      int32_t Pos = 0;
      SCOPED_TRACE(std::string(C.Ecma) + " in " + Subject);
      ASSERT_EQ(G.MatchString(FromUtf8(Subject), Pos), Expected);
      if (Expected) {
        EXPECT_EQ(Pos, M.position(0) + 1);
        EXPECT_EQ(G.MatchEndPos(), M.position(0) + M.length(0));
      }
    }
  }
}

// Each dump line holds the action name right-aligned to nine characters, ": ", the operand kind in
// parentheses for repeats and options, then the literal or members; lines end in CR LF and the
// last one is the error text.
TEST(Grep, PrintRegExp) {
  test::TempDir Dir;
  const struct {
    const char16_t* Pattern;
    std::string Dump;
  } kCases[] = {
      {u"ab*[xy]$",
       " taNormal: a\r\n  taMult0: (string) b\r\n    taSet: xy\r\n    taEol: \r\n"
       "no errors\r\n"},
      {u"^.(ab)?[2-0]+a.*",
       "    taBol: \r\ntaAnyByte: \r\n   taOpti: (string) ab\r\n"
       "  taMult1: (set) 012\r\n taNormal: a\r\n  taMult0: (anychar) \r\n"
       "no errors\r\n"},
      {u"ab)", " taNormal: ab\r\nmismatch of group brackets\r\n"},
      {u"[\u00e9\u20ac\u0100]", "    taSet: \xe9\r\nno errors\r\n"},
      {u"", "no errors\r\n"},
      {u"..........................................................................",
       [] {
         // 74 dots keep only 64 tokens, so the expected dump is 64 taAnyByte lines and the
         // too-complex text.
         std::string S;
         for (int I = 0; I < 64; ++I) S += "taAnyByte: \r\n";
         return S + "reg.exp. too complex\r\n";
       }()},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(ToUtf8(C.Pattern));
    Quiet G(C.Pattern);
    const std::string Path = Dir.File("dump.txt");
    G.PrintRegExp(FromUtf8(Path));
    EXPECT_EQ(test::ReadFile(Path), C.Dump);
  }
  Quiet G(u"a");
  // A path inside a directory that does not exist makes PrintRegExp raise EInOutError.
  EXPECT_THROW(G.PrintRegExp(FromUtf8(Dir.File("missing/dump.txt"))), EInOutError);
}

}  // namespace
}  // namespace qbl
