// SPDX-License-Identifier: MIT
// What a compiled TGrep pattern tells a line search before it calls the matcher: the literal that
// every match contains, and whether matches stay inside a line.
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

}  // namespace qbl::detail

#endif  // QBL_STRINGL_GREP_LITERAL_INTERNAL_H
