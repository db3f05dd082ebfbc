// SPDX-License-Identifier: MIT
// The string scrambler (part of stringl.h).
//
// A fixed, reversible substitution of the character codes 1 to 255 by a pseudo-random
// permutation; code 0 and codes above 255 map to themselves. It hides text from a casual look and
// is not encryption. The tables are built from a fixed seed when the library starts, so every run
// scrambles alike.
//
// Thread safety: not synchronised (InitScramble rewrites the tables the others read).
#ifndef QBL_STRINGL_SCRAMBLE_H
#define QBL_STRINGL_SCRAMBLE_H

#include <cstdint>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// The seed the stringl module passes to InitScramble at start-up.
inline constexpr int32_t kStartupScrambleSeed = 0x5EED1AB5;

// Sets the process-wide RandSeed to Seed (resetting the application's random sequence) and
// rebuilds the permutation from it. Text scrambled under the old tables no longer descrambles.
// Thread safety: not synchronised.
QBL_API void InitScramble(int32_t Seed);

// S with every code 1..255 replaced through the permutation; same length as S.
QBL_API String Scramble(const String& S);

// The inverse of Scramble: DeScramble(Scramble(S)) == S for every S.
QBL_API String DeScramble(const String& S);

}  // namespace qbl

#endif  // QBL_STRINGL_SCRAMBLE_H
