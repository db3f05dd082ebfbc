// SPDX-License-Identifier: MIT
// TColorArray's text file, in a file or a stream: the header line "first last" and one
// hexadecimal line per color.
#include <algorithm>
#include <charconv>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/sysio_internal.h"
#include "qbl/rtl/textfile.h"

namespace qbl {
namespace {

bool IsSeparator(Char C) {
  return C <= u' ';
}

// The next blank-separated word, skipping blanks, tabs and line ends before it; the character
// that ends the word is consumed unless it is a line end. Empty at the end of the file.
String ReadWord(TextFile& F) {
  String Word;
  while (!F.Eof()) {
    const bool LineEnd = F.Eoln();
    const Char C = F.ReadChar();
    if (LineEnd || IsSeparator(C)) continue;
    Word += C;
    break;
  }
  while (!Word.empty() && !F.Eof() && !F.Eoln()) {
    const Char C = F.ReadChar();
    if (IsSeparator(C)) break;
    Word += C;
  }
  return Word;
}

// A whole word as a signed 32-bit decimal integer ("+" allowed); nothing when it is not one.
std::optional<int32_t> WordToInteger(const String& Word) {
  std::string Ascii = StringToAnsi(Word);
  if (!Ascii.empty() && Ascii[0] == '+') {
    Ascii.erase(0, 1);
    if (!Ascii.empty() && Ascii[0] == '-') return std::nullopt;
  }
  int32_t Value = 0;
  const char* End = Ascii.data() + Ascii.size();
  const auto [Ptr, Ec] = std::from_chars(Ascii.data(), End, Value);
  if (Ec != std::errc() || Ptr != End) return std::nullopt;
  return Value;
}

// The header's two integers, then the rest of its line skipped. Raises EInOutError for a file
// that cannot be read, returns nothing for a header that is not two integers.
std::optional<std::pair<int32_t, int32_t>> ReadHeader(TextFile& F) {
  const auto First = WordToInteger(ReadWord(F));
  if (!First) return std::nullopt;
  const auto Last = WordToInteger(ReadWord(F));
  if (!Last) return std::nullopt;
  F.ReadLn();
  return std::make_pair(*First, *Last);
}

// Hands the lines of the file form of elements FirstElem .. LastElem of Colors to PutLine, without
// their line ends: the header "first last", then each color as eight hexadecimal digits. The
// range is swapped when in the wrong order, then clamped to 1 .. Size().
template <typename PutLineFn>
void FormatFileLines(const TColorArray& Colors, int32_t FirstElem, int32_t LastElem,
                     PutLineFn&& PutLine) {
  if (FirstElem > LastElem) std::swap(FirstElem, LastElem);
  if (FirstElem < 1) FirstElem = 1;
  if (LastElem > Colors.Size()) LastElem = Colors.Size();
  PutLine(IntToStr(FirstElem) + u" " + IntToStr(LastElem));
  for (int32_t I = FirstElem; I <= LastElem; ++I) {
    PutLine(IntToHexStr(Colors.GetColorElem(I), 8));
  }
}

// The file form's bytes (lines ending in CR LF) handed to PutBlock in blocks, so that a file is
// not written line by line. PutBlock(const std::string&) returns false to stop the writing;
// the result is then false.
template <typename PutBlockFn>
bool FormatFileBlocks(const TColorArray& Colors, int32_t FirstElem, int32_t LastElem,
                      PutBlockFn&& PutBlock) {
  constexpr std::size_t kBlockSize = 64 * 1024;
  std::string Block;
  bool Ok = true;
  FormatFileLines(Colors, FirstElem, LastElem, [&](const String& Line) {
    if (!Ok) return;
    Block += StringToAnsi(Line);
    Block += "\r\n";
    if (Block.size() < kBlockSize) return;
    Ok = PutBlock(Block);
    Block.clear();
  });
  return Ok && PutBlock(Block);
}

// The colors a stored range gives: the array's colors (resized to NewSize, new elements black)
// with elements First .. Last read from the file's color lines; Stored counts the elements set.
// Past the end of the file every line reads as empty, that is black, which only element numbers
// within the array can take: no more reads, and no spinning through a negative range. Raises
// what reading the file or allocating raises.
std::vector<TColor> ReadColorLines(TextFile& F, std::vector<TColor> Colors, int32_t First,
                                   int32_t Last, int64_t& Stored) {
  const auto NewSize = static_cast<int64_t>(Colors.size());
  bool AtEnd = false;
  Stored = 0;
  for (int64_t I = First; I <= Last; ++I) {
    AtEnd = AtEnd || F.Eof();
    if (AtEnd && I < 1) I = 1;
    if (I > Last) break;
    TColor Value = clBlack;
    if (!AtEnd) {
      String Line;
      F.ReadLn(Line);
      int32_t Pos = 1;
      Value = static_cast<TColor>(ScanHexNum(Line, Pos));
    }
    if (I >= 1 && I <= NewSize) {
      Colors[static_cast<std::size_t>(I - 1)] = Value;
      ++Stored;
    }
  }
  return Colors;
}

}  // namespace

bool TColorArray::ReadFromOpenTextFile(TextFile& f, bool AdjustSize) {
  // The new colors are read aside and take the place of the old ones only when complete, so a
  // failure (a file error, memory) leaves the palette as it was.
  std::vector<TColor> Colors;
  int64_t Stored = 0;
  try {
    const auto Header = ReadHeader(f);
    if (!Header) return false;
    const auto [First, Last] = *Header;
    // Resize refuses sizes below 1 and keeps the size then.
    const int32_t NewSize = AdjustSize && Last >= 1 ? Last : FNColors;
    if (NewSize < Last) return false;
    std::vector<TColor> Start;
    Start.reserve(static_cast<std::size_t>(NewSize));
    Start.assign(FColArray.begin(), FColArray.begin() + std::min(NewSize, FNColors));
    Start.resize(static_cast<std::size_t>(NewSize), clBlack);
    Colors = ReadColorLines(f, std::move(Start), First, Last, Stored);
  } catch (const std::exception&) {
    // File errors (EInOutError) and memory (std::bad_alloc, std::length_error) alike.
    return false;
  }
  const bool Resized = static_cast<int32_t>(Colors.size()) != FNColors;
  FColArray.swap(Colors);
  FNColors = static_cast<int32_t>(FColArray.size());
  // The notifications of a palette changed element by element: the size change, each element
  // stored, the end. A handler that raises ends them; the palette is read all the same.
  try {
    if (Resized) Changed();
    for (int64_t I = 0; I < Stored; ++I) Changed();
    Changed();
  } catch (const std::exception&) {
  }
  return true;
}

bool TColorArray::LoadFromFile(const String& FileName, bool AdjustSize) {
  TextFile F;
  try {
    F.Assign(FileName);
    F.Reset();
  } catch (const std::exception&) {
    return false;
  }
  const bool Result = ReadFromOpenTextFile(F, AdjustSize);
  try {
    F.Close();
  } catch (const std::exception&) {
  }
  return Result;
}

bool TColorArray::WriteToOpenTextFile(TextFile& f, int32_t FirstElem, int32_t LastElem) {
  try {
    FormatFileLines(*this, FirstElem, LastElem, [&f](const String& Line) { f.WriteLn(Line); });
    // Flushed here so that a full disk shows in the result rather than when the caller closes.
    f.Flush();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool TColorArray::WriteToStream(TStream& Stream, int32_t FirstElem, int32_t LastElem) const {
  try {
    return FormatFileBlocks(*this, FirstElem, LastElem, [&Stream](const std::string& Block) {
      Stream.WriteBuffer(Block.data(), static_cast<int64_t>(Block.size()));
      return true;
    });
  } catch (const std::exception&) {
    return false;
  }
}

bool TColorArray::StoreOnFile(int32_t FirstElem, int32_t LastElem, const String& FileName) {
  try {
    const std::string Path = ToHostPath(FileName);
    if (IsReadOnlyFile(FileName)) return false;
    // Written beside the file and renamed over it when complete: a failure leaves the file as
    // it was, or no file at all.
    detail::TAtomicFile Out(Path);
    if (Out.Open() != 0) return false;
    const bool Written =
        FormatFileBlocks(*this, FirstElem, LastElem, [&Out](const std::string& Block) {
          return detail::WriteAll(Out.Fd(), Block.data(), Block.size()) == 0;
        });
    return Written && Out.Commit() == 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qbl
