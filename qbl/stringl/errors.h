// SPDX-License-Identifier: MIT
// The exception that the functions and classes of the stringl module raise for their own failures.
//
// Every topic header of the module whose functions raise it includes this header, so a caller
// of one topic can name and catch it without the module's umbrella header.
//
// Thread safety: one thread at a time per exception object.
#ifndef QBL_STRINGL_ERRORS_H
#define QBL_STRINGL_ERRORS_H

#include "qbl/qblbase/exceptions.h"
#include "qbl/rtl/api.h"

namespace qbl {

// Failures of the stringl module.
// Thread safety: one thread at a time.
class QBL_API EQBLStringlError : public EQBLError {
 public:
  using EQBLError::EQBLError;
};

}  // namespace qbl

#endif  // QBL_STRINGL_ERRORS_H
