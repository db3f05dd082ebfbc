// SPDX-License-Identifier: MIT
// uuencoding of strings (body lines only).
#include <algorithm>

#include "qbl/stringl/tokenize.h"

namespace qbl {
namespace {

constexpr std::size_t kBytesPerLine = 45;

Char UUChar(unsigned Bits) {
  // Zero is written as '`' (code 96), so no encoded character is a blank. UUBits maps both '`' and
  // ' ' back to 0, since (96 - 32) & 63 is 0.
  return Bits == 0 ? u'`' : static_cast<Char>(32 + Bits);
}

unsigned UUBits(Char C) {
  // Unsigned arithmetic followed by the mask keeps every result in 0..63, even for codes below 32.
  return (C - 32u) & 63u;
}

bool IsFrameLine(StringView Line) {
  // "end" is also recognised with trailing blanks. An all-blank line makes find_last_not_of return
  // npos, and npos + 1 wraps to 0, giving an empty prefix that is not "end".
  return Line.starts_with(u"begin ") || Line.substr(0, Line.find_last_not_of(u' ') + 1) == u"end";
}

void DecodeLine(StringView Line, String& Out) {
  // Each group of four characters gives up to three bytes, and Count stops output mid-group.
  // Characters missing from a short line read as 0.
  std::size_t Count = UUBits(Line[0]);
  for (std::size_t I = 1; Count > 0; I += 4) {
    unsigned Group = 0;
    for (std::size_t K = 0; K < 4; ++K) {
      Group = (Group << 6) | (I + K < Line.size() ? UUBits(Line[I + K]) : 0u);
    }
    for (int Shift = 16; Shift >= 0 && Count > 0; Shift -= 8, --Count) {
      Out += static_cast<Char>((Group >> Shift) & 0xFF);
    }
  }
}

}  // namespace

String UUEncodeStr(const String& S) {
  String Out;
  Out.reserve(S.size() / 3 * 4 + S.size() / kBytesPerLine * 3 + 8);
  for (std::size_t Start = 0; Start < S.size(); Start += kBytesPerLine) {
    const std::size_t Count = std::min(kBytesPerLine, S.size() - Start);
    Out += UUChar(static_cast<unsigned>(Count));
    for (std::size_t I = 0; I < Count; I += 3) {
      unsigned Group = 0;
      for (std::size_t K = 0; K < 3; ++K) {
        // Bytes past Count are padded with 0 so the last group is whole. For the single byte 'A'
        // (65) the line is u"!00``" followed by CR LF.
        Group = (Group << 8) | (I + K < Count ? (S[Start + I + K] & 0xFFu) : 0u);
      }
      for (int Shift = 18; Shift >= 0; Shift -= 6) Out += UUChar((Group >> Shift) & 63u);
    }
    Out += u"\r\n";
  }
  return Out;
}

String UUDecodeStr(const String& S) {
  String Out;
  Out.reserve(S.size() / 4 * 3);
  const StringView Text(S);
  std::size_t Start = 0;
  while (Start < Text.size()) {
    // At CR LF, End stops at the CR and the next Start lands on the LF. That produces an empty
    // line, which is skipped. An npos result is capped to the length.
    const std::size_t End = std::min(Text.find_first_of(u"\r\n", Start), Text.size());
    const StringView Line = Text.substr(Start, End - Start);
    if (!Line.empty() && !IsFrameLine(Line)) DecodeLine(Line, Out);
    Start = End + 1;
  }
  return Out;
}

}  // namespace qbl
