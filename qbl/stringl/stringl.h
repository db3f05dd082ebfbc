// SPDX-License-Identifier: MIT
// Strings: formatting, editing, tokenizing, regular expressions, scrambling (module stringl).
//
// The module's manual is split by topic; this header includes them all:
//   errors.h    the module's exception EQBLStringlError
//   format.h    number and value formatting
//   edit.h      string editing and classification
//   tokenize.h  tokenizing, word extraction and line reading
//   grep.h      the regular-expression matcher TGrep
//   scramble.h  the string scrambler
//   tags.h      reading XML-like tags out of a string
//
// Thread safety: each included header states it for its classes and functions.
#ifndef QBL_STRINGL_STRINGL_H
#define QBL_STRINGL_STRINGL_H

#include "qbl/stringl/edit.h"
#include "qbl/stringl/errors.h"
#include "qbl/stringl/format.h"
#include "qbl/stringl/grep.h"
#include "qbl/stringl/scramble.h"
#include "qbl/stringl/tags.h"
#include "qbl/stringl/tokenize.h"

#endif  // QBL_STRINGL_STRINGL_H
