// SPDX-License-Identifier: MIT
// The field reader behind ExtractParam, for callers that walk every field of a record: one
// pass over the record instead of one ExtractParam call (and one scan from the start) per field.
#ifndef QBL_STRINGL_TOKENIZE_INTERNAL_H
#define QBL_STRINGL_TOKENIZE_INTERNAL_H

#include <cstddef>

#include "qbl/rtl/text.h"

namespace qbl::detail {

// One field of a record by ExtractParam's rules.
struct TParamField {
  String Value;         // the field's text, blanks around it removed, quotes resolved
  bool Quoted = false;  // the field started with Quote
  bool Closed = false;  // ... and its matching Quote was found
  std::size_t End = 0;  // the position of the Sep after the field, or the record's length
};

// Reads the field of S that starts at Pos (0, or one past a Sep) into Field. The next field
// starts at Field.End + 1 when Field.End < S.size(); the record has no more fields otherwise.
void ReadParamField(StringView S, std::size_t Pos, Char Sep, Char Quote, TParamField& Field);

}  // namespace qbl::detail

#endif  // QBL_STRINGL_TOKENIZE_INTERNAL_H
