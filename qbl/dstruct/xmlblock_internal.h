// SPDX-License-Identifier: MIT
// Helpers shared by the XML-like blocks of TStringArray and TAssocArray: escaping, integers and
// the start line that identifies a block.
//
// A block is written as lines: an optional XML header, an empty line, a comment naming the
// class, the start tag `<name sig="SIG" vers="1.0" id="DATAID">`, one element per line, and the
// end tag `</name>`. Texts are escaped so that the block is plain ASCII: "&lt;", "&gt;",
// "&amp;", "&quot;" for < > & ", and "&#N;" (N the decimal UTF-16 code) for every other
// character below 32 or above 126.
#ifndef QBL_DSTRUCT_XMLBLOCK_INTERNAL_H
#define QBL_DSTRUCT_XMLBLOCK_INTERNAL_H

#include <cstdint>

#include "qbl/rtl/text.h"

namespace qbl::detail {

// S with the characters that would break a block escaped (see above).
String EscapeBlockText(StringView S);

// Undoes EscapeBlockText: the four named entities and "&#N;" (1 to 5 decimal digits, at most
// 65535); every other character stands for itself. False for any other "&".
bool UnescapeBlockText(StringView S, String& Out);

// The whole of S as a decimal integer (an optional "-", then 1 to 18 digits) within Lo..Hi.
bool ParseBlockInteger(StringView S, int64_t Lo, int64_t Hi, int64_t& Value);

// `<Name sig="Sig" vers="1.0" id="DataID escaped">`.
String BlockStartTag(StringView Name, StringView Sig, const String& DataID);

// `<!-- ClassName / QBL Component Suite -->`.
String BlockComment(StringView ClassName);

// True when Line holds the start tag of a block Name (compared in ASCII lower case) whose sig
// attribute is Sig and, unless DataID is empty, whose id attribute is DataID, both compared in
// ASCII lower case.
bool IsBlockStart(const String& Line, StringView Name, StringView Sig, const String& DataID);

}  // namespace qbl::detail

#endif  // QBL_DSTRUCT_XMLBLOCK_INTERNAL_H
