// SPDX-License-Identifier: MIT
// Helpers private to the library for the modules' components: the allocation guard.
#ifndef QBL_QBLBASE_COMPONENT_INTERNAL_H
#define QBL_QBLBASE_COMPONENT_INTERNAL_H

#include <new>
#include <stdexcept>
#include <utility>

#include "qbl/qblbase/exceptions.h"

namespace qbl::detail {

// Runs Allocate; a failed allocation (std::bad_alloc, or std::length_error for a size beyond
// what the container can hold) becomes EException with Message as it stands, for a class whose
// documented message is not in the component form. Anything else Allocate raises passes
// unchanged.
template <class EException, class F>
void AllocateOrRaise(const String& Message, F&& Allocate) {
  try {
    std::forward<F>(Allocate)();
  } catch (const std::bad_alloc&) {
    throw EException(Message);
  } catch (const std::length_error&) {
    throw EException(Message);
  }
}

// The same with the component form of the message: "Component \"<Name>\": <Text>".
//
//   detail::AllocateOrRaise<EQBLDStructError>(*this, u"not enough memory on heap",
//                                             [&] { FData.assign(n, 0); });
template <class EException, class F>
void AllocateOrRaise(const TComponent& Component, StringView Text, F&& Allocate) {
  AllocateOrRaise<EException>(ComponentMessage(Component, Text), std::forward<F>(Allocate));
}

}  // namespace qbl::detail

#endif  // QBL_QBLBASE_COMPONENT_INTERNAL_H
