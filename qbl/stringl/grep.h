// The regular-expression matcher TGrep (part of stringl.h).
#ifndef QBL_STRINGL_GREP_H
#define QBL_STRINGL_GREP_H

#include "qbl/rtl/text.h"

namespace qbl {
}  // namespace qbl

#endif  // QBL_STRINGL_GREP_H
