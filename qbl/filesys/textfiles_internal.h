// SPDX-License-Identifier: MIT
// The block reader and byte kernels behind the fast text-file inspections of filesys.
#ifndef QBL_FILESYS_TEXTFILES_INTERNAL_H
#define QBL_FILESYS_TEXTFILES_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "qbl/rtl/sysio_internal.h"
#include "qbl/rtl/text.h"

namespace qbl::detail {

// Reads a file in large blocks straight from its descriptor. Opening raises EInOutError as
// `TextFile::Reset` does ("Cannot open file for reading", EISDIR for a directory); a failed
// read raises "Cannot read from file". The file is closed on destruction.
class TBlockReader {
 public:
  TBlockReader(const String& FileName, std::size_t BlockSize);
  TBlockReader(const TBlockReader&) = delete;
  TBlockReader& operator=(const TBlockReader&) = delete;

  // Reads up to Count bytes into Buf (fewer only at the end of the file); returns the count.
  std::size_t Read(char* Buf, std::size_t Count);
  // Reads the next block into the internal buffer; empty at the end of the file.
  std::string_view Next();

 private:
  String FFileName;
  TFd FFd;
  std::string FBuf;
};

// `CountLinesInTextFile` by name; Progress, when given, is told the bytes read so far after each
// block.
int64_t CountLinesInTextFile(const String& FileName,
                             const std::function<void(uint64_t Bytes)>& Progress);

// `DetectStringInFile` with 64-bit positions: the position of the first occurrence of
// SearchStr when it is at most MaxChars, else 0. Progress, when given, is told the bytes read
// so far after each block.
int64_t FindStringInFile(const String& FileName, const String& SearchStr, bool IgnoreCase,
                         int64_t MaxChars, const std::function<void(uint64_t Bytes)>& Progress);

// The number of line ends in Bytes as a text file reads them: each CR, and each LF that does
// not follow a CR (the CR LF pair counts once). Previous is the byte before Bytes[0] (0 when
// none).
uint64_t CountLineEnds(std::string_view Bytes, char Previous) noexcept;
uint64_t CountLineEndsPortable(std::string_view Bytes, char Previous) noexcept;

// The number of CR and LF bytes in Bytes: the characters a text file drops from its lines.
uint64_t CountLineEndBytes(std::string_view Bytes) noexcept;
uint64_t CountLineEndBytesPortable(std::string_view Bytes) noexcept;

// The offset of the first occurrence of Needle (not empty) in Hay, or npos. With FoldAscii the
// ASCII letters of Hay match without regard to case, and Needle must be in lower case.
std::size_t FindBytes(std::string_view Hay, std::string_view Needle, bool FoldAscii) noexcept;
std::size_t FindBytesPortable(std::string_view Hay, std::string_view Needle,
                              bool FoldAscii) noexcept;

// The index in Line of the character whose full lower-case form (`LocaleLowerCase`) holds
// index LowerIndex of LocaleLowerCase(Line); Line.size() for an index past the end.
std::size_t IndexBeforeLowerCase(const String& Line, std::size_t LowerIndex);

}  // namespace qbl::detail

#endif  // QBL_FILESYS_TEXTFILES_INTERNAL_H
