// SPDX-License-Identifier: MIT
// String editing and classification (part of stringl.h).
//
// Free functions that trim, fill, cut, search, count, replace and classify strings. Each takes
// its strings as values and returns a new string; none raises, every input yields a result.
//
// Conventions shared by all of them:
//   - Positions are 1-based; a character is one UTF-16 code unit.
//   - A blank is U+0020 only: tabs and other white space are ordinary characters.
//   - The classes are ASCII only: a digit is '0'..'9', a letter 'A'..'Z' or 'a'..'z', a
//     hexadecimal character a digit, 'A'..'F' or 'a'..'f'.
//   - "ASCII lowercase/uppercase" changes only the 26 letters; the locale-aware functions
//     (ChangeCase, EqualAnsiStrings) use the full Unicode case rules.
//
//   StripLTBlanks(u"  a b ")                          == u"a b"
//   NumberedPos(u"bc", u"abcbcbc", 1, 2, false)        == 4
//   StringIx(u"b", {u"a", u"b"})                      == 2
//   ReplaceStringInString(u"aaa", u"a", u"aa", false) == u"aaaaaa"
//   StringContains(u"abc1", u"//dig")                 == true
//
// The searches (NumberedPos, PosLast, CountStringInString, ReplaceStringInString) run in time
// linear in the length of the string searched, whatever the pattern.
//
// Thread safety: safe from several threads.
#ifndef QBL_STRINGL_EDIT_H
#define QBL_STRINGL_EDIT_H

#include <cstdint>
#include <initializer_list>
#include <span>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Trimming, filling and cutting
// ----------------------------------------------------------------------------------------------

// S without its leading and trailing blanks (U+0020); empty when S is empty or all blanks.
// Tabs are kept: StripLTBlanks(u"\ta ") is u"\ta".
QBL_API String StripLTBlanks(const String& S);

// S without its leading blanks; empty when S is empty or all blanks.
QBL_API String StripLeadingBlanks(const String& S);

// S without its trailing blanks; empty when S is empty or all blanks.
QBL_API String StripTrailingBlanks(const String& S);

// S without the run of Ch at its start; empty when S holds only Ch.
// StripLeadingChars(u'0', u"007") is u"7".
QBL_API String StripLeadingChars(Char Ch, const String& S);

// S without the run of Ch at its end; empty when S holds only Ch.
// StripTrailingChars(u'0', u"1.500") is u"1.5".
QBL_API String StripTrailingChars(Char Ch, const String& S);

// S with the directory separator appended unless it already ends in '\' or '/'; an empty S
// stays empty. The separator appended is the host's '/': EnsureTrailingBkSlash(u"c:") is
// u"c:/", while u"c:\\dir\\" comes back unchanged.
QBL_API String EnsureTrailingBkSlash(const String& S);

// S with Ch appended unless it already ends with Ch; an empty S stays empty.
QBL_API String EnsureTrailingChar(Char Ch, const String& S);

// S with Ch put in front unless it already starts with Ch; an empty S stays empty.
QBL_API String EnsureLeadingChar(Char Ch, const String& S);

// S centred in a field of Len characters: d = Len - length(S) blanks are split d / 2 before and
// the rest (the odd one) after. When S is not shorter than Len, its first Len characters.
// CenterString(u"ab", 5) is u" ab  ".
QBL_API String CenterString(const String& S, uint8_t Len);

// S right-aligned in Len characters (blanks in front); its first Len characters when S is not
// shorter than Len.
QBL_API String RightString(const String& S, uint8_t Len);

// S left-aligned in Len characters (blanks after); its first Len characters when S is not
// shorter than Len.
QBL_API String LeftString(const String& S, uint8_t Len);

// S itself when it has at most MaxLen characters; otherwise its first MaxLen - 2 characters
// followed by "..", so the result has exactly MaxLen characters. For MaxLen below 2 the result
// is the first MaxLen characters of ".." (empty for 0 or less).
// AbbrevString(u"abcdefgh", 5) is u"abc..".
QBL_API String AbbrevString(const String& S, int32_t MaxLen);

// The characters of S in reverse order (code unit by code unit).
QBL_API String ReverseString(const String& S);

// ----------------------------------------------------------------------------------------------
// Searching and counting
// ----------------------------------------------------------------------------------------------

// Position in S of the Occurrence-th occurrence of SubStr at or after StartPos (a StartPos
// below 1 counts as 1). Occurrences do not overlap: each search resumes right after the
// previous match, so NumberedPos(u"aa", u"aaaa", 1, 2, false) is 3. With IgnoreCase both
// strings are compared in ASCII lowercase. 0 when there are fewer occurrences, when SubStr is
// empty or when Occurrence is 0 or less.
QBL_API int32_t NumberedPos(const String& SubStr, const String& S, int32_t StartPos,
                            int32_t Occurrence, bool IgnoreCase);

// Position of the last occurrence of SubStr in S, found by scanning from the left with each
// search resuming right after the previous match (so occurrences do not overlap):
// PosLast(u"aa", u"aaa") is 1. 0 when there is none or SubStr is empty.
QBL_API int32_t PosLast(const String& SubStr, const String& S);

// Number of non-overlapping occurrences of SubStr in S, scanning from the left; without
// CaseSensitive both are compared in ASCII lowercase. An empty SubStr counts 0.
QBL_API int32_t CountStringInString(const String& SubStr, const String& S, bool CaseSensitive);

// Number of characters of S equal to Ch; without CaseSensitive both are compared in ASCII
// uppercase.
QBL_API int32_t CountCharInString(Char Ch, const String& S, bool CaseSensitive);

// 1-based index of the first element of Items equal to S (exact comparison); 0 if none.
QBL_API int32_t StringIx(const String& S, std::span<const String> Items);
QBL_API int32_t StringIx(const String& S, std::initializer_list<String> Items);

// As StringIx above when CaseSensitive is true; otherwise S and the elements are compared in
// ASCII lowercase.
QBL_API int32_t StringIx(const String& S, bool CaseSensitive, std::span<const String> Items);
QBL_API int32_t StringIx(const String& S, bool CaseSensitive, std::initializer_list<String> Items);

// Position of the first character of S that is not a blank; 0 when S is empty or all blanks.
QBL_API int32_t FindFirstNonBlank(const String& S);

// True when S is not empty and every character of it equals Ch.
QBL_API bool TestAllChar(const String& S, Char Ch);

// True when S1 and S2 are equal by the locale-aware comparison that ignores case. Each string
// ends at its first code 0: text after an embedded U+0000 is not compared.
QBL_API bool EqualAnsiStrings(const String& S1, const String& S2);

// ----------------------------------------------------------------------------------------------
// Replacing and removing
// ----------------------------------------------------------------------------------------------

// S with every OldCh replaced by NewCh.
QBL_API String ReplaceCharInString(const String& S, Char OldCh, Char NewCh);

// S with every occurrence of OldStr replaced by NewStr, from left to right; the search resumes
// after the inserted text, which is never rescanned, so NewStr may contain OldStr. With
// IgnoreCase occurrences are found in ASCII lowercase. An empty OldStr changes nothing.
QBL_API String ReplaceStringInString(const String& S, const String& OldStr, const String& NewStr,
                                     bool IgnoreCase);

// S without any Ch.
QBL_API String RemoveCharInString(const String& S, Char Ch);

// S without the control characters of codes 0 to 31.
QBL_API String RemoveControlChars(const String& S);

// S with its escapes resolved, walking from the left: "\#hh" (two hexadecimal digits, either
// case) becomes the one character of code hh, and "\\" becomes one backslash. The walk goes on
// after the character produced, so the text \\#41 gives \#41 and \#41\#42 gives AB.
// Any other backslash, a "\#" not followed by two hexadecimal digits, and a backslash at the
// end stay as they are.
QBL_API String ProcessHexChars(const String& S);

// S with every character that is not an ASCII letter or digit replaced by '_'.
QBL_API String ReduceStringToAZ09(const String& S);

// S with every character outside the portable file-name set replaced by '_'. Kept are the
// ASCII letters and digits and ! # $ % & ' ( ) - . @ ^ _ ` { } ~; replaced are the blank, the
// control characters, " * + , / : ; < = > ? [ \ ] |, code 127 and everything above 127.
QBL_API String ReduceStringToFN83CompliantChars(const String& S);

// S with the German umlauts, sharp s and micro sign written out in ASCII: ä ö ü become ae oe
// ue, ß becomes ss, µ (U+00B5) becomes u, and Ä Ö Ü become Ae Oe Ue before a lowercase ASCII
// letter and AE OE UE otherwise (also at the end): u"Äpfel" gives u"Aepfel", u"ÄRGER" gives
// u"AERGER".
QBL_API String ExpandDiphthongs(const String& S);

// S with the first letter of each word in ASCII uppercase. ASCII letters and characters above
// 127 are word characters (the latter are never changed); a digit continues a word without
// being one; every other character up to 127 starts a new word.
// u"hello world-wide 2go" gives u"Hello World-Wide 2go".
QBL_API String CapitalizeString(const String& S);

// S with the case of every character swapped by the locale-aware simple case mapping: a
// character that has an uppercase form different from itself becomes that, any other its
// lowercase form. u"Hello ÄÖ" gives u"hELLO äö".
QBL_API String ChangeCase(const String& S);

// ----------------------------------------------------------------------------------------------
// Classification
// ----------------------------------------------------------------------------------------------

// '0'..'9'.
QBL_API bool IsDigit(Char Ch);

// 'A'..'Z' or 'a'..'z'.
QBL_API bool IsLetter(Char Ch);

// A digit or an ASCII letter.
QBL_API bool IsDigitLetter(Char Ch);

// A digit, 'A'..'F' or 'a'..'f'.
QBL_API bool IsHexChar(Char Ch);

// One of the seven characters ä ö ü Ä Ö Ü ß.
QBL_API bool IsUmlaut(Char Ch);

// A heuristic: true when the longest run of consecutive ASCII uppercase letters in S has at
// least 2 letters and is longer than the number of ASCII lowercase letters and digits in the
// whole of S. u"USA", u"PhD-ABC" and u"the NATO" qualify; u"Ab", u"A" and u"ABc123" do not.
QBL_API bool IsAbbreviation(const String& S);

// True when at least one character of S is in the character list Chars; false for an empty S.
// In Chars these macros stand for groups of characters:
//   "//dig"   0123456789           "//lc"  a..z           "//uc"  A..Z
//   "//31dwn" the codes 0 to 31    "//128up" the codes 128 to 255
// Only the codes 0 to 255 can be listed: a character above 255, in Chars or in S, is never in
// the list. StringContains(u"abc1", u"//dig") is true.
QBL_API bool StringContains(const String& S, const String& Chars);

// True when at least one character of S is not in the list Chars (macros as for
// StringContains); so a character above 255 in S always makes it true. False for an empty S.
// StringContainsOtherThan(u"abc", u"//lc") is false.
QBL_API bool StringContainsOtherThan(const String& S, const String& Chars);

}  // namespace qbl

#endif  // QBL_STRINGL_EDIT_H
