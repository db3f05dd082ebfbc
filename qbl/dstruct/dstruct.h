// Data structures: containers, coders, checksums and combinatorics (module dstruct).
#ifndef QBL_DSTRUCT_DSTRUCT_H
#define QBL_DSTRUCT_DSTRUCT_H

#include "qbl/qblbase/qblbase.h"

namespace qbl {

// Failures of the dstruct module.
class EQBLDStructError : public EQBLError {
 public:
  using EQBLError::EQBLError;
};

}  // namespace qbl

#endif  // QBL_DSTRUCT_DSTRUCT_H
