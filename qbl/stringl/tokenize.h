// Tokenizing, word extraction and line reading (part of stringl.h).
#ifndef QBL_STRINGL_TOKENIZE_H
#define QBL_STRINGL_TOKENIZE_H

#include "qbl/rtl/text.h"

namespace qbl {
}  // namespace qbl

#endif  // QBL_STRINGL_TOKENIZE_H
