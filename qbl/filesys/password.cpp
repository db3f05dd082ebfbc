// SPDX-License-Identifier: MIT
// Pronounceable random passwords from the process-wide generator.
#include "qbl/filesys/password.h"

#include <algorithm>

#include "qbl/rtl/random.h"

namespace qbl {
namespace {

constexpr StringView kVowels = u"aeiouy";
constexpr StringView kConsonants = u"bcdfghjklmnpqrstvwxz";
constexpr StringView kSigns = u"_!$%#=";
// The digits go before this (0-based) position, or at the end of a shorter text.
constexpr std::size_t kDigitsAt = 6;

// Random(N) is taken as an index from 0 to N - 1, the range the Random(16) + 1 mapping below also
// relies on.
Char RandomOf(StringView Alphabet) {
  return Alphabet[static_cast<std::size_t>(Random(static_cast<int32_t>(Alphabet.size())))];
}

}  // namespace

String InventPassword(int32_t Len) {
  Len = std::clamp(Len, 4, 14);
  String Result;
  // Len 9 gives a vowel, 9 / 2 - 1 = 3 pairs and two digits, 1 + 6 + 2 = 9 characters; Len 8 gives
  // 3 pairs and two digits, 8 characters.
  if (Len % 2 == 1) Result += RandomOf(kVowels);
  for (int32_t Pair = 0; Pair < Len / 2 - 1; ++Pair) {
    Result += RandomOf(kConsonants);
    Result += RandomOf(kVowels);
  }
  const int32_t Number = Random(100);
  // A draw of 47 gives '4' then '7'; a draw of 5 gives "05".
  const Char Digits[] = {static_cast<Char>(u'0' + Number / 10),
                         static_cast<Char>(u'0' + Number % 10)};
  Result.insert(std::min(kDigitsAt, Result.size()), Digits, 2);
  return Result;
}

String InventPassword(int32_t Len, bool MixCase, bool Specials) {
  String Result = InventPassword(Len);
  // Last uses Len as given: Len 3 is clamped to 4 characters but only 3 are visited, and Len 20
  // stops at the 14 characters.
  const std::size_t Last = Len <= 0 ? 0 : std::min(static_cast<std::size_t>(Len), Result.size());
  if (MixCase) {
    for (std::size_t I = 0; I < Last; ++I) {
      if (Random() > 0.5 && Result[I] >= u'a' && Result[I] <= u'z')
        Result[I] = AsciiUpCase(Result[I]);
    }
  }
  if (Specials) {
    for (std::size_t I = 0; I < Last; ++I) {
      if (Random() <= 0.8) continue;
      // R runs from 1 to 16: 1..6 pick kSigns[R - 1], and 7..16 give the digits '0'..'9', so R =
      // 16 yields '9'.
      const int32_t R = Random(16) + 1;
      Result[I] =
          R >= 7 ? static_cast<Char>(u'0' + (R - 7)) : kSigns[static_cast<std::size_t>(R - 1)];
    }
  }
  return Result;
}

}  // namespace qbl
