// SPDX-License-Identifier: MIT
// The scrambler's permutation tables.
#include "qbl/stringl/scramble.h"

#include <array>

#include "qbl/rtl/random.h"

namespace qbl {
namespace {

// Entry 0 of both tables stays 0, so code 0 maps to itself in each direction.
std::array<uint8_t, 256> Forward{};
std::array<uint8_t, 256> Inverse{};

String MapThrough(const String& S, const std::array<uint8_t, 256>& Table) {
  String Out(S);
  for (Char& C : Out) {
    // Codes above 255 pass through unchanged.
    if (C <= 0xFF) C = Table[C];
  }
  return Out;
}

}  // namespace

void InitScramble(int32_t Seed) {
  RandSeed = static_cast<uint32_t>(Seed);
  Forward.fill(0);
  Inverse.fill(0);
  for (int I = 1; I <= 255; ++I) {
    int V;
    do {
      V = Random(255) + 1;
    } while (Inverse[V] != 0);
    Forward[I] = static_cast<uint8_t>(V);
    Inverse[V] = static_cast<uint8_t>(I);
  }
}

String Scramble(const String& S) { return MapThrough(S, Forward); }

String DeScramble(const String& S) { return MapThrough(S, Inverse); }

}  // namespace qbl
