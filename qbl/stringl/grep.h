// SPDX-License-Identifier: MIT
// The regular-expression matcher TGrep (part of stringl.h).
//
// TGrep compiles a pattern, when it is assigned, into a flat table of at most 64 tokens and then
// searches strings with it. The dialect is small:
//
//   abc       a literal run               .        any one character
//   [a-z0-9]  one character of a set      [^...]   one character outside the set (codes 0..255)
//   (abc)     a group: a plain literal    \c       the character c taken literally
//   *  +  ?   zero or more, one or more, zero or one of the preceding character, set or group
//   ^  $      start and end of the subject (only as the first and the last element)
//   \#hh      the character with the hexadecimal code hh, replaced before compiling
//
// There is no alternation, no nesting of groups and no capture. A multiplier after a literal run
// repeats only its last character («abc*» repeats only "c"); a multiplier after a group repeats the
// whole group; an empty group «()» repeats any character. Multipliers inside the pattern are lazy
// (the shortest repetition that lets the rest match), the last token is greedy. Sets hold the
// codes 0 to 255 only: a subject character above 255 is never a member (but compares normally
// against literals), and characters above 255 written in a set are ignored.
//
// With IgnoreCase the pattern and the subject are folded to lower case (ASCII letters only).
// Hexadecimal escapes are replaced after that folding, so «\#41» stays an upper-case "A".
//
//   TGrep G;
//   G.SetRegExp(u"[a-z]+");          // raises EQBLStringlError on a bad pattern
//   int32_t Pos = 0;
//   if (G.MatchString(u"123abc456", Pos)) {
//     // Pos == G.MatchStartPos() == 4, G.MatchEndPos() == 6
//   }
//
// Positions are 1-based UTF-16 code unit indices; a match runs from MatchStartPos to MatchEndPos
// inclusive, and an empty match has MatchEndPos == MatchStartPos - 1.
//
// A TGrep is not safe for concurrent use: MatchString writes the match positions and the tokens'
// ValidFrom fields. Separate instances are independent.
#ifndef QBL_STRINGL_GREP_H
#define QBL_STRINGL_GREP_H

#include <array>
#include <cstdint>
#include <memory>

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/text.h"
#include "qbl/stringl/errors.h"

namespace qbl {

class TGrep;

namespace detail {
struct GrepPlan;
struct GrepSearchMode;
// The search behind TGrep::MatchString, in a chosen mode (the tests compare the modes).
bool GrepSearch(TGrep& G, const String& Instring, int32_t& MatchPos, const GrepSearchMode& Mode);
}  // namespace detail

// The kind of a compiled token.
enum TGrepTokenAct : uint8_t {
  taNormal,   // a literal string (also a group)
  taAnyByte,  // any one character (".")
  taEol,      // end of the subject ("$")
  taBol,      // start of the subject ("^")
  taSet,      // one character of a bracketed set
  taMult0,    // zero or more occurrences of an operand ("*")
  taMult1,    // one or more occurrences of an operand ("+")
  taOpti      // zero or one occurrence of an operand ("?")
};

// 256 characters indexed 0 to 255: a literal in entries 1..N, or a set (entry c is "*" when the
// character with code c is a member and a blank otherwise).
using TCharArr256 = std::array<Char, 256>;

// One compiled token.
// Thread safety: one thread at a time.
struct TGrepToken {
  TGrepTokenAct Action;
  // taNormal: the literal's length N (0 to 255). taSet: -1. The multipliers name their operand:
  // 0 any character, -1 the set in Params, N > 0 the literal Params[1..N]. 0 for the others.
  int32_t NumChars;
  TCharArr256 Params;
  // The subject position at which the token last passed its test; 0 after compilation.
  int32_t ValidFrom;
};

// The compiled pattern: token k (1-based) is entry k - 1.
using TRegExp = std::array<TGrepToken, 64>;

// The most tokens a compiled pattern holds.
inline constexpr int32_t kGrepMaxTokens = 64;

// Compilation error codes (TGrep::LastError). Their texts come from GrepErrorText.
enum : int32_t {
  kGrepNoError = 0,
  kGrepBadStart = 1,       // "$", "*", "+" or "?" as the first pattern character
  kGrepCircumflex = 2,     // "^" not at the start (a group counts as not at the start)
  kGrepAfterEol = 3,       // any character after "$"
  kGrepEmptySet = 4,       // "[]"
  kGrepSetCircumflex = 5,  // "^" inside a set after its first element
  kGrepSetBrackets = 6,    // "]" outside a set
  kGrepMinus = 7,          // "-" first in a set, or directly after a closed set
  kGrepGroupBrackets = 8,  // ")" outside a group
  kGrepMultiplier = 9,     // a multiplier after "^" or after another multiplier
  kGrepTooComplex = 10     // more than 64 tokens, or a literal or group over 255 characters
};

// The English text of a compilation error code: "no errors" for 0, the fixed message for 1 to
// 10 (for example "empty set" for 4), and an empty string for any other code.
// Thread safety: safe from several threads.
QBL_API String GrepErrorText(int32_t Code);

// A regular-expression matcher component.
//
// Assigning RegExp or IgnoreCase recompiles the pattern; MatchString then searches strings from
// SearchStartPos on. A compilation error leaves the tokens built before it in force, so a pattern
// such as «ab)» (error 8) still matches "ab".
// Thread safety: one thread at a time.
class QBL_API TGrep : public TComponent {
 public:
  // A matcher with an empty pattern, StopOnError true, IgnoreCase false, SearchStartPos 1 and the
  // match positions 0. An empty pattern matches at SearchStartPos with an empty match.
  explicit TGrep(TComponent* AOwner = nullptr);
  ~TGrep() override;

  // The pattern text as last assigned.
  const String& RegExp() const noexcept { return FRegExp; }
  // Stores the pattern and compiles it. When StopOnError is true and the pattern has an error,
  // raises EQBLStringlError "Component "<Name>": error in regular expression - <text>"; the
  // pattern and the tokens built before the error stay in force.
  void SetRegExp(const String& Value);

  // Whether pattern and subject are compared without regard to ASCII case.
  bool IgnoreCase() const noexcept { return FIgnoreCase; }
  // Stores the flag and recompiles the stored pattern. Never raises: an error shows only in
  // LastError.
  void SetIgnoreCase(bool Value);

  // The position where the next search starts; values below 1 count as 1. A plain field: it
  // takes effect at the next MatchString.
  int32_t SearchStartPos() const noexcept { return FSearchStartPos; }
  void SetSearchStartPos(int32_t Value) noexcept { FSearchStartPos = Value; }

  // Whether SetRegExp raises on a compilation error.
  bool StopOnError() const noexcept { return FStopOnError; }
  void SetStopOnError(bool Value) noexcept { FStopOnError = Value; }

  // First and last position of the last successful match (0 before any search).
  int32_t MatchStartPos() const noexcept { return FMatchStartPos; }
  int32_t MatchEndPos() const noexcept { return FMatchEndPos; }
  // Number of tokens of the compiled pattern (0 to 64).
  int32_t NrOfRegExpTokens() const noexcept { return FNrOfTokens; }
  // Result of the last compilation: 0 or an error code (see kGrepBadStart and following).
  int32_t LastError() const noexcept { return FLastError; }

  // A copy of token regix (1-based). regix is clamped to the token count and then to at least
  // 1, so 0 gives the first and 99 the last token; with no tokens it gives entry 1, which then
  // carries no meaning.
  TGrepToken GetRegExpToken(int32_t regix) const noexcept;

  // Builds the token table from Pattern without storing it in RegExp; sets LastError and
  // returns it (0 = no error). Never raises. Patterns that would need more than 64 tokens, or a
  // literal or group of more than 255 characters, stop with error 10.
  int32_t CompileRegExp(const String& Pattern);

  // Searches Instring for the leftmost match at or after SearchStartPos. On success returns
  // true, sets MatchPos and MatchStartPos to the start and MatchEndPos to the end. On failure
  // returns false, leaves MatchEndPos alone, and sets MatchPos and MatchStartPos to the last
  // position at which the first token passed its test (0 if it never did since compilation).
  // A pattern that is one "x*" token matches the whole subject, the empty one included, with
  // start 1; it fails only for a non-empty subject shorter than SearchStartPos, and then changes
  // nothing.
  //
  // The whole search, over all start positions, takes time linear in the length of the subject
  // from SearchStartPos on, times the number of tokens (and the length of a repeated group),
  // also for patterns such as «.*.*.*b» or «a*a*a*a*b» that make a plain backtracking search
  // quadratic or exponential. It allocates nothing, except for searches that need many times
  // more work than a few passes over the subject: they take one bit per token and subject
  // position (about 8 MB for 64 tokens and 1 000 000 characters). IgnoreCase folds the
  // characters as they are compared; the subject is not copied.
  bool MatchString(const String& Instring, int32_t& MatchPos);

  // Writes the token table to the text file FName (created or overwritten, Windows-1252, CR LF
  // line ends): one line per token, an 11-character label (" taNormal: ", "taAnyByte: ",
  // "    taEol: ", "    taBol: ", "    taSet: ", "  taMult0: ", "  taMult1: ", "   taOpti: ")
  // and the content (a literal's characters; a set's members in code order; for a multiplier
  // "(string) " and the literal, "(set) " and the members, or "(anychar) "); then one line with
  // GrepErrorText(LastError) unless that text is empty. Raises EInOutError when the file cannot
  // be created or written.
  void PrintRegExp(const String& FName) const;

 private:
  friend bool detail::GrepSearch(TGrep& G, const String& Instring, int32_t& MatchPos,
                                 const detail::GrepSearchMode& Mode);

  int32_t FNrOfTokens = 0;
  bool FStopOnError = true;
  TRegExp FRegExpTable{};
  String FRegExp;
  bool FIgnoreCase = false;
  int32_t FLastError = 0;
  int32_t FMatchEndPos = 0;
  int32_t FMatchStartPos = 0;
  int32_t FSearchStartPos = 1;
  // The token table prepared for searching, rebuilt by CompileRegExp.
  std::unique_ptr<detail::GrepPlan> FPlan;
};

}  // namespace qbl

#endif  // QBL_STRINGL_GREP_H
