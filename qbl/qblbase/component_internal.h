// Helpers private to the library for the modules' components: the allocation guard.
#ifndef QBL_QBLBASE_COMPONENT_INTERNAL_H
#define QBL_QBLBASE_COMPONENT_INTERNAL_H

#include <new>
#include <stdexcept>
#include <utility>

#include "qbl/qblbase/exceptions.h"

namespace qbl::detail {

// Runs Allocate; a failed allocation (std::bad_alloc, or std::length_error for a size beyond
// what the container can hold) becomes the module's EException with the message
// "Component \"<Name>\": <Text>". Anything else Allocate raises passes unchanged.
//
//   detail::AllocateOrRaise<EQBLDStructError>(*this, u"not enough memory on heap",
//                                             [&] { FData.assign(n, 0); });
template <class EException, class F>
void AllocateOrRaise(const TComponent& Component, StringView Text, F&& Allocate) {
  try {
    std::forward<F>(Allocate)();
  } catch (const std::bad_alloc&) {
    throw EException(ComponentMessage(Component, Text));
  } catch (const std::length_error&) {
    throw EException(ComponentMessage(Component, Text));
  }
}

}  // namespace qbl::detail

#endif  // QBL_QBLBASE_COMPONENT_INTERNAL_H
