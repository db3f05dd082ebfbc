// SPDX-License-Identifier: MIT
// The full 128-bit product of two 64-bit integers, for the hashes and exact number conversions.
#ifndef QBL_RTL_WIDEINT_INTERNAL_H
#define QBL_RTL_WIDEINT_INTERNAL_H

#include <cstdint>

namespace qbl::detail {

// The compiler's unsigned 128-bit integer (an extension both supported compilers have).
__extension__ using UInt128 = unsigned __int128;

// The 128-bit product of a and b.
struct TProduct128 {
  uint64_t Hi;
  uint64_t Lo;
};

inline TProduct128 Multiply64(uint64_t a, uint64_t b) noexcept {
  const UInt128 r = static_cast<UInt128>(a) * b;
  return {static_cast<uint64_t>(r >> 64), static_cast<uint64_t>(r)};
}

}  // namespace qbl::detail

#endif  // QBL_RTL_WIDEINT_INTERNAL_H
