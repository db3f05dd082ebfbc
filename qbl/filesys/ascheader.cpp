// SPDX-License-Identifier: MIT
// Reading the four-line header of ASC data files from a named file or from a stream.
#include "qbl/filesys/ascheader.h"

#include <array>

#include "qbl/rtl/textfile.h"
#include "qbl/streams/streams.h"
#include "qbl/streams/streams_internal.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

bool IsWhite(Char C) {
  return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}

// Text is an optionally signed decimal integer within 32 bits.
bool ToInt32(const String& Text, int32_t& Value) {
  std::size_t I = Text.empty() || (Text[0] != u'-' && Text[0] != u'+') ? 0 : 1;
  const bool Negative = I == 1 && Text[0] == u'-';
  if (I == Text.size()) return false;
  int64_t Magnitude = 0;
  for (; I < Text.size(); ++I) {
    if (Text[I] < u'0' || Text[I] > u'9') return false;
    Magnitude = Magnitude * 10 + (Text[I] - u'0');
    if (Magnitude > int64_t{1} << 31) return false;
  }
  const int64_t Signed = Negative ? -Magnitude : Magnitude;
  if (Signed > INT32_MAX) return false;
  Value = static_cast<int32_t>(Signed);
  return true;
}

// Reads an integer word from F (white space, line ends included, skipped before it) and skips
// the rest of its line. False, with Value 0, when the word is no integer.
bool ReadIntegerLine(TextFile& F, int32_t& Value) {
  String Word;
  while (!F.Eof()) {
    if (F.Eoln()) {
      if (!Word.empty()) break;
      F.ReadLn();
      continue;
    }
    const Char C = F.ReadChar();
    if (!IsWhite(C)) {
      Word += C;
    } else if (!Word.empty()) {
      break;
    }
  }
  F.ReadLn();
  Value = 0;
  return ToInt32(Word, Value);
}

// Parses the flag line (already free of TABs where they count as spaces): -3 when one of the
// first three words is neither TRUE nor FALSE, else 0. Flags start false.
int32_t ParseFlags(const String& Line, bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  Flag1 = Flag2 = Flag3 = Flag4 = false;
  String Text = StripLTBlanks(AsciiUpperCase(Line));
  const std::array<bool*, 3> Flags = {&Flag1, &Flag2, &Flag3};
  for (bool* Flag : Flags) {
    if (Text.starts_with(u"TRUE")) {
      *Flag = true;
      Text = StripLTBlanks(Text.substr(4));
    } else if (Text.starts_with(u"FALSE")) {
      Text = StripLTBlanks(Text.substr(5));
    } else {
      return -3;
    }
  }
  Flag4 = Text.starts_with(u"TRUE");
  return 0;
}

// Reads an integer with ScanStreamDecimal and skips the rest of its line.
int32_t ReadStreamIntegerLine(TStream& InStream) {
  int EndByte = 0;
  const int32_t Value = detail::ScanStreamDecimal(InStream, EndByte);
  if (EndByte != '\n') {
    bool EndOfStream = false;
    ReadLnStream(InStream, EndOfStream, 0);
  }
  return Value;
}

}  // namespace

int32_t ReadHeaderOfASC(const String& FileName, String& FirstLine, int32_t& Value1, int32_t& Value2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  TextFile F;
  F.Assign(FileName);
  F.Reset();
  F.ReadLn(FirstLine);
  int32_t Status = 0;
  if (!ReadIntegerLine(F, Value1)) {
    Status = -1;
  } else if (!ReadIntegerLine(F, Value2)) {
    Status = -2;
  } else {
    String Line;
    F.ReadLn(Line);
    for (Char& C : Line) {
      if (C == u'\t') C = u' ';
    }
    Status = ParseFlags(Line, Flag1, Flag2, Flag3, Flag4);
  }
  F.Close();
  return Status;
}

int32_t ReadHeaderOfASC(TStream& InStream, String& FirstLine, int32_t& Value1, int32_t& Value2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  bool EndOfStream = false;
  FirstLine = ReadLnStream(InStream, EndOfStream, 0);
  Value1 = ReadStreamIntegerLine(InStream);
  Value2 = ReadStreamIntegerLine(InStream);
  const String Line = ReadLnStream(InStream, EndOfStream, 0);
  return ParseFlags(Line, Flag1, Flag2, Flag3, Flag4);
}

}  // namespace qbl
