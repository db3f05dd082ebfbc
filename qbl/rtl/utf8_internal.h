// SPDX-License-Identifier: MIT
// The two UTF-8 decoders behind FromUtf8, exposed so that tests and benchmarks can hold them
// against each other.
//
// FromUtf8 decodes through ICU as far as the text is well-formed and goes on by hand from the
// first piece that is not: ICU's substitution replaces each maximal ill-formed subpart
// ("\xE0\x80\xAF" gives three U+FFFD), while the library's rule gives one U+FFFD per invalid
// sequence ("\xE0\x80\xAF" gives one).
#ifndef QBL_RTL_UTF8_INTERNAL_H
#define QBL_RTL_UTF8_INTERNAL_H

#include <cstddef>
#include <string_view>

#include "qbl/rtl/text.h"

namespace qbl::detail {

// The conversions run ICU on pieces of at most this many code units, so that ICU's 32-bit
// lengths hold for any input and the work buffer stays small. A piece never ends inside a
// character.
inline constexpr std::size_t kUtfPiece = 4096;

// Appends to Out the UTF-16 of S through ICU, piece by piece, up to the first piece that holds
// an ill-formed sequence; returns the number of bytes decoded, S.size() when S is well-formed
// (noncharacters and U+0000 are well-formed). The bytes decoded always end a character.
std::size_t Utf8ToUtf16Strict(std::string_view S, String& Out);

// Appends to Out the UTF-16 of S decoded by hand with the library's replacement rule: every
// invalid or truncated sequence, overlong form, encoded surrogate and code point above
// U+10FFFF becomes one U+FFFD.
void Utf8ToUtf16Replacing(std::string_view S, String& Out);

}  // namespace qbl::detail

#endif  // QBL_RTL_UTF8_INTERNAL_H
