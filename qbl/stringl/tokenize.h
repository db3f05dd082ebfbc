// SPDX-License-Identifier: MIT
// Tokenizing, word extraction and line reading (part of stringl.h).
//
// Functions that cut text into pieces: words delimited by the separator set WordSeps, fields of
// a delimited record, tokens of a string split at a delimiter (optionally with an escape
// character), lines of a multi-line string read one after the other, and a few helpers around
// them (uuencoding, line and column of a position, quoted names). Positions are 1-based, a
// character is one UTF-16 code unit, and nothing here raises.
//
//   CountWords(u"one two three")                    == 3
//   ExtractSubString(u"a,b,,d", 3, u",")             == u"d"
//   TOpenStringArray T; Tokenize(u"a;b;;c", u";", T) == 4   // "a", "b", "", "c"
//   ExtractParam(u"x, \"a,b\", y", 1, u',', u'"', u"-") == u"a,b"
//
// Thread safety: safe from several threads.
#ifndef QBL_STRINGL_TOKENIZE_H
#define QBL_STRINGL_TOKENIZE_H

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Types and the word separators
// ----------------------------------------------------------------------------------------------

// A set of the characters with codes 0 to 255, stored as 256 bits: bit (c mod 8) of byte
// (c div 8) is set when the character of code c is a member. A character above 255 is never a
// member.
// Thread safety: one thread at a time.
struct TCharSet {
  std::array<uint8_t, 32> Bits{};

  // True when Ch is a member.
  constexpr bool Contains(Char Ch) const {
    return Ch <= 0xFF && ((Bits[Ch >> 3] >> (Ch & 7)) & 1) != 0;
  }
};

// The set of the characters of Members (characters above 255 are left out).
constexpr TCharSet MakeCharSet(std::u16string_view Members) {
  TCharSet Set;
  for (const Char Ch : Members) {
    if (Ch <= 0xFF) Set.Bits[Ch >> 3] = static_cast<uint8_t>(Set.Bits[Ch >> 3] | (1 << (Ch & 7)));
  }
  return Set;
}

// The word separators: the codes 0, 10 and 13, the blank, the double quote, and
// # % ' ( ) * + , - . / : ; < = > [ \ ] { } (26 characters). The tab, ! ? & @ _ | ~, letters,
// digits and every character above 255 are not separators.
inline constexpr TCharSet WordSeps =
    MakeCharSet(std::u16string_view(u"\0\n\r \"#%'()*+,-./:;<=>[\\]{}", 26));

// A dynamic array of strings, indexed from 0.
using TOpenStringArray = std::vector<String>;

// The states of ParseQuotedName, in order.
enum TQuotedStrState : uint8_t { vsStart, vs1stQuote, vsQuote, vsNormal, vsEnd };

// ----------------------------------------------------------------------------------------------
// Words
// ----------------------------------------------------------------------------------------------

// Number of words of at least two characters in S, a word being a run of characters that are
// not in WordSeps. Single-character words never count; a word that runs to the end of S counts
// like any other: CountWords(u"a bb ccc") is 2, CountWords(u"one two") is 2, and an empty S
// gives 0.
QBL_API int32_t CountWords(const String& S);

// The word of S (a run of non-separators, see WordSeps) that contains position CharPos. When
// the character at CharPos is itself a separator, that one character. Empty when CharPos is
// outside 1..length(S). In u"the quick, brown" position 6 gives u"quick" and position 10 ",".
QBL_API String ExtractWordFromString(const String& S, int32_t CharPos);

// As above, and sets WordStart and WordEnd to the first and last position of the result in S
// (both CharPos for a separator, both 0 when CharPos is out of range).
QBL_API String ExtractWordFromString(const String& S, int32_t CharPos, int32_t& WordStart,
                                     int32_t& WordEnd);

// ----------------------------------------------------------------------------------------------
// Fields and tokens
// ----------------------------------------------------------------------------------------------

// Field number Index (counted from 0) of S, fields being separated by the text Sep (compared
// exactly). Empty when Index is negative, S is empty, there are not that many fields, or the
// field itself is empty. An empty Sep does not split: field 0 is S, every other is empty.
// With Sep ",": field 1 of u"a,b,,d" is u"b", field 2 is empty, field 3 is u"d", field 4 is
// empty.
QBL_API String ExtractSubString(const String& S, int32_t Index, const String& Sep);

// The most tokens Tokenize cuts; the last one holds the unsplit rest.
inline constexpr int32_t kMaxTokens = 100;

// Splits S at each occurrence of Delim into Tokens (replacing its contents) and returns their
// number, 1 to 100: after 99 cuts the 100th token holds the rest of S, delimiters included.
// Empty tokens are kept: u"a;b;;c" at u";" gives "a", "b", "", "c". An empty S gives one empty
// token; an empty Delim gives the single token S.
QBL_API int32_t Tokenize(const String& S, const String& Delim, TOpenStringArray& Tokens);

// As above, but a Delim directly preceded by EscChar does not split. In the tokens a doubled
// EscChar then becomes one, and EscChar followed by Delim becomes Delim:
// u"a\\,b,c" at u"," with u'\\' gives u"a,b" and u"c". Note that EscChar before a delimiter
// always escapes it, even when that EscChar is itself the second of a doubled pair. An empty
// Delim gives the single token S, unchanged.
QBL_API int32_t Tokenize(const String& S, const String& Delim, Char EscChar,
                         TOpenStringArray& Tokens);

// Field Index (counted from 0) of the record S, its fields separated by the character Sep;
// Default when the record has fewer fields or the field is empty. Blanks around a field are
// removed. A field that starts (after blanks) with Quote runs to the matching Quote, may then
// contain Sep, and a doubled Quote inside it stands for one; text between the closing Quote and
// the next Sep is appended with trailing blanks removed. A quoted empty field ("") is present
// and gives the empty string. A Quote of code 0 turns quoting off.
// ExtractParam(u"x, \"a,b\", , y", 1, u',', u'"', u"-") is u"a,b"; field 2 gives u"-".
QBL_API String ExtractParam(const String& S, int32_t Index, Char Sep, Char Quote,
                            const String& Default);

// One step of the quoted-name reader: feeds the character Ch to the state machine State,
// collecting the name into Name. Start with State vsStart and an empty Name and feed the
// characters one by one; feed code 0 at the end of the input. The name is complete when State
// becomes vsEnd. Returns true when Ch was taken (as part of the name, a quote or a leading
// blank), false when Ch ended the name without belonging to it, so the caller may look at it
// again, or arrived after the end.
//   vsStart     blanks and control characters are skipped; Quote opens a quoted name
//               (vs1stQuote); code 0 ends at once (vsEnd); anything else starts a plain name
//               (vsNormal).
//   vsNormal    a blank or a control character ends the name (vsEnd, false); anything else is
//               appended.
//   vs1stQuote  inside quotes: Quote goes to vsQuote; code 0 ends the (unterminated) name;
//               anything else, blanks included, is appended.
//   vsQuote     after a Quote inside quotes: a second Quote appends one Quote and returns to
//               vs1stQuote; any other character ends the name (vsEnd, false).
//   vsEnd       nothing changes (false).
QBL_API bool ParseQuotedName(Char Ch, Char Quote, String& Name, TQuotedStrState& State);

// ----------------------------------------------------------------------------------------------
// Lines
// ----------------------------------------------------------------------------------------------

// Reads the line of S that starts at LinePos and leaves LinePos just after the character that
// ended it, so repeated calls read successive lines. Characters of code 32 and above are
// collected; those below 32 (tab included) are never collected: they end the line as
// LineEndMode says and are dropped otherwise.
//   0  LF ends a line             3  CR right after LF ends a line
//   1  CR ends a line             4  LF right after CR ends a line (CR LF text)
//   2  CR or LF ends a line       other  nothing does: the rest of S is one line
// ("right after" looks only at characters read in the same call). EndOfString becomes true in
// the call that reaches the end of S before a line end; that call still returns what it
// collected. A LinePos below 1 counts as 1.
QBL_API String ReadLnString(const String& S, int32_t& LinePos, bool& EndOfString,
                            int32_t LineEndMode);

// The line and column (both from 1) of position CharPos in the multi-line text S. A line ends
// with CR LF, LF or a lone CR; a line-end character belongs to the line it ends. CharPos may
// also be length(S) + 1, the position after the last character. Both are 0 when CharPos is
// out of range. In u"ab\r\ncd" position 6 is line 2, column 2.
QBL_API void TextLineCoords(const String& S, int32_t CharPos, int32_t& Line, int32_t& Col);

// ----------------------------------------------------------------------------------------------
// uuencoding
// ----------------------------------------------------------------------------------------------

// The uuencoded body lines of the 8-bit characters of S (each character taken as the low 8
// bits of its code): lines of up to 45 bytes, each a length character followed by the bytes in
// groups of three as four characters of 32 + 6 bits ('`' for 0), padded to a whole group, and
// ended by CR LF. No "begin" or "end" line and no closing empty line; an empty S gives an empty
// result.
QBL_API String UUEncodeStr(const String& S);

// The characters (codes 0 to 255) encoded by uuencoded body lines, the inverse of UUEncodeStr.
// Lines may end in CR LF, LF or CR; empty lines, "begin ..." and "end" lines are skipped. Each
// line yields as many bytes as its length character says; characters are read modulo 64 as
// '`' and ' ' both stand for 0, and a line cut short (trailing blanks lost) reads the missing
// characters as 0.
QBL_API String UUDecodeStr(const String& S);

}  // namespace qbl

#endif  // QBL_STRINGL_TOKENIZE_H
