// String editing and classification (part of stringl.h).
#ifndef QBL_STRINGL_EDIT_H
#define QBL_STRINGL_EDIT_H

#include "qbl/rtl/text.h"

namespace qbl {
}  // namespace qbl

#endif  // QBL_STRINGL_EDIT_H
