// SPDX-License-Identifier: MIT
// Pronounceable random passwords (part of filesys.h).
//
// A password alternates consonants and vowels and carries two digits:
//   InventPassword(8)              e.g. u"kafoxe27"   (three consonant-vowel pairs, two digits)
//   InventPassword(10, true, true) e.g. u"K!fOxe27mu" (random capitals, digits and signs)
//
// The letters and digits are drawn from the process-wide generator of qbl/rtl/random.h
// (`Random`), which the library never seeds: a given `RandSeed` gives a given password. That
// generator is a 32-bit linear congruential one and NOT a source of secrets: anyone who sees
// one password or knows roughly when the generator was seeded can work out the others. Seed it
// from the operating system's random source (getrandom) before each password that guards
// anything, as `qbl password` does, or use a cryptographic generator instead.
#ifndef QBL_FILESYS_PASSWORD_H
#define QBL_FILESYS_PASSWORD_H

#include <cstdint>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// The functions share the process-wide generator with the application; calls from several
// threads interleave its sequence.
// Thread safety: not synchronised.

// A pronounceable password of Len characters, Len clamped to 4..14: a random vowel first when
// Len is odd, then consonant-vowel pairs (consonants "bcdfghjklmnpqrstvwxz", vowels "aeiouy"),
// and two random digits ("00" to "99") inserted before the seventh character, or at the end of
// a shorter text. So up to 8 characters it ends with the digits, and from 8 on they stand at
// positions 7 and 8: InventPassword(4) is consonant, vowel, digit, digit.
QBL_API String InventPassword(int32_t Len);

// InventPassword(Len), then changes: with MixCase, each position from 1 to the smaller of Len
// (as given, unclamped) and the length becomes upper case when a draw of `Random()` exceeds 0.5
// and it holds a letter a..z; then with Specials, each such position whose draw exceeds 0.8
// becomes one of the signs "_!$%#=" or a digit (r = Random(16) + 1: r <= 6 gives the r-th
// sign, else the digit r - 7). Both steps draw for every position they visit, in that order.
// InventPassword(3, true, true) changes at most the first three of its four characters.
QBL_API String InventPassword(int32_t Len, bool MixCase, bool Specials);

}  // namespace qbl

#endif  // QBL_FILESYS_PASSWORD_H
