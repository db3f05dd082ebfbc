// SPDX-License-Identifier: MIT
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
  const std::size_t Old = S.size();
  S.resize(Old + Count);
  detail::WidenBytes(Bytes, Count, S.data() + Old);
}

// The line end of a LineEndMode: a control byte equal to A or B, after a byte equal to After
// when NeedAfter is set.
struct TLineEnd {
  uint8_t A;
  uint8_t B;
  bool NeedAfter;
  uint8_t After;

  explicit TLineEnd(int32_t LineEndMode) {
    static constexpr uint8_t kNone = 32;  // never a control byte
    static constexpr uint8_t kEnds[5][4] = {
        {10, 10, 0, 0}, {13, 13, 0, 0}, {13, 10, 0, 0}, {13, 13, 1, 10}, {10, 10, 1, 13}};
    const uint8_t* E = LineEndMode >= 0 && LineEndMode <= 4 ? kEnds[LineEndMode] : nullptr;
    A = E != nullptr ? E[0] : kNone;
    B = E != nullptr ? E[1] : kNone;
    NeedAfter = E != nullptr && E[2] != 0;
    After = E != nullptr ? E[3] : 0;
  }

  bool Ends(uint8_t Byte, uint8_t Previous) const {
    return (Byte == A || Byte == B) && (!NeedAfter || Previous == After);
  }
};

// Appends the run of line bytes at P to Line; returns its end.
const uint8_t* AppendLineRun(const uint8_t* P, const uint8_t* End, String& Line) {
#if defined(__x86_64__)
  static const bool Wide = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2");
  if (Wide) return detail::AppendLineRunAvx512(P, End, Line);
  return detail::AppendLineRunVector(P, End, Line);
#else
  return detail::AppendLineRunPortable(P, End, Line);
#endif
}

}  // namespace

void ReadLnStream(TStream& InStream, bool& EndOfStream, int32_t LineEndMode, String& Line) {
  EndOfStream = false;
  Line.clear();
  const TLineEnd LineEnd(LineEndMode);
  uint8_t Previous = 0;
  detail::TByteReader R(InStream);
  while (R.Refill()) {
    const uint8_t* P = R.Begin();
    const uint8_t* const End = R.End();
    for (;;) {
      // Take the run of line bytes at once, then the control bytes after it one by one.
      if (P != End && detail::IsLineByte(*P)) {
        P = AppendLineRun(P, End, Line);
        Previous = P[-1];
      }
      for (; P != End && !detail::IsLineByte(*P); Previous = *P++) {
        if (LineEnd.Ends(*P, Previous)) {
          R.Skip(static_cast<std::size_t>(P + 1 - R.Begin()));
          return;
        }
      }
      if (P == End) break;
    }
    R.Skip(static_cast<std::size_t>(End - R.Begin()));
  }
  EndOfStream = true;
}

String ReadLnStream(TStream& InStream, bool& EndOfStream, int32_t LineEndMode) {
  String Line;
  ReadLnStream(InStream, EndOfStream, LineEndMode, Line);
  return Line;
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
