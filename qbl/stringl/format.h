// Number and value formatting (part of stringl.h).
#ifndef QBL_STRINGL_FORMAT_H
#define QBL_STRINGL_FORMAT_H

#include "qbl/rtl/text.h"

namespace qbl {
}  // namespace qbl

#endif  // QBL_STRINGL_FORMAT_H
