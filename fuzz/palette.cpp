// SPDX-License-Identifier: MIT
// Fuzzes the palette file reader of TColorArray: any bytes read without fault, and a palette
// that was read survives its file (written, read back, equal; the stream form writes the same
// bytes as the file form).
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/stream.h"

namespace {

using qbl::fuzz::Check;

using qbl::fuzz::TMemFile;

// The last element number that the header asks for, read with the reader's rules: words are
// separated by any byte up to the blank, a "+" may lead, the value is a 32-bit integer. Zero
// when the header is not two such words.
long HeaderLast(const uint8_t* Data, std::size_t Size) {
  std::vector<std::string> Words;
  std::size_t I = 0;
  while (Words.size() < 2 && I < Size) {
    while (I < Size && Data[I] <= ' ') ++I;
    std::string Word;
    while (I < Size && Data[I] > ' ') Word += static_cast<char>(Data[I++]);
    if (!Word.empty()) Words.push_back(std::move(Word));
  }
  if (Words.size() < 2) return 0;
  std::string Last = Words[1];
  if (!Last.empty() && Last[0] == '+') Last.erase(0, 1);
  int32_t Value = 0;
  const char* End = Last.data() + Last.size();
  const auto [Ptr, Ec] = std::from_chars(Last.data(), End, Value);
  return Ec == std::errc() && Ptr == End ? Value : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  static std::array<TMemFile, 2> F;
  // The first byte asks for AdjustSize; a header asking for more than 20 000 elements is read
  // without it (the array takes the size the header names: 4 bytes per element).
  const bool Adjust = (Data[0] & 1) != 0 && HeaderLast(Data + 1, Size - 1) <= 20000;
  F[0].SetContents(Data + 1, Size - 1);

  qbl::TColorArray A;
  F[0].Text.Reset();
  const bool Read = A.ReadFromOpenTextFile(F[0].Text, Adjust);
  F[0].Text.Close();
  if (!Read) return 0;

  F[1].Text.Rewrite();
  Check(A.WriteToOpenTextFile(F[1].Text, 1, A.Size()));
  F[1].Text.Close();
  qbl::TMemoryStream M;
  Check(A.WriteToStream(M, 1, A.Size()));
  const std::string Written = F[1].Contents();
  Check(std::string(reinterpret_cast<const char*>(M.Memory()),
                    static_cast<std::size_t>(M.Size())) == Written);

  qbl::TColorArray B;
  F[1].Text.Reset();
  Check(B.ReadFromOpenTextFile(F[1].Text, true));
  F[1].Text.Close();
  Check(B.IsEqual(A));
  return 0;
}
