// String editing and classification (part of stringl.h).
//
// Free functions that trim, fill, cut, search, count, replace and classify strings. Every
// function takes its strings by value semantics and returns a new string; none raises.
//
// Conventions shared by all of them:
//   - Positions are 1-based; a character is one UTF-16 code unit.
//   - A blank is U+0020 only: tabs and other white space are ordinary characters.
//   - The classes are ASCII only: a digit is '0'..'9', a letter 'A'..'Z' or 'a'..'z', a
//     hexadecimal character a digit, 'A'..'F' or 'a'..'f'.
//   - "ASCII lowercase/uppercase" changes only the 26 letters; the locale-aware functions
//     (ChangeCase, EqualAnsiStrings) use full Unicode case rules.
//
//   StripLTBlanks(u"  a b ")                       == u"a b"
//   NumberedPos(u"bc", u"abcbcbc", 1, 2, false)     == 4
//   StringIx(u"b", {u"a", u"b"})                   == 2
//   ReplaceStringInString(u"aaa", u"a", u"aa", false) == u"aaaaaa"
#ifndef QBL_STRINGL_EDIT_H
#define QBL_STRINGL_EDIT_H

#include <cstdint>
#include <initializer_list>
#include <span>

#include "qbl/rtl/text.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Trimming, filling and cutting
// ----------------------------------------------------------------------------------------------

// S without its leading and trailing blanks (U+0020); empty when S is empty or all blanks.
String StripLTBlanks(const String& S);

// S with the directory separator appended unless it already ends in '\' or '/'; an empty S
// stays empty. The separator appended is '/', the host's: EnsureTrailingBkSlash(u"c:") is
// u"c:/", while u"dir\\" is returned unchanged.
String EnsureTrailingBkSlash(const String& S);

// ----------------------------------------------------------------------------------------------
// Searching and counting
// ----------------------------------------------------------------------------------------------

// Position in S of the Occurrence-th occurrence of SubStr at or after StartPos (below 1 counts
// as 1). Occurrences do not overlap: each search resumes right after the previous match, so
// NumberedPos(u"aa", u"aaaa", 1, 2, false) is 3. With IgnoreCase both strings are compared in
// ASCII lowercase. 0 when there are fewer occurrences, when SubStr is empty or when Occurrence
// is 0 or less. Linear in the length of S.
int32_t NumberedPos(const String& SubStr, const String& S, int32_t StartPos, int32_t Occurrence,
                    bool IgnoreCase);

// 1-based index of the first element of Items equal to S (exact comparison); 0 if none.
int32_t StringIx(const String& S, std::span<const String> Items);
int32_t StringIx(const String& S, std::initializer_list<String> Items);

// As StringIx above when CaseSensitive is true; otherwise S and the elements are compared in
// ASCII lowercase.
int32_t StringIx(const String& S, bool CaseSensitive, std::span<const String> Items);
int32_t StringIx(const String& S, bool CaseSensitive, std::initializer_list<String> Items);

// ----------------------------------------------------------------------------------------------
// Replacing and removing
// ----------------------------------------------------------------------------------------------

// S with every OldCh replaced by NewCh.
String ReplaceCharInString(const String& S, Char OldCh, Char NewCh);

}  // namespace qbl

#endif  // QBL_STRINGL_EDIT_H
