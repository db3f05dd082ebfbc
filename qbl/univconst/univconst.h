// Mathematical constants and the ln(n!) table (module univconst).
#ifndef QBL_UNIVCONST_UNIVCONST_H
#define QBL_UNIVCONST_UNIVCONST_H

#include "qbl/rtl/text.h"

namespace qbl {
}  // namespace qbl

#endif  // QBL_UNIVCONST_UNIVCONST_H
