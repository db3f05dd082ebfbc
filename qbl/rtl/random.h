// SPDX-License-Identifier: MIT
// The process-wide pseudo-random generator.
//
// A 32-bit linear congruential generator: each draw sets RandSeed := RandSeed * 134775813 + 1
// (mod 2^32). Setting `RandSeed` reproduces a sequence exactly; the generator is not
// synchronised and not suitable for secrets.
//
// Thread safety: not synchronised (one generator for the process).
#ifndef QBL_RTL_RANDOM_H
#define QBL_RTL_RANDOM_H

#include "qbl/rtl/api.h"

#include <cstdint>

namespace qbl {

// The generator's state. Loading the library seeds the string scrambler through it, so it holds
// a fixed value (not 0) when main starts; set it, or call Randomize, for a sequence of your own.
// Thread safety: not synchronised.
QBL_API extern uint32_t RandSeed;

// A draw 0 <= r < Range; 0 when Range <= 0.
QBL_API int32_t Random(int32_t Range);
// A draw 0 <= r < 1.
QBL_API double Random();
// Seeds the generator from the clock.
QBL_API void Randomize();

}  // namespace qbl

#endif  // QBL_RTL_RANDOM_H
