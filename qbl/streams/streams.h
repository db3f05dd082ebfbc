// SPDX-License-Identifier: MIT
// Values, lines and numbers on byte streams; XML-like tag scanning (module streams).
//
// Every function works from the stream's current position and leaves the position where its
// comment says; none rewinds first. Streams, string lists and text files stay the caller's.
//
// Text crosses the stream boundary one byte per character: a byte b is read as the character
// U+00bb; a character is written as the low 8 bits of its code unit (no code page conversion),
// so "é" (U+00E9) becomes the byte 0xE9 and U+263A the byte 0x3A.
//
// Binary values are stored little-endian in their in-memory form, without header or padding:
// 32-bit integers in 4 bytes, doubles in 8 (IEEE binary64), extended values in the 10-byte x87
// form (64-bit significand with explicit integer bit, then sign and 15-bit exponent with bias
// 16383) on every host.
//
// The byte-at-a-time functions (ReadLnStream, FindInStream, ScanStreamDecimal, ScanStreamFPNum,
// CountLinesInStream and the tag readers) leave the stream exactly after the last byte they
// consumed, so they also work on streams that cannot seek (pipes, sockets). Memory and file
// streams are read in blocks for speed and given back what was not consumed.
//
//   TMemoryStream M;
//   WriteLnStream(M, u"x = 12.5");
//   M.SetPosition(0);
//   bool Eos = false;
//   String Line = ReadLnStream(M, Eos, 4);   // "x = 12.5", Eos false
//
// Thread safety: safe from several threads on different streams and files.
#ifndef QBL_STREAMS_STREAMS_H
#define QBL_STREAMS_STREAMS_H

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

#include "qbl/qblbase/types.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/stringlist.h"
#include "qbl/rtl/textfile.h"
#include "qbl/univconst/univconst.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Writing values and text
// ----------------------------------------------------------------------------------------------

// Writes the low byte of each character of Text, in order, without length prefix or
// terminator. The bytes go out in WriteBuffer calls of 4096 bytes, the last one shorter: n
// characters take ceil(n / 4096) writes. A stream that does not take every byte raises
// EWriteError.
QBL_API void WriteStringStream(TStream& OutStream, const String& Text);

// WriteStringStream, then the bytes 13, 10 (CR LF).
QBL_API void WriteLnStream(TStream& OutStream, const String& Text);

// Writes the 10 bytes of the x87 extended form of Value (one WriteBuffer; EWriteError).
QBL_API void WriteExtendedToStream(TStream& OutStream, Extended Value);

// Writes the 4 little-endian bytes of Value (one WriteBuffer; EWriteError).
QBL_API void WriteLongintToStream(TStream& OutStream, int32_t Value);

// ----------------------------------------------------------------------------------------------
// Reading values and lines
// ----------------------------------------------------------------------------------------------

// Reads one line. Bytes of 32 and above and TAB (9) are appended to the line; every other
// control byte vanishes, and ends the line when LineEndMode says so:
//   0: LF;  1: CR;  2: CR or LF;  3: a CR whose previous byte is LF (the pair LF CR);
//   4: an LF whose previous byte is CR (the pair CR LF);  other values: never.
// The previous byte is the one read before in the same call (0 for the first). The ending
// byte is consumed. So "ab" CR LF "cd" gives "ab", "cd" in modes 0 and 4 and "ab", "", "cd" in
// mode 2. EndOfStream is set when the stream ended before a line end; that call still returns
// what it collected (an empty stream gives "" with EndOfStream true).
QBL_API String ReadLnStream(TStream& InStream, bool& EndOfStream, int32_t LineEndMode);

// The same, reading the line into Line (its old content is dropped, its capacity reused): the
// form for reading many lines without allocating for each. When the stream raises, Line holds
// what was read of the line before.
QBL_API void ReadLnStream(TStream& InStream, bool& EndOfStream, int32_t LineEndMode, String& Line);

// Read a value from its little-endian bytes. The bytes start as zero and are filled by one
// ReadBuffer; a short read, or any exception the stream raises, is swallowed: ReadError is set
// and the value is made of the bytes that arrived (the rest zero). These never raise. A
// stream with 2 bytes "\x01\x02" left gives ReadLongintFromStream == 0x0201 and ReadError true.
QBL_API Extended ReadExtendedFromStream(TStream& InStream, bool& ReadError);
QBL_API double ReadDoubleFromStream(TStream& InStream, bool& ReadError);
QBL_API int32_t ReadLongintFromStream(TStream& InStream, bool& ReadError);

// Advances to just past the next byte equal to ByteValue: true when found; false, with the
// stream at its end, when not.
QBL_API bool FindInStream(TStream& InStream, uint8_t ByteValue);

// The rest of the stream as text, one character per byte; the stream is left at its end.
// Reads blocks of 256 bytes and stops after the first block that delivers fewer.
QBL_API String StreamAsString(TStream& InStream);

// Reads up to and including the first occurrence of Target, ignoring the case of ASCII
// letters. Reads 256-byte blocks until the collected text contains Target or a block comes
// short. When found: ErrorCode 0, the result is the text up to and including Target as read
// (original letter case), and the stream is set just after Target (the stream must be able to
// seek back over what was read beyond Target; otherwise EStreamError). When Target does not occur,
// or is empty: ErrorCode -1, the result is the whole rest of the stream and the stream is left at
// its end. On «abc end xyz» with Target «END» the result is «abc end» and the stream stands before
// « xyz».
QBL_API String ReadStreamUntil(TStream& InStream, const String& Target, int32_t& ErrorCode);

// ----------------------------------------------------------------------------------------------
// Scanning numbers
// ----------------------------------------------------------------------------------------------

// Scans an optionally signed decimal integer: skips bytes 32, 10 and 13 (not TAB), takes one
// "-" or "+", then digits. The byte that ends the number is consumed. Returns 0 when no digit
// follows (the offending byte is consumed all the same) and on an empty stream. Arithmetic is
// 32-bit and wraps beyond the range («2147483648» gives -2147483648). «  -42;x» gives -42 and
// leaves the stream before "x".
QBL_API int32_t ScanStreamDecimal(TStream& InStream);

// Scans a floating-point number: white space (TAB, LF, CR, blank) before it is skipped, then
// an optional sign, digits, an optional decimal separator with fraction digits and, when
// AllowExponent is set, "E"/"e" with an optional sign and at least one digit. DecSepMode picks
// the separator: 1 ".", 2 ",", 3 either, any other value none (the ordinals of TDecPSep;
// dsSystem gives none). The byte that ends the number is consumed. Malformed input (a second
// separator, a sign not followed by a digit, "E" without digits, nothing numeric) gives 0.
// Exponent digits beyond the value 4200 are read but ignored (1e5000 reads as 1E500). The
// result is clamped to -uc_MaxDouble..uc_MaxDouble (1.7e308). «  -12.5e3 » gives -12500;
// with AllowExponent false, «1E5» gives 1 and leaves the stream before "5".
QBL_API double ScanStreamFPNum(TStream& InStream, bool AllowExponent, int32_t DecSepMode);

// The number of LF bytes from the current position to the end (a last line without LF is not
// counted); the stream is left at its end.
QBL_API int32_t CountLinesInStream(TStream& InStream);

// ----------------------------------------------------------------------------------------------
// XML-like attributes and tags
// ----------------------------------------------------------------------------------------------
//
// The syntax is a small subset of XML. An attribute string is a sequence of name=value pairs
// separated by blanks (U+0020 only; TAB and line breaks are ordinary characters); a value is
// either in double quotes or unquoted; single quotes are ordinary; nothing is unescaped. A tag
// is "<" plus the tag text up to and including the first ">" (a ">" inside a quoted value ends
// it). The first blank ends the tag name; a tag text ending in "/>" is an empty-element tag,
// one starting with "/" a closing tag, one starting with "!" is skipped. Tag names are
// compared in ASCII lower case with the entries of a tag list, which are given in lower case;
// "/name" matches a closing tag. The tag readers of stringl (ReadNextTagInString,
// DetectNextTagInString) follow the same rules.

// The value of the first attribute of AttribString whose name (without surrounding blanks)
// equals AttribName, ignoring ASCII case; empty when there is none. A syntax error before it
// ends the search with an empty result: a double quote before any "=" («"a"=1»), a second "="
// right after "=" («a=="1"»), or an "=" inside an unquoted value. An unterminated quoted value,
// a name without "=" and an empty value count as read. Quoted values keep blanks and "="
// («a="x = y"» gives «x = y»).
QBL_API String ScanForXMLAttrib(const String& AttribString, const String& AttribName);

// Reads the next element: skips text up to a tag (and "<!...>" tags entirely), reads the tag
// and, for a start tag, its content: the raw text up to the first closing tag of the same name
// in any letter case (nested tags, comments and line breaks included; nested elements of the
// same name are not counted). Returns the index of the tag name in TagList (the first equal
// entry), or the last index for a name no entry equals. The end of the input counts as the
// empty name: the index of an "" entry, else the last index.
// Attributes is the attribute text without surrounding blanks, in the input's letter case.
// Content is empty for empty-element and closing tags and at the end. The stream is left just
// after the closing tag, just after the tag's ">", or at its end. An empty TagList raises
// EStreamError.
QBL_API int32_t ReadNextTagInStream(TStream& InStream, std::span<const String> TagList,
                                    String& Attributes, String& Content);
QBL_API int32_t ReadNextTagInStream(TStream& InStream, std::initializer_list<String> TagList,
                                    String& Attributes, String& Content);

// The same on a text file open for reading; the file is left after the last character read.
// Text file errors (a file not open for reading, read errors) raise EInOutError.
QBL_API int32_t ReadNextTagInTextFile(TextFile& InFile, std::span<const String> TagList,
                                      String& Attributes, String& Content);
QBL_API int32_t ReadNextTagInTextFile(TextFile& InFile, std::initializer_list<String> TagList,
                                      String& Attributes, String& Content);

// Scans forward, tag by tag, for the next tag named TagName (ASCII case ignored; "/name" finds
// a closing tag). Tags with other names are passed over without reading their content, so an
// element nested in another is found too. When found: true, Attributes as for
// ReadNextTagInStream, Content the element's content (empty for empty-element and closing
// tags), and the stream just after the element. At the end of the stream: false, Attributes
// and Content empty. An empty TagName finds nothing.
QBL_API bool ScanStreamForXMLTag(TStream& InStream, const String& TagName, String& Attributes,
                                 String& Content);

// Reads, tag by tag, up to and including the first tag whose name equals an entry of TagList
// (names in lower case, "/name" for closing tags; "<!...>" tags never match). Returns all the
// text read, that tag included; TagIndex is the index of the entry. When the stream ends first,
// TagIndex is -1 and the result is the rest of the stream. No content is read. An empty
// TagList raises EStreamError.
QBL_API String ReadStreamUntilTagList(TStream& InStream, std::span<const String> TagList,
                                      int32_t& TagIndex);
QBL_API String ReadStreamUntilTagList(TStream& InStream, std::initializer_list<String> TagList,
                                      int32_t& TagIndex);

// Copies every element of InStream whose tag name (in lower case) is a string of TagList to
// OutStream, at its position, byte for byte as read: start tag, content and closing tag (or
// the empty-element tag). Elements are read as by ReadNextTagInStream, so an element nested in
// a copied or skipped one is not looked at separately; closing tags without a start tag are not
// copied. A tag name is looked up with TagList.IndexOf (so without regard to case unless the
// list is case-sensitive). Reads InStream to its end and returns the number of elements copied.
QBL_API int32_t ExtractFromStream(TStream& InStream, TMemoryStream& OutStream,
                                  const TStrings& TagList);

// Called by SearchAndReplace for a modifier it does not know: Command is the text between the
// brackets; Substring comes in as the modifier's own text and what the procedure leaves in it
// is inserted.
using TSRUnknownModifierEvent = std::function<void(const String& Command, String& Substring)>;

// Copies InStream, from its position to its end, to OutStream at its position, replacing
// occurrences of SearchStr by ReplaceStr, and returns the number of replacements. Bytes and
// characters correspond one to one. Occurrences are found left to right without overlap, with
// ASCII case ignored when IgnoreCase is set; they are numbered from 1, and those numbered below
// FirstMatch are copied unchanged; at most MaxReplace are replaced (0 or less: no limit). An
// empty SearchStr replaces nothing.
//
// Modifiers: when ModifierBrackets is not empty, its first character opens and its last closes
// a modifier in ReplaceStr (one character does both). "<open>match<close>" inserts the matched
// text as read, "<open>count<close>" the number of this replacement (1, 2, ...), and
// "<open><close>" the opening character itself (command names ignore ASCII case). Any other
// command goes to OnUnknownModifier; without one its text is inserted unchanged, as is an
// opening character without a closing one. With brackets "{}", ReplaceStr «[{count}:{match}]»
// turns «a b a» searched for «A» (IgnoreCase) into «[1:a] b [2:a]».
QBL_API int32_t SearchAndReplace(TMemoryStream& InStream, TMemoryStream& OutStream,
                                 const String& SearchStr, const String& ReplaceStr, bool IgnoreCase,
                                 int32_t FirstMatch, int32_t MaxReplace,
                                 const String& ModifierBrackets,
                                 const TSRUnknownModifierEvent& OnUnknownModifier);

}  // namespace qbl

#endif  // QBL_STREAMS_STREAMS_H
