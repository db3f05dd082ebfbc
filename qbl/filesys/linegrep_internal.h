// SPDX-License-Identifier: MIT
// Selecting the lines of UTF-8 text that a TGrep pattern matches, a block of lines at a time,
// without decoding the lines that cannot match.
#ifndef QBL_FILESYS_LINEGREP_INTERNAL_H
#define QBL_FILESYS_LINEGREP_INTERNAL_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "qbl/rtl/text.h"
#include "qbl/stringl/grep.h"

namespace qbl::detail {

// One selected line.
struct TGrepLine {
  // The line's bytes without its line end (LF, and a CR before it).
  std::string_view Text;
  // Its 1-based number in the whole input; 0 unless numbering was asked for.
  int64_t Number = 0;
  // The line as the matcher saw it (UTF-8 decoded as FromUtf8 does), when it was decoded; null
  // for a line selected without a match test (an inverted selection skips the lines that hold
  // no candidate).
  const String* Decoded = nullptr;
};

// Selects the lines that G matches (or, inverted, those it does not), with exactly the result of
// decoding every line with FromUtf8 and calling G.MatchString from position 1: lines are split
// at LF, a CR before the LF (or at the end of the input) is not part of the line, and there is
// no empty line after a final line end. Lines that cannot hold the literal every match contains
// (GrepRequiredLiteral) are found in the raw bytes and never decoded; the others are decoded
// into one reused buffer, ASCII without the general decoder. When matches stay inside lines
// (GrepStaysInLine), an ASCII block is widened once and searched as one subject.
// The pattern (and IgnoreCase) must not change while the object is in use.
// Thread safety: one thread at a time; it uses G.
class TLineGrep {
 public:
  // Numbers: give every selected line its number (costs a count of the skipped line ends).
  TLineGrep(TGrep& G, bool Invert, bool Numbers);

  // Feeds the next bytes of the input: complete lines, each ending in LF, except that the last
  // block of the input may end without one. Calls Use for each selected line, in order.
  // Whatever Use raises passes through; the object must not be used further then.
  void Scan(std::string_view Block, const std::function<void(const TGrepLine&)>& Use);

  // Number of lines fed so far (counted only with Numbers).
  int64_t LinesSeen() const noexcept { return FNumber; }

 private:
  // Blocks searched as one subject stay below this size (positions are 32-bit).
  static constexpr std::size_t kWholeBlockLimit = std::size_t{1} << 30;

  // Decodes Text into FLine and asks the matcher.
  bool Matches(std::string_view Text);
  // The offset in Block of the next place from Pos on where a selected line can be: the start
  // of a match when Whole (Block widened in FBlock), else of the literal (Pos when there is
  // none); npos when there is none.
  std::size_t NextCandidate(std::string_view Block, std::size_t Pos, bool Whole);

  TGrep& FGrep;
  bool FInvert;
  bool FNumbers;
  bool FFold;
  // Matches never cross or touch a line end (GrepStaysInLine).
  bool FStaysInLine;
  // The required literal as UTF-8 bytes (lower-case ASCII under IgnoreCase); empty: none usable.
  std::string FNeedle;
  String FLine;
  String FBlock;
  int64_t FNumber = 0;
};

// The number of LF bytes in Bytes.
uint64_t CountLineFeeds(std::string_view Bytes) noexcept;

}  // namespace qbl::detail

#endif  // QBL_FILESYS_LINEGREP_INTERNAL_H
