// SPDX-License-Identifier: MIT
// What a compiled TGrep pattern tells a line search before it calls the matcher (the literal that
// every match contains, and whether matches stay inside a line), and the matcher's entry for a
// search that only needs the matches.
#ifndef QBL_STRINGL_GREP_LITERAL_INTERNAL_H
#define QBL_STRINGL_GREP_LITERAL_INTERNAL_H

#include "qbl/stringl/grep.h"

namespace qbl::detail {

// The longest literal that stands in the subject, at the start of a token, in every match of
// G's compiled pattern: the characters of a plain literal token or of the repeated literal of a
// "+" token. Under IgnoreCase it is in the folded form of the token table, to be compared with
// the subject folded the same way (an upper-case letter in it then never matches, and so no
// subject does). Empty when no such literal exists: an empty pattern, a single "*" token (it
// matches every subject), or a pattern of sets, any-character tokens and optional parts only.
// Thread safety: as G (one thread at a time).
String GrepRequiredLiteral(const TGrep& G);

// Whether every match of G's pattern, in a subject made of lines joined with their line ends,
// lies inside one line and is found there as in that line alone: no token can pass on a CR or
// an LF (no ".", no set that holds them, no literal with them), and there is no "^" or "$".
// False for the patterns that match every subject (empty, a single "*" token).
// Thread safety: as G (one thread at a time).
bool GrepStaysInLine(const TGrep& G);

// G.MatchString(Subject, MatchPos) for a caller that reads nothing but the answer and, when there
// is a match, where it lies (MatchPos and G's match bounds, as MatchString leaves them). After a
// failed search MatchPos and the tokens' ValidFrom are unspecified: that lets the search skip
// start positions that cannot match.
// Thread safety: as G (one thread at a time).
bool GrepFindMatch(TGrep& G, const String& Subject, int32_t& MatchPos);

}  // namespace qbl::detail

#endif  // QBL_STRINGL_GREP_LITERAL_INTERNAL_H
