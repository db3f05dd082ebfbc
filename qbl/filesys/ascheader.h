// SPDX-License-Identifier: MIT
// The reader of the four-line header of the suite's ASC data files (part of filesys.h).
//
// The header, as this reader accepts it:
//   line 1  any text                                       FirstLine
//   line 2  an optionally signed decimal integer, possibly after blanks; the rest of the line
//           is ignored (the file-name reader needs white space between the two)   Value1
//   line 3  the same                                       Value2
//   line 4  four words, each TRUE or FALSE in any letter case, separated by any number of
//           spaces (the file-name reader also takes TABs)  Flag1 .. Flag4
// A word is recognised by its first letters, so the separator may be missing («TRUEFALSE»
// reads as two words); for the fourth word any text other than TRUE counts as FALSE.
//
// The result is a status:
//    0  the header was read
//   -1  line 2 holds no valid integer (file-name reader)
//   -2  line 3 holds no valid integer (file-name reader)
//   -3  one of the first three words of line 4 is neither TRUE nor FALSE
// The status -4 of the suite (a line feed inside line 1) never occurs here: the text-file layer
// ends line 1 at a lone LF as well.
//
//   String Title;
//   int32_t Rows = 0, Cols = 0;
//   bool A = false, B = false, C = false, D = false;
//   if (ReadHeaderOfASC(u"spectra.asc", Title, Rows, Cols, A, B, C, D) != 0) ...
//
// Thread safety: safe from several threads (each call on its own file or stream).
#ifndef QBL_FILESYS_ASCHEADER_H
#define QBL_FILESYS_ASCHEADER_H

#include <cstdint>

#include "qbl/rtl/api.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Reads the header from the named text file (Windows-1252; CR LF, LF and CR end lines).
// Integers are read as words: white space (blanks, TABs, line ends) is skipped, the characters
// up to the next white space must form an optionally signed decimal integer within 32 bits, and
// the rest of its line is skipped. Since line ends are skipped, an empty line 2 makes line 3
// the first integer and line 4 the second, which fails with -2. Line 4 has its TABs read as
// spaces. What the out parameters hold afterwards: FirstLine always the first line; Value1 the
// integer, or 0 after -1; Value2 the integer, 0 after -2, the caller's value after -1; the
// flags the caller's values after -1 and -2, else false except the words parsed as TRUE before
// a -3 or the end. Raises EInOutError when the file cannot be opened or read.
QBL_API int32_t ReadHeaderOfASC(const String& FileName, String& FirstLine, int32_t& Value1,
                                int32_t& Value2, bool& Flag1, bool& Flag2, bool& Flag3,
                                bool& Flag4);

// Reads the header from InStream, starting at its position, byte by byte (one byte one
// character). Lines end at LF, with CR bytes dropped (as `ReadLnStream` in mode 0); the
// integers are read by `ScanStreamDecimal`, which skips blanks and line ends (not TABs) and
// gives 0 for text without a number, so the status is 0 or -3 only. After each integer the rest
// of its line is skipped unless the number ended at its LF. A TAB in line 4 is not a separator:
// before one of the first three words it gives -3, before the fourth it makes Flag4 false. The
// stream is left at the start of the line after the header (line 5), after -3 as well; an empty
// line 2 shifts the header down by one line (Value2 is then read as 0 from the flag line).
// Errors of the stream are raised as it raises them.
QBL_API int32_t ReadHeaderOfASC(TStream& InStream, String& FirstLine, int32_t& Value1,
                                int32_t& Value2, bool& Flag1, bool& Flag2, bool& Flag3,
                                bool& Flag4);

}  // namespace qbl

#endif  // QBL_FILESYS_ASCHEADER_H
