// SPDX-License-Identifier: MIT
// Strings and text conversions: UTF-16 strings, UTF-8 and Windows-1252 at the OS boundary, case.
//
// qbl strings are UTF-16 (`String`), with 1-based character positions wherever the library
// documents a position. Short strings (`ShortString`) hold 8-bit Windows-1252 text of at most
// 255 characters. The conversions below never fail: bad input becomes U+FFFD or "?".
//
// Thread safety: safe from several threads.
#ifndef QBL_RTL_TEXT_H
#define QBL_RTL_TEXT_H

#include "qbl/rtl/api.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qbl {

using Char = char16_t;
using String = std::u16string;
using StringView = std::u16string_view;
using ShortString = std::string;
using Extended = long double;

// The longest text a `ShortString` holds; longer input is cut where it is stored.
inline constexpr std::size_t kShortStringMax = 255;

// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
QBL_API std::string ToUtf8(StringView S);

// UTF-8 to UTF-16. Every invalid or truncated sequence, overlong form, encoded surrogate and
// code point above U+10FFFF becomes one U+FFFD.
QBL_API String FromUtf8(std::string_view S);

// File names: the bytes of a host file name (a Linux name need not be UTF-8) to a string and
// back without loss. Valid UTF-8 decodes as usual; each byte that is not part of a valid
// sequence becomes the lone surrogate U+DC80..U+DCFF of its value (0x80..0xFF), so two
// different names never give the same string, and ToHostName(FromHostName(B)) == B for every
// B. Use these for names and paths and FromUtf8 / ToUtf8 for text.
QBL_API String FromHostName(std::string_view Bytes);
// The inverse of FromHostName: a lone surrogate U+DC80..U+DCFF (one that does not end a
// surrogate pair) becomes its byte, everything else UTF-8 as ToUtf8 writes it (other lone
// surrogates become U+FFFD, as they cannot come from a host name).
QBL_API std::string ToHostName(StringView Name);

// One Windows-1252 byte as a character. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same code.
QBL_API Char AnsiCharToChar(uint8_t B);

// One character as a Windows-1252 byte; a character outside the code page becomes '?'.
QBL_API uint8_t CharToAnsiChar(Char C);

// Windows-1252 text to UTF-16 and back; characters outside the code page become '?'.
QBL_API String AnsiToString(std::string_view S);
QBL_API std::string StringToAnsi(StringView S);

// A `ShortString` from a string: Windows-1252, cut to 255 characters.
QBL_API ShortString ToShortString(StringView S);

// ASCII case rules: only 'a'..'z' and 'A'..'Z' change.
QBL_API Char AsciiUpCase(Char C);
QBL_API Char AsciiLowCase(Char C);
QBL_API String AsciiUpperCase(StringView S);
QBL_API String AsciiLowerCase(StringView S);

// Locale-aware case mapping (full Unicode rules; the string may change length).
QBL_API String LocaleUpperCase(StringView S);
QBL_API String LocaleLowerCase(StringView S);
// Simple one-to-one case mapping of one character.
QBL_API Char LocaleUpCaseChar(Char C);
QBL_API Char LocaleLowCaseChar(Char C);

// Locale-aware comparison without regard to case: < 0, 0 or > 0.
QBL_API int LocaleCompareText(StringView A, StringView B);
// Locale-aware comparison with regard to case: < 0, 0 or > 0.
QBL_API int LocaleCompareStr(StringView A, StringView B);

// Decimal text of an integer.
QBL_API String IntToStr(int64_t Value);

}  // namespace qbl

#endif  // QBL_RTL_TEXT_H
