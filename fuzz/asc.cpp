// SPDX-License-Identifier: MIT
// Fuzzes the stream reader of the ASC header: any bytes give status 0 or -3, and a stream that
// cannot seek (read one byte per call) gives the same fields and stops at the same byte.
#include <algorithm>
#include <string>

#include "fuzz_input.h"
#include "qbl/filesys/ascheader.h"
#include "qbl/rtl/stream.h"

namespace {

using qbl::fuzz::TByteByByteStream;

struct THeader {
  int32_t Status = 0;
  qbl::String FirstLine;
  int32_t Value1 = 0, Value2 = 0;
  bool Flags[4] = {};
  bool operator==(const THeader& O) const {
    return Status == O.Status && FirstLine == O.FirstLine && Value1 == O.Value1 &&
           Value2 == O.Value2 && std::equal(Flags, Flags + 4, O.Flags);
  }
};

THeader Read(qbl::TStream& S) {
  THeader H;
  H.Status = qbl::ReadHeaderOfASC(S, H.FirstLine, H.Value1, H.Value2, H.Flags[0], H.Flags[1],
                                  H.Flags[2], H.Flags[3]);
  return H;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  qbl::TStringStream Memory(std::string(reinterpret_cast<const char*>(Data), Size));
  const THeader A = Read(Memory);
  TByteByByteStream Bytes(Data, Size);
  const THeader B = Read(Bytes);
  if (A.Status != 0 && A.Status != -3) __builtin_trap();
  if (!(A == B) || static_cast<std::size_t>(Memory.Position()) != Bytes.Consumed()) {
    __builtin_trap();
  }
  return 0;
}
