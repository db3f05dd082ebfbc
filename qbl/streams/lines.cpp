// Reading lines, searching and taking text from streams.
#include <algorithm>
#include <cstring>

#include "qbl/streams/streams.h"
#include "qbl/streams/streams_internal.h"

namespace qbl {
namespace {

constexpr int64_t kTextBlock = 256;

// Appends bytes as characters U+0000..U+00FF.
void AppendBytes(String& S, const uint8_t* Bytes, std::size_t Count) {
  if (S.empty()) {
    // Constructing from the range converts in one pass, without zero-filling first.
    S = String(Bytes, Bytes + Count);
    return;
  }
  const std::size_t Old = S.size();
  S.resize(Old + Count);
  Char* Out = S.data() + Old;
  for (std::size_t I = 0; I < Count; ++I) Out[I] = Bytes[I];
}

bool EndsLine(uint8_t B, uint8_t Previous, int32_t LineEndMode) {
  switch (LineEndMode) {
    case 0:
      return B == 10;
    case 1:
      return B == 13;
    case 2:
      return B == 13 || B == 10;
    case 3:
      return B == 13 && Previous == 10;
    case 4:
      return B == 10 && Previous == 13;
    default:
      return false;
  }
}

// A byte that ReadLnStream appends to the line: printable or TAB.
bool IsLineByte(uint8_t B) {
  return B >= 32 || B == 9;
}

// True when one of the 8 bytes at P is below 32.
bool HasControlByte(const uint8_t* P) {
  uint64_t W = 0;
  std::memcpy(&W, P, 8);
  return ((W - 0x2020202020202020u) & ~W & 0x8080808080808080u) != 0;
}

// The end of the run of line bytes that starts at P: eight bytes at a time while none of them
// is a control byte, byte by byte around control bytes (a TAB continues the run).
const uint8_t* LineRunEnd(const uint8_t* P, const uint8_t* End) {
  for (;;) {
    while (End - P >= 8 && !HasControlByte(P)) P += 8;
    const uint8_t* Stop = End - P >= 8 ? P + 8 : End;
    while (P < Stop && IsLineByte(*P)) ++P;
    if (P < Stop || P == End) return P;
  }
}

}  // namespace

String ReadLnStream(TStream& InStream, bool& EndOfStream, int32_t LineEndMode) {
  EndOfStream = false;
  String Line;
  uint8_t Previous = 0;
  detail::TByteReader R(InStream);
  for (;;) {
    if (!R.Refill()) {
      EndOfStream = true;
      return Line;
    }
    // Take the run of line bytes at once, then deal with the control byte after it.
    const uint8_t* P = R.Begin();
    const uint8_t* Run = LineRunEnd(P, R.End());
    if (Run != P) {
      AppendBytes(Line, P, static_cast<std::size_t>(Run - P));
      Previous = Run[-1];
      R.Skip(static_cast<std::size_t>(Run - P));
      continue;
    }
    const uint8_t B = *P;
    R.Skip(1);
    if (EndsLine(B, Previous, LineEndMode)) return Line;
    Previous = B;
  }
}

bool FindInStream(TStream& InStream, uint8_t ByteValue) {
  detail::TByteReader R(InStream);
  while (R.Refill()) {
    const std::size_t N = static_cast<std::size_t>(R.End() - R.Begin());
    const void* Hit = std::memchr(R.Begin(), ByteValue, N);
    if (Hit != nullptr) {
      R.Skip(static_cast<std::size_t>(static_cast<const uint8_t*>(Hit) - R.Begin()) + 1);
      return true;
    }
    R.Skip(N);
  }
  return false;
}

int32_t CountLinesInStream(TStream& InStream) {
  int32_t Count = 0;
  detail::TByteReader R(InStream);
  while (R.Refill()) {
    Count += static_cast<int32_t>(std::count(R.Begin(), R.End(), uint8_t{10}));
    R.Skip(static_cast<std::size_t>(R.End() - R.Begin()));
  }
  return Count;
}

String StreamAsString(TStream& InStream) {
  String Text;
  // A memory view delivers every block in full up to the end, so taking the rest in one go is
  // the same as the block loop.
  if (const std::span<const uint8_t> View = InStream.UnreadMemory(); !View.empty()) {
    AppendBytes(Text, View.data(), View.size());
    InStream.Seek(static_cast<int64_t>(View.size()), soCurrent);
    return Text;
  }
  uint8_t Block[kTextBlock];
  for (;;) {
    const int64_t N = InStream.Read(Block, kTextBlock);
    if (N > 0) AppendBytes(Text, Block, static_cast<std::size_t>(N));
    if (N < kTextBlock) return Text;
  }
}

String ReadStreamUntil(TStream& InStream, const String& Target, int32_t& ErrorCode) {
  ErrorCode = -1;
  const String Wanted = AsciiLowerCase(Target);
  String Text;
  String Lower;
  std::size_t Found = String::npos;
  uint8_t Block[kTextBlock];
  for (;;) {
    const int64_t N = InStream.Read(Block, kTextBlock);
    const std::size_t Old = Text.size();
    if (N > 0) AppendBytes(Text, Block, static_cast<std::size_t>(N));
    Lower.resize(Text.size());
    for (std::size_t I = Old; I < Text.size(); ++I) Lower[I] = AsciiLowCase(Text[I]);
    // Only a match that reaches into the new block can be new.
    if (!Wanted.empty()) {
      const std::size_t From = Old >= Wanted.size() ? Old - Wanted.size() + 1 : 0;
      Found = Lower.find(Wanted, From);
    }
    if (Found != String::npos || N < kTextBlock) break;
  }
  if (Found == String::npos) return Text;
  ErrorCode = 0;
  // Give back what was read beyond the target; a relative seek, so that a stream that cannot
  // seek still works when nothing was read beyond it.
  const std::size_t Beyond = Text.size() - (Found + Wanted.size());
  if (Beyond > 0) InStream.Seek(-static_cast<int64_t>(Beyond), soCurrent);
  Text.resize(Found + Wanted.size());
  return Text;
}

}  // namespace qbl
