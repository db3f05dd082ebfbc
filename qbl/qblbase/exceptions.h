// SPDX-License-Identifier: MIT
// The base class of every module exception and the message form of component errors.
#ifndef QBL_QBLBASE_EXCEPTIONS_H
#define QBL_QBLBASE_EXCEPTIONS_H

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/exception.h"

namespace qbl {

// Base of every module exception; catch it to catch any failure a qbl module reports.
// Thread safety: one thread at a time.
class QBL_API EQBLError : public Exception {
 public:
  using Exception::Exception;
};

// The message form of a component's errors: "Component \"<Name>\": <Text>".
// Thread safety: safe from several threads.
QBL_API String ComponentMessage(const TComponent& Component, StringView Text);

}  // namespace qbl

#endif  // QBL_QBLBASE_EXCEPTIONS_H
