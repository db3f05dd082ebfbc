// File-system utilities (module filesys).
#ifndef QBL_FILESYS_FILESYS_H
#define QBL_FILESYS_FILESYS_H

#include "qbl/qblbase/exceptions.h"
#include "qbl/rtl/api.h"

namespace qbl {

// Failures of the filesys module.
class QBL_API EQBLFileSysError : public EQBLError {
 public:
  using EQBLError::EQBLError;
};

}  // namespace qbl

#endif  // QBL_FILESYS_FILESYS_H
