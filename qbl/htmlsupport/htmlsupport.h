// HTML template producer and URL coding (module htmlsupport).
#ifndef QBL_HTMLSUPPORT_HTMLSUPPORT_H
#define QBL_HTMLSUPPORT_HTMLSUPPORT_H

#include "qbl/qblbase/qblbase.h"

namespace qbl {
}  // namespace qbl

#endif  // QBL_HTMLSUPPORT_HTMLSUPPORT_H
