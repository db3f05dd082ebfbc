// Helpers shared by the dstruct sources: the allocation guard of the components.
#ifndef QBL_DSTRUCT_DSTRUCT_INTERNAL_H
#define QBL_DSTRUCT_DSTRUCT_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "qbl/dstruct/dstruct.h"

namespace qbl::detail {

// Runs Allocate; a failed allocation becomes EQBLDStructError "Component \"<Name>\": <Text>".
template <typename F>
void AllocateOrRaise(const TComponent& Component, StringView Text, F&& Allocate) {
  try {
    Allocate();
  } catch (const std::bad_alloc&) {
    throw EQBLDStructError(ComponentMessage(Component, Text));
  } catch (const std::length_error&) {
    throw EQBLDStructError(ComponentMessage(Component, Text));
  }
}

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

}  // namespace qbl::detail

#endif  // QBL_DSTRUCT_DSTRUCT_INTERNAL_H
