// SPDX-License-Identifier: MIT
// Reading XML-like tags out of a string (part of stringl.h).
//
// The string counterparts of the stream tag readers of the streams module, with the same
// syntax and the same rules:
//   - A tag is "<" followed by the tag text up to and including the first ">". The first blank
//     ends the tag name and starts the attribute text. A tag text ending in "/>" is an
//     empty-element tag, one starting with "/" a closing tag, one starting with "!" (comments,
//     declarations) is skipped.
//   - Tag names are compared in ASCII lower case with the entries of the caller's tag list,
//     which are therefore given in lower case; "/name" recognises a closing tag. A name that no
//     entry equals gives the last index of the list; the end of the input counts as the empty
//     name (the index of an "" entry, else the last index). A list ending in "" maps both to
//     that entry.
//   - The content of a start tag is the raw text up to the first closing tag of the same name
//     (any letter case); nested elements of the same name are not counted.
//   - Attributes keep the input's letter case, without leading and trailing blanks; pick
//     values out of them with ScanForXMLAttrib (streams module).
// An empty tag list raises EQBLStringlError.
//
//   int32_t Pos = 1;
//   String Attr, Content;
//   ReadNextTagInString(u"<a x=\"1\">hi</a>", Pos, {u"a", u""}, Attr, Content);
//   // == 0, Attr == u"x=\"1\"", Content == u"hi", Pos == 16
//
// Thread safety: safe from several threads.
#ifndef QBL_STRINGL_TAGS_H
#define QBL_STRINGL_TAGS_H

#include <cstdint>
#include <initializer_list>
#include <span>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"
#include "qbl/stringl/errors.h"

namespace qbl {

// Reads the next element of S from the 1-based position Pos (first brought into
// 1..length(S) + 1): skips text up to the next tag, reads the tag and, for a start tag, its
// content up to the matching closing tag. Returns the tag's index in TagList; Attributes and
// Content receive the attribute text and the content (empty for empty-element and closing tags,
// and at the end of S). Pos is left just after the last character consumed: after the closing
// tag, after the tag's ">", or at length(S) + 1.
QBL_API int32_t ReadNextTagInString(const String& S, int32_t& Pos, std::span<const String> TagList,
                                    String& Attributes, String& Content);
QBL_API int32_t ReadNextTagInString(const String& S, int32_t& Pos,
                                    std::initializer_list<String> TagList, String& Attributes,
                                    String& Content);

// Finds the next tag of S from Pos (brought into range as above) without reading any content: tag
// texts starting with "!" are skipped. Returns the tag's index in TagList, sets TagStart to the
// 1-based position of its "<", Attributes to its attribute text and Pos to just after its ">".
// A start tag's content is left unread, so nested tags are found by the next call. When no
// further tag exists, EndOfString is true, TagStart 0, Attributes empty, Pos length(S) + 1 and
// the result that of the empty name (an "" entry, else the last index); otherwise EndOfString is
// false.
QBL_API int32_t DetectNextTagInString(const String& S, int32_t& Pos, int32_t& TagStart,
                                      std::span<const String> TagList, String& Attributes,
                                      bool& EndOfString);
QBL_API int32_t DetectNextTagInString(const String& S, int32_t& Pos, int32_t& TagStart,
                                      std::initializer_list<String> TagList, String& Attributes,
                                      bool& EndOfString);

}  // namespace qbl

#endif  // QBL_STRINGL_TAGS_H
