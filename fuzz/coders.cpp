// SPDX-License-Identifier: MIT
// Fuzzes the ASCII85 decoder and the run-length decoder with arbitrary bytes.
#include <vector>

#include "qbl/dstruct/dstruct.h"
#include "qbl/rtl/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  qbl::TMemoryStream In;
  In.WriteBuffer(Data, static_cast<int64_t>(Size));
  In.SetPosition(0);
  qbl::TMemoryStream Out;
  qbl::DecodeASCII85(In, Out);

  qbl::TRLEncoder Rle;
  std::vector<uint8_t> Buf(static_cast<std::size_t>(Rle.BufLeng()));
  for (std::size_t I = 0; I < Size; ++I) {
    if (Rle.Decode(Data[I])) Rle.GetResult(Buf);
  }
  return 0;
}
