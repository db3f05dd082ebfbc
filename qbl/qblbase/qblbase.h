// SPDX-License-Identifier: MIT
// Base definitions shared by every qbl module (module qblbase).
//
// The module's manual is split by topic; this header includes them all:
//   package.h        the package frame that starts and stops the nine modules
//   types.h          enumerations, records, arrays and buffers
//   events.h         event and procedure types, the processing-status globals
//   exceptions.h     the module exception base EQBLError and the component message form
//   nametables.h     the name of each enumeration value as text (xml... tables)
//   locale_tables.h  month, weekday, number-word, language, ISO 639 and HTML entity tables
//   annotation.h     the chart annotation objects TDTLabel, TCrossHair, TCustomTextLabel
//   draw.h           point marks, frames, printing a bitmap, TrueType test, scaled font size
//
// The constants (uc_...) are in univconst/univconst.h. Module headers include the topic headers
// they need, not this one.
//
// Thread safety: each included header states it for its classes and functions.
#ifndef QBL_QBLBASE_QBLBASE_H
#define QBL_QBLBASE_QBLBASE_H

#include "qbl/qblbase/annotation.h"
#include "qbl/qblbase/draw.h"
#include "qbl/qblbase/events.h"
#include "qbl/qblbase/exceptions.h"
#include "qbl/qblbase/locale_tables.h"
#include "qbl/qblbase/nametables.h"
#include "qbl/qblbase/package.h"
#include "qbl/qblbase/types.h"
#include "qbl/univconst/univconst.h"

#endif  // QBL_QBLBASE_QBLBASE_H
