// File-system utilities (module filesys).
#ifndef QBL_FILESYS_FILESYS_H
#define QBL_FILESYS_FILESYS_H

#include "qbl/qblbase/exceptions.h"

namespace qbl {

// Failures of the filesys module.
class EQBLFileSysError : public EQBLError {
 public:
  using EQBLError::EQBLError;
};

}  // namespace qbl

#endif  // QBL_FILESYS_FILESYS_H
