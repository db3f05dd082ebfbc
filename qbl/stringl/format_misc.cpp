// SPDX-License-Identifier: MIT
// Boolean words, two-way choices and repeated characters.
#include "qbl/stringl/format.h"

#include <algorithm>
#include <array>

namespace qbl {

// Each Mode from 0 to 7 selects one fixed pair of words for true and false.
String BoolToStr(bool Flag, int32_t Mode) {
  struct WordPair {
    const char16_t* True;
    const char16_t* False;
  };
  static constexpr std::array<WordPair, 8> kPairs{{{u"TRUE", u"FALSE"},
                                                   {u"T", u"F"},
                                                   {u".T.", u".F."},
                                                   {u"1", u"0"},
                                                   {u"-1", u"0"},
                                                   {u"FF", u"00"},
                                                   {u"YES", u"NO"},
                                                   {u"GOOD", u"BAD"}}};
  // Any Mode outside 0..7, negative ones included, falls back to the first pair, so
  // BoolToStr(true, 9) gives "TRUE".
  const WordPair& P =
      Mode >= 0 && Mode < static_cast<int32_t>(kPairs.size()) ? kPairs[Mode] : kPairs[0];
  return Flag ? P.True : P.False;
}

String BinString(bool Flag, const String& TrueText, const String& FalseText) {
  return Flag ? TrueText : FalseText;
}

String MultiChar(Char Ch, int32_t Count) {
  // Count is clamped to 1..255, so zero or a negative count still yields one character and 300
  // yields 255.
  return String(static_cast<std::size_t>(std::clamp(Count, 1, 255)), Ch);
}

}  // namespace qbl
