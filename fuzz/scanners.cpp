// SPDX-License-Identifier: MIT
// Fuzzes the shared number scanners and the UTF-8 decoder with arbitrary text and positions;
// where ScanFPNum's fast path takes a text, it must read the same bits to the same end as the
// plain path.
#include <bit>
#include <cstdlib>

#include "fuzz_input.h"
#include "qbl/qblbase/scan_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const qbl::String Text = qbl::fuzz::BytesAsText(Data + 1, Size - 1);
  const int32_t Start = static_cast<int32_t>(Data[0] % 8) - 1;  // -1 .. 6, also outside the text
  int32_t Pos = Start;
  qbl::ScanDecimal(Text, Pos);
  Pos = Start;
  qbl::ScanHexNum(Text, Pos);
  const bool AllowExponent = (Data[0] & 8) != 0;
  const int32_t DecSepMode = Data[0] >> 4;
  Pos = Start;
  double Fast = 0;
  if (qbl::detail::ScanFPNumFast(Text, AllowExponent, DecSepMode, Pos, Fast)) {
    int32_t PlainPos = Start;
    const double Plain = qbl::detail::ScanFPNumPlain(Text, AllowExponent, DecSepMode, PlainPos);
    if (std::bit_cast<uint64_t>(Fast) != std::bit_cast<uint64_t>(Plain) || Pos != PlainPos)
      std::abort();
  }
  Pos = Start;
  qbl::ScanFPNum(Text, AllowExponent, DecSepMode, Pos);
  qbl::ToUtf8(qbl::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size)));
  return 0;
}
