// Fuzzes the palette file reader of TColorArray: any bytes read without fault, and a palette
// that was read survives its file (written, read back, equal; the stream form writes the same
// bytes as the file form).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/stream.h"

namespace {

using qbl::fuzz::TMemFile;

void Check(bool Condition) {
  if (!Condition) std::abort();
}

// The last element number that the header line asks for (0 when it names none).
long HeaderLast(const uint8_t* Data, std::size_t Size) {
  const std::string Head(reinterpret_cast<const char*>(Data), std::min<std::size_t>(Size, 64));
  long First = 0, Last = 0;
  return std::sscanf(Head.c_str(), "%ld %ld", &First, &Last) == 2 ? Last : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  static std::array<TMemFile, 2> F;
  // The first byte asks for AdjustSize; a header asking for more than 200 000 elements is read
  // without it (the array takes the size the header names: 4 bytes per element).
  const bool Adjust = (Data[0] & 1) != 0 && HeaderLast(Data + 1, Size - 1) <= 200000;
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
  Check(std::string(reinterpret_cast<const char*>(M.Memory()), static_cast<std::size_t>(M.Size())) ==
        Written);

  qbl::TColorArray B;
  F[1].Text.Reset();
  Check(B.ReadFromOpenTextFile(F[1].Text, true));
  F[1].Text.Close();
  Check(B.IsEqual(A));
  return 0;
}
