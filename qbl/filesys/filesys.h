// File-system utilities (module filesys): paths, copying with progress, tree operations,
// scanning by mask, text-file inspection, the ASC header and the universal save dialog.
#ifndef QBL_FILESYS_FILESYS_H
#define QBL_FILESYS_FILESYS_H

#include "qbl/filesys/ascheader.h"
#include "qbl/filesys/copy.h"
#include "qbl/filesys/fileops.h"
#include "qbl/filesys/paths.h"
#include "qbl/filesys/savedialog.h"
#include "qbl/filesys/textfiles.h"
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
