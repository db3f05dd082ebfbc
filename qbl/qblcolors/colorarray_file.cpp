// SPDX-License-Identifier: MIT
// TColorArray's text file, in a file or a stream: the header line "first last" and one
// hexadecimal line per color.
#include <charconv>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/stream.h"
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

}  // namespace

bool TColorArray::ReadFromOpenTextFile(TextFile& f, bool AdjustSize) {
  bool Accepted = false;
  try {
    const auto Header = ReadHeader(f);
    if (!Header) return false;
    const auto [First, Last] = *Header;
    if (AdjustSize) Resize(Last);
    if (FNColors >= Last) {
      Accepted = true;
      bool AtEnd = false;
      for (int64_t I = First; I <= Last; ++I) {
        // Past the end of the file every line reads as empty, that is black, which only
        // element numbers within the array can take: no more reads, and no spinning through
        // a header's negative range.
        AtEnd = AtEnd || f.Eof();
        if (AtEnd) {
          if (I < 1) I = 1;
          if (I > Last) break;
          SetColorElem(static_cast<int32_t>(I), clBlack);
          continue;
        }
        try {
          String Line;
          f.ReadLn(Line);
          int32_t Pos = 1;
          SetColorElem(static_cast<int32_t>(I), static_cast<TColor>(ScanHexNum(Line, Pos)));
        } catch (const Exception&) {
          // An unreadable line skips its element.
        }
      }
    }
    Changed();
  } catch (const Exception&) {
  } catch (const std::bad_alloc&) {
  }
  return Accepted;
}

bool TColorArray::LoadFromFile(const String& FileName, bool AdjustSize) {
  TextFile F;
  try {
    F.Assign(FileName);
    F.Reset();
  } catch (const Exception&) {
    return false;
  }
  const bool Result = ReadFromOpenTextFile(F, AdjustSize);
  try {
    F.Close();
  } catch (const Exception&) {
  }
  return Result;
}

bool TColorArray::WriteToOpenTextFile(TextFile& f, int32_t FirstElem, int32_t LastElem) {
  try {
    FormatFileLines(*this, FirstElem, LastElem, [&f](const String& Line) { f.WriteLn(Line); });
    // Flushed here so that a full disk shows in the result rather than when the caller closes.
    f.Flush();
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool TColorArray::WriteToStream(TStream& Stream, int32_t FirstElem, int32_t LastElem) const {
  // The lines are collected into blocks, so that a file stream is not written line by line.
  constexpr std::size_t kBlockSize = 64 * 1024;
  std::string Block;
  const auto WriteBlock = [&Stream, &Block] {
    Stream.WriteBuffer(Block.data(), static_cast<int64_t>(Block.size()));
    Block.clear();
  };
  try {
    FormatFileLines(*this, FirstElem, LastElem, [&](const String& Line) {
      Block += StringToAnsi(Line);
      Block += "\r\n";
      if (Block.size() >= kBlockSize) WriteBlock();
    });
    WriteBlock();
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool TColorArray::StoreOnFile(int32_t FirstElem, int32_t LastElem, const String& FileName) {
  TextFile F;
  try {
    F.Assign(FileName);
    F.Rewrite();
  } catch (const Exception&) {
    return false;
  }
  bool Result = WriteToOpenTextFile(F, FirstElem, LastElem);
  try {
    F.Close();
  } catch (const Exception&) {
    Result = false;
  }
  return Result;
}

}  // namespace qbl
