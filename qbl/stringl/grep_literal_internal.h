// SPDX-License-Identifier: MIT
// The literal that every match of a compiled TGrep pattern contains, for searches that look for
// it in raw text before they call the matcher.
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

}  // namespace qbl::detail

#endif  // QBL_STRINGL_GREP_LITERAL_INTERNAL_H
