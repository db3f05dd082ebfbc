// SPDX-License-Identifier: MIT
// Looking into text files without loading them, and appending lines (part of filesys.h).
//
// Text files are read as the runtime's `TextFile` reads them: Windows-1252, one byte per
// character, and CR LF, a lone LF and a lone CR each end a line (the line end is not part of
// the line). Appended lines end with CR LF. Positions are 1-based character positions.
//
// Every function that reads a named file raises `EInOutError` when the file cannot be opened or
// read (a directory cannot be opened); `FileDetect` and `GetFileSize` report "not found"
// through their results instead.
//
//   if (CheckTextFileType(u"notes.txt") == tftUTF8) ...
//   int64_t Lines = CountLinesInTextFile(u"data.csv");
//   int32_t Pos = DetectStringInFile(u"log.txt", u"error", true, 1 << 20);
//
// Thread safety: safe from several threads (each call on its own file).
#ifndef QBL_FILESYS_TEXTFILES_H
#define QBL_FILESYS_TEXTFILES_H

#include <cstdint>

#include "qbl/rtl/api.h"
#include "qbl/rtl/stringlist.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/textfile.h"

namespace qbl {

// The encoding of a text file as its byte-order mark tells it.
enum TTextfileType : uint8_t {
  tftUnicode_le,
  tftUnicode_be,
  tftUnicode4_le,
  tftUnicode4_be,
  tftRTF,
  tftUTF8,
  tftUnknown
};

// Classifies the file by its first four bytes, read into a zeroed buffer (a shorter file leaves
// the missing bytes zero), testing in this order: EF BB BF tftUTF8, FF FE 00 00 tftUnicode4_le,
// 00 00 FE FF tftUnicode4_be, FF FE tftUnicode_le, FE FF tftUnicode_be, "{\r" tftRTF, else
// tftUnknown. So a file of just FF FE is tftUnicode4_le, and plain text (UTF-8 without a mark
// included) is tftUnknown. Raises EInOutError when the file cannot be opened or read.
QBL_API TTextfileType CheckTextFileType(const String& FileName);

// The first file matching FileMask (a directory part and a name mask, "*" and "?" matched
// without regard to ASCII case): among the directory's own ordinary files (hidden and system
// entries not listed), else in its subdirectories, depth first, each one's own files before
// its subdirectories. Only subdirectories whose attributes are exactly faDirectory are entered:
// hidden and read-only ones and symbolic links are not. The result is the directory part as
// written, the subdirectory names as stored each followed by "/", and the file's name as
// stored: u"/data/*.CSV" may give u"/data/sub/Values.csv". Empty when nothing matches.
QBL_API String FileDetect(const String& FileMask);

// The size of the file in bytes (64-bit, so files of 2 GiB and more come out right), -1 when
// it does not exist or FileName is empty. A symbolic link gives the size of what it points to
// (-1 when that is missing); a directory gives the size the file system reports for it.
// Wildcards are not expanded: "*" is a character of the name.
QBL_API int64_t GetFileSize(const String& FileName);

// Appends Line and CR LF to the file, creating it when it does not exist. An existing file is
// never replaced: one that cannot be appended to (read-only, a directory) raises EInOutError,
// as do failures to create, write or close it. A file that this call created and could not
// complete is removed again; an existing file keeps what it held.
QBL_API void AppendToTextFile(const String& FileName, const String& Line);
// The same for every string of Lines in order; with an empty list only a missing file is
// created.
QBL_API void AppendToTextFile(const String& FileName, const TStrings& Lines);

// The number of lines: how many times a line can be read until the end of the file (a last
// line without a line end counts; an empty file has 0). Opens the assigned TextFile for reading
// and leaves it open at its start; raises EInOutError when it cannot be opened or read.
// "a" CR LF "b" and "a" CR LF "b" CR LF both have 2 lines; CR CR has 2, CR LF has 1.
QBL_API int64_t CountLinesInTextFile(TextFile& F);
// The number of lines of the named file, which is closed afterwards.
QBL_API int64_t CountLinesInTextFile(const String& FileName);

// The position of the first occurrence of SearchStr in the text formed by joining the file's
// lines without their line ends, when that position is at most MaxChars; else 0. IgnoreCase
// folds the ASCII letters only. An occurrence never spans a line end (so SearchStr holding CR
// or LF is never found), an empty SearchStr is never found, nor is one holding a character
// outside Windows-1252; MaxChars of 0 or less reads nothing. Lines "abc" and "xyz": u"y" gives
// 5, with MaxChars 4 it gives 0. The file must open all the same (EInOutError).
QBL_API int32_t DetectStringInFile(const String& FileName, const String& SearchStr, bool IgnoreCase,
                                   int32_t MaxChars);

// The position of SearchStr in the first line that contains it, with that line, as read, in
// MatchLine; 0 and an empty MatchLine when no line contains it (an empty SearchStr is never
// found). IgnoreCase lower-cases SearchStr and each line with the full Unicode rules before
// searching (u"ÄRGER" is found in "kein ärger" at 6). The position is always that in the line
// as read: where lower-casing changes the length of the text before the match (U+0130 becomes
// two characters; no character of Windows-1252 does), it is the position of the character
// whose lower-case form holds the start of the match.
QBL_API int32_t FindFirstMatchInTextFile(const String& FileName, const String& SearchStr,
                                         bool IgnoreCase, String& MatchLine);

// The next word of F, which must be open for reading: characters up to code 32 (blanks, line
// ends, control characters) are skipped, then characters above code 32 are taken; the
// character that ends the word is consumed. u"  alpha beta" gives u"alpha", then u"beta", also
// when the file ends right after it. Empty at the end of the file. EInOutError when F is not
// open for reading or a read fails.
QBL_API String ReadNextWordInTextFile(TextFile& F);

}  // namespace qbl

#endif  // QBL_FILESYS_TEXTFILES_H
