// CPU identification (module cpuid).
#ifndef QBL_CPUID_CPUID_H
#define QBL_CPUID_CPUID_H

#include "qbl/qblbase/qblbase.h"

namespace qbl {

// Failures of the cpuid module.
class EQBLCpuIdError : public EQBLError {
 public:
  using EQBLError::EQBLError;
};

}  // namespace qbl

#endif  // QBL_CPUID_CPUID_H
