// SPDX-License-Identifier: MIT
// Counting lines and finding a string in a text file, read in large blocks: one byte is one
// character of the text-file layer, so its rules can be followed on the bytes.
#include <algorithm>
#include <string>

#include "qbl/filesys/textfiles.h"
#include "qbl/filesys/textfiles_internal.h"

namespace qbl {
namespace {

constexpr std::size_t kBlockSize = std::size_t{256} << 10;

// SearchStr as the bytes it is found as in a file's lines (ASCII letters in lower case when
// folding); false when it can never be found there: empty, or holding a line-end character or
// a character outside Windows-1252.
bool SearchBytes(const String& SearchStr, bool IgnoreCase, std::string& Bytes) {
  if (SearchStr.empty()) return false;
  Bytes.clear();
  for (const Char C : SearchStr) {
    const uint8_t B = CharToAnsiChar(C);
    if (AnsiCharToChar(B) != C || B == '\r' || B == '\n') return false;
    Bytes.push_back(static_cast<char>(IgnoreCase && B >= 'A' && B <= 'Z' ? B + 32 : B));
  }
  return true;
}

}  // namespace

int64_t CountLinesInTextFile(TextFile& F) {
  F.Reset();
  const int64_t Count = CountLinesInTextFile(F.FileName());
  F.Reset();
  return Count;
}

int64_t CountLinesInTextFile(const String& FileName) {
  return detail::CountLinesInTextFile(FileName, nullptr);
}

int64_t detail::CountLinesInTextFile(const String& FileName,
                                     const std::function<void(uint64_t Bytes)>& Progress) {
  detail::TBlockReader R(FileName, kBlockSize);
  uint64_t Count = 0;
  uint64_t Read = 0;
  char Last = 0;
  for (std::string_view Block = R.Next(); !Block.empty(); Block = R.Next()) {
    Count += detail::CountLineEnds(Block, Last);
    Last = Block.back();
    Read += Block.size();
    if (Progress) Progress(Read);
  }
  const bool Empty = Read == 0;
  // A last line without a line end counts as well.
  if (!Empty && Last != '\r' && Last != '\n') ++Count;
  return static_cast<int64_t>(Count);
}

int32_t DetectStringInFile(const String& FileName, const String& SearchStr, bool IgnoreCase,
                           int32_t MaxChars) {
  // A position past MaxChars is never returned, so it fits.
  return static_cast<int32_t>(
      detail::FindStringInFile(FileName, SearchStr, IgnoreCase, MaxChars, nullptr));
}

int64_t detail::FindStringInFile(const String& FileName, const String& SearchStr, bool IgnoreCase,
                                 int64_t MaxChars,
                                 const std::function<void(uint64_t Bytes)>& Progress) {
  TBlockReader R(FileName, 0);
  std::string Needle;
  if (MaxChars <= 0 || !SearchBytes(SearchStr, IgnoreCase, Needle)) return 0;
  // The buffer keeps the last Needle.size() - 1 bytes of each block in front of the next, so
  // an occurrence across two blocks is seen; Chars counts the characters before the buffer.
  const std::size_t Keep = Needle.size() - 1;
  std::string Buf(Keep + kBlockSize, '\0');
  std::size_t Held = 0;
  int64_t Chars = 0;
  uint64_t Read = 0;
  for (;;) {
    const std::size_t Got = R.Read(Buf.data() + Held, kBlockSize);
    Read += Got;
    if (Progress) Progress(Read);
    const std::string_view Data(Buf.data(), Held + Got);
    const std::size_t At = FindBytes(Data, Needle, IgnoreCase);
    if (At != std::string_view::npos) {
      const int64_t Pos =
          Chars + static_cast<int64_t>(At - CountLineEndBytes(Data.substr(0, At))) + 1;
      return Pos <= MaxChars ? Pos : 0;
    }
    if (Got == 0) return 0;
    const std::size_t Passed = Data.size() - std::min(Keep, Data.size());
    Chars += static_cast<int64_t>(Passed - CountLineEndBytes(Data.substr(0, Passed)));
    // Every later occurrence starts after the characters passed.
    if (Chars >= MaxChars) return 0;
    Held = Data.size() - Passed;
    std::copy(Buf.begin() + static_cast<std::ptrdiff_t>(Passed),
              Buf.begin() + static_cast<std::ptrdiff_t>(Data.size()), Buf.begin());
  }
}

}  // namespace qbl
