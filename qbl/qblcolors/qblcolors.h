// Colors: conversions, color tables and color arrays (module qblcolors).
#ifndef QBL_QBLCOLORS_QBLCOLORS_H
#define QBL_QBLCOLORS_QBLCOLORS_H

#include "qbl/qblbase/qblbase.h"

namespace qbl {

// Failures of the qblcolors module.
class EQBLColArrayError : public EQBLError {
 public:
  using EQBLError::EQBLError;
};

}  // namespace qbl

#endif  // QBL_QBLCOLORS_QBLCOLORS_H
