// SPDX-License-Identifier: MIT
// Helpers shared by the dstruct sources: the components' out-of-memory text, byte logic and
// geometric growth.
#ifndef QBL_DSTRUCT_DSTRUCT_INTERNAL_H
#define QBL_DSTRUCT_DSTRUCT_INTERNAL_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qbl/dstruct/containers.h"
#include "qbl/dstruct/errors.h"
#include "qbl/qblbase/component_internal.h"

namespace qbl::detail {

// The text of EQBLDStructError when a component's storage cannot be allocated
// (AllocateOrRaise<EQBLDStructError>).
inline constexpr StringView kNoMemoryText = u"not enough memory on heap";

// a[i] := a[i] <Op> b[i] for i in 0..n-1 (the six TLogicOp values).
inline void CombineBytes(uint8_t* a, const uint8_t* b, std::size_t n, TLogicOp Op) noexcept {
  auto Loop = [&](auto F) {
    for (std::size_t i = 0; i < n; ++i) a[i] = static_cast<uint8_t>(F(a[i], b[i]));
  };
  switch (Op) {
    case loAND:
      Loop([](unsigned x, unsigned y) { return x & y; });
      break;
    case loOR:
      Loop([](unsigned x, unsigned y) { return x | y; });
      break;
    case loXOR:
      Loop([](unsigned x, unsigned y) { return x ^ y; });
      break;
    case loANDNot:
      Loop([](unsigned x, unsigned y) { return x & ~y; });
      break;
    case loORNot:
      Loop([](unsigned x, unsigned y) { return x | ~y; });
      break;
    case loXORNot:
      Loop([](unsigned x, unsigned y) { return x ^ ~y; });
      break;
  }
}

// Makes room for Count elements, growing geometrically as push_back would, so that a container
// grown step by step is copied only a logarithmic number of times. Raises std::bad_alloc (V
// unchanged) when memory runs out.
template <typename T, typename TAlloc>
void GrowFor(std::vector<T, TAlloc>& V, std::size_t Count) {
  if (Count > V.capacity()) V.reserve(std::max(Count, 2 * V.capacity()));
}

}  // namespace qbl::detail

#endif  // QBL_DSTRUCT_DSTRUCT_INTERNAL_H
