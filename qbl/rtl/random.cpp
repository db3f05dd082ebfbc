// SPDX-License-Identifier: MIT
// The process-wide linear congruential generator.
#include "qbl/rtl/random.h"

#include <time.h>

namespace qbl {

uint32_t RandSeed = 0;

namespace {
uint32_t NextSeed() {
  RandSeed = RandSeed * 134775813u + 1u;
  return RandSeed;
}
}  // namespace

// Takes the top 32 bits of seed times Range, so the draw spans 0 .. Range - 1; for example, seed
// 2^31 with Range 10 gives 5.
int32_t Random(int32_t Range) {
  if (Range <= 0) return 0;
  const uint64_t Product = static_cast<uint64_t>(NextSeed()) * static_cast<uint32_t>(Range);
  return static_cast<int32_t>(Product >> 32);
}

// The seed is scaled by 1 / 2^32, so the result is never 1.
double Random() { return NextSeed() * (1.0 / 4294967296.0); }

void Randomize() {
  timespec Now{};
  clock_gettime(CLOCK_REALTIME, &Now);
  RandSeed = static_cast<uint32_t>(Now.tv_sec) * 1000003u + static_cast<uint32_t>(Now.tv_nsec);
}

}  // namespace qbl
