// Reading XML-like tags out of a string (part of stringl.h).
#ifndef QBL_STRINGL_TAGS_H
#define QBL_STRINGL_TAGS_H

#include "qbl/rtl/text.h"

namespace qbl {
}  // namespace qbl

#endif  // QBL_STRINGL_TAGS_H
