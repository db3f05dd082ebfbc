// SPDX-License-Identifier: MIT
// TGrep's internals: the match plan prepared at compilation, the vector scans and the hooks that
// let the tests run the plain search beside the fast one.
#ifndef QBL_STRINGL_GREP_INTERNAL_H
#define QBL_STRINGL_GREP_INTERNAL_H

#include <array>
#include <cstdint>

#include "qbl/stringl/grep.h"

namespace qbl::detail {

// ASCII case folding of one character: "A" to "Z" become "a" to "z", all else stays.
inline Char GrepFold(Char C) noexcept {
  return static_cast<Char>(static_cast<unsigned>(C - u'A') < 26u ? C + (u'a' - u'A') : C);
}

// A set of UTF-16 code units as up to four ranges, which a vector scan tests a block at a time.
struct GrepCodes {
  static constexpr int32_t kMaxRanges = 4;
  static constexpr int32_t kTooMany = -1;
  // Number of ranges in use; kTooMany when the set needs more (it is then scanned through the
  // membership table of its token).
  int32_t Count = 0;
  // Every range is a single code.
  bool Single = true;
  std::array<Char, kMaxRanges> Lo{};
  std::array<Char, kMaxRanges> Hi{};

  bool Contains(Char C) const noexcept {
    for (int32_t I = 0; I < Count; ++I) {
      if (C >= Lo[static_cast<std::size_t>(I)] && C <= Hi[static_cast<std::size_t>(I)]) return true;
    }
    return false;
  }
  // Adds the range Lo..Hi; past four ranges the set becomes kTooMany.
  void Add(Char L, Char H) noexcept;
};

// What one occurrence of a token's operand is: a literal (also taNormal), one character of a set
// (also taSet), any one character; kNone for "^" and "$".
enum class GrepOperand : uint8_t { kNone, kLiteral, kSet, kAny };

// What a token's test, or one occurrence of its operand, looks at.
enum class GrepTest : uint8_t {
  kAlways,         // passes anywhere: "*", "?" and an empty literal
  kAny,            // any one character
  kSet,            // one character of the set
  kChar,           // a literal of one character
  kCharFolded,     // a literal of one lower-case letter under IgnoreCase
  kLiteral,        // a literal of several characters
  kLiteralFolded,  // the same under IgnoreCase
  kBol,            // the first position
  kEol             // past the end, as the last token
};

struct GrepOp;

// A scan of the subject [Begin, End) for the positions in [B, E) where an occurrence of the
// operand of a token can start: the first or the last of them, nullptr when there is none. For
// a literal it looks at its first and last characters only (the caller compares the rest), and
// the literal must fit at every position looked at (E + Len - 1 <= End). It may read any
// character of the subject.
using GrepScan = const Char* (*)(const GrepOp& O, const Char* Begin, const Char* End, const Char* B,
                                 const Char* E);

// One token prepared for matching. Under IgnoreCase the membership table and the codes hold the
// folded sets: a subject character is a member when its folded form is one.
struct GrepOp {
  TGrepTokenAct Action = taNormal;
  GrepOperand Operand = GrepOperand::kNone;
  // The token's test, and the test of one occurrence of its operand (the same but for "*" and
  // "?", which pass anywhere).
  GrepTest Test = GrepTest::kAlways;
  GrepTest Unit = GrepTest::kAlways;
  // Characters one occurrence takes: the literal's length (0 for an empty taNormal), else 1.
  int32_t Len = 0;
  // The literal's characters (Len of them), inside the token table.
  const Char* Lit = nullptr;
  // 1 for the codes 0..255 that are members of the set.
  std::array<uint8_t, 256> Member{};
  // The codes an occurrence can start with (a set's members, a literal's first character in
  // both cases under IgnoreCase); for a literal of two or more characters also the codes of its
  // last one. An upper-case letter in a folded literal never matches: its codes are empty.
  GrepCodes First;
  GrepCodes Final;
  // The fastest scans for the first and the last position where an occurrence can start, for a
  // set or a literal of one character or more; nullptr for the other tokens.
  GrepScan ScanFirst = nullptr;
  GrepScan ScanLast = nullptr;
  // For a set: the first position whose character is not a member (an end of "+" or "*").
  GrepScan ScanOut = nullptr;
};

// Chooses the scans of O (a set or a non-empty literal) for this processor.
void ChooseGrepScans(GrepOp& O);

// The kinds of patterns that have a search of their own.
enum class GrepShape : uint8_t {
  // No multiplier before the last token: every start has one path, walked without backtracking.
  kStraight,
  // One "*" or "+" of any character before the last token, with no other multiplier before the
  // last token: a straight head, the gap and a straight tail (as in «a.*b» or «.*b$»).
  kGap,
  // Everything else: backtracking with a memory of failures.
  kGeneral
};

// The compiled pattern prepared for MatchString: rebuilt whenever the token table is.
struct GrepPlan {
  std::array<GrepOp, kGrepMaxTokens> Ops;
  int32_t Count = 0;
  bool Fold = false;
  GrepShape Shape = GrepShape::kStraight;
  // The index of the gap's token (kGap only).
  int32_t Gap = 0;
  // A straight pattern of "^" and a literal of one or more characters (and perhaps more
  // tokens): most subjects fail on the literal, so it is tested before the search is set up.
  bool AnchoredLiteral = false;
};

// Whether the N characters of Lit stand in the subject S of Len characters at the 1-based
// position P; under Fold the subject's characters are folded first. Literals are short and most
// comparisons stop at the first character: a plain loop beats a call of memcmp.
inline bool GrepLiteralStands(const Char* Lit, int32_t N, const Char* S, int64_t Len, int64_t P,
                              bool Fold) noexcept {
  if (P + N - 1 > Len) return false;
  S += P - 1;
  if (Fold) {
    for (int32_t I = 0; I < N; ++I) {
      if (GrepFold(S[I]) != Lit[I]) return false;
    }
    return true;
  }
  for (int32_t I = 0; I < N; ++I) {
    if (S[I] != Lit[I]) return false;
  }
  return true;
}

// Prepares the plan of Count tokens of Table (folded sets when Fold).
void BuildGrepPlan(GrepPlan& Plan, const TRegExp& Table, int32_t Count, bool Fold);

// How MatchString searches; the defaults are what it uses.
struct GrepSearchMode {
  // Vector scans and the searches of their own for the shapes that have one. Without them every
  // pattern goes through the backtracking search with character-by-character scans.
  bool FastPaths = true;
  // Work after which failed (token, position) pairs are remembered, in units of about one
  // token test; negative: a few passes over the subject.
  int64_t MemoryAfter = -1;
  // When set, receives the work the search did: token tests plus characters scanned.
  int64_t* Work = nullptr;
  // Leave in the tokens after a failed search what a search that tries every start leaves there
  // (their ValidFrom, and so MatchPos). Without it they are unspecified after a failed search,
  // and a pattern that starts with "+" or "*" of one character skips the starts inside a run of
  // that character after the first: each of them tries a part of what the first one tried.
  bool KeepFailureState = true;
};

// The searches behind MatchString. Each searches Subject from Start (at least 1) on, records in
// Table the ValidFrom of every token that passes its test, and returns whether a match was found;
// End is then its last position. GrepSearchStraight and GrepSearchGap take patterns of their
// shape only.
bool GrepSearchStraight(TRegExp& Table, const GrepPlan& Plan, StringView Subject, int64_t Start,
                        const GrepSearchMode& Mode, int64_t& End);
bool GrepSearchGap(TRegExp& Table, const GrepPlan& Plan, StringView Subject, int64_t Start,
                   const GrepSearchMode& Mode, int64_t& End);
bool GrepSearchBacktracking(TRegExp& Table, const GrepPlan& Plan, StringView Subject, int64_t Start,
                            const GrepSearchMode& Mode, int64_t& End);

}  // namespace qbl::detail

#endif  // QBL_STRINGL_GREP_INTERNAL_H
