// SPDX-License-Identifier: MIT
// Fuzzes the stream line reader in every line-end mode against a plain reading of its rules, on
// a stream with a memory view, a stream read in blocks and a stream delivering one byte per read,
// with both forms of ReadLnStream; and ReadStreamUntil against a plain search.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "qbl/rtl/stream.h"
#include "qbl/streams/streams.h"

namespace {

using qbl::fuzz::Check;

using qbl::String;

// The lines as the rules of ReadLnStream give them; the last one is the one that met the end.
std::vector<String> ReferenceLines(const std::string& Bytes, int32_t Mode) {
  std::vector<String> Lines;
  std::size_t Pos = 0;
  for (;;) {
    String Line;
    uint8_t Previous = 0;
    bool Ended = false;
    while (Pos < Bytes.size()) {
      const uint8_t B = static_cast<uint8_t>(Bytes[Pos++]);
      if (B >= 32 || B == 9) {
        Line += static_cast<char16_t>(B);
      } else if ((Mode == 0 && B == 10) || (Mode == 1 && B == 13) ||
                 (Mode == 2 && (B == 10 || B == 13)) || (Mode == 3 && B == 13 && Previous == 10) ||
                 (Mode == 4 && B == 10 && Previous == 13)) {
        Ended = true;
        break;
      }
      Previous = B;
    }
    Lines.push_back(Line);
    if (!Ended) return Lines;
  }
}

// Reads lines until the end of the stream, alternating between the two forms.
std::vector<String> ReadLines(qbl::TStream& S, int32_t Mode) {
  std::vector<String> Lines;
  String Reused;
  bool Eos = false;
  while (!Eos) {
    if (Lines.size() % 2 == 0) {
      Lines.push_back(qbl::ReadLnStream(S, Eos, Mode));
    } else {
      qbl::ReadLnStream(S, Eos, Mode, Reused);
      Lines.push_back(Reused);
    }
  }
  return Lines;
}

// A stream without a memory view that can seek: the reader takes it in blocks.
class TBlockStream : public qbl::TStream {
 public:
  explicit TBlockStream(const std::string& Bytes) : FInner(Bytes) {}
  int64_t Read(void* Buffer, int64_t Count) override { return FInner.Read(Buffer, Count); }
  int64_t Write(const void* Buffer, int64_t Count) override { return FInner.Write(Buffer, Count); }
  int64_t Seek(int64_t Offset, qbl::TSeekOrigin Origin) override {
    return FInner.Seek(Offset, Origin);
  }
  bool CanSeek() const noexcept override { return true; }

 private:
  qbl::TStringStream FInner;
};

// Bytes as the characters U+0000..U+00FF, as the stream readers take them.
String Widen(const std::string& Bytes) {
  String S;
  for (const char B : Bytes) S += static_cast<char16_t>(static_cast<uint8_t>(B));
  return S;
}

std::u16string AsciiLower(std::u16string S) {
  for (char16_t& C : S) {
    if (C >= u'A' && C <= u'Z') C = static_cast<char16_t>(C + 32);
  }
  return S;
}

void CheckReadUntil(const std::string& Bytes, const String& Target) {
  qbl::TStringStream S(Bytes);
  int32_t Error = 0;
  const String Got = qbl::ReadStreamUntil(S, Target, Error);
  const String All = Widen(Bytes);
  const std::size_t At = Target.empty() ? String::npos : AsciiLower(All).find(AsciiLower(Target));
  if (At == String::npos) {
    Check(Error == -1 && Got == All && S.Position() == static_cast<int64_t>(Bytes.size()));
  } else {
    const std::size_t End = At + Target.size();
    Check(Error == 0 && Got == All.substr(0, End) && S.Position() == static_cast<int64_t>(End));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  // The first byte gives the mode (0 to 5, where 5 never ends a line) and the length of the
  // target of ReadStreamUntil, taken from the end of the input.
  const int32_t Mode = Data[0] % 6;
  const std::string Bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const std::vector<String> Want = ReferenceLines(Bytes, Mode);

  qbl::TStringStream Memory(Bytes);
  Check(ReadLines(Memory, Mode) == Want);
  TBlockStream Blocks(Bytes);
  Check(ReadLines(Blocks, Mode) == Want);
  qbl::fuzz::TByteByByteStream Single(Data + 1, Size - 1);
  Check(ReadLines(Single, Mode) == Want);

  const std::size_t TargetLength = std::min<std::size_t>(Data[0] / 6 % 8, Bytes.size());
  CheckReadUntil(Bytes, Widen(Bytes.substr(Bytes.size() - TargetLength)));
  return 0;
}
