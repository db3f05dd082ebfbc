// Values, lines and numbers on byte streams; XML-like tag scanning (module streams).
#ifndef QBL_STREAMS_STREAMS_H
#define QBL_STREAMS_STREAMS_H

#include "qbl/qblbase/qblbase.h"

namespace qbl {
}  // namespace qbl

#endif  // QBL_STREAMS_STREAMS_H
