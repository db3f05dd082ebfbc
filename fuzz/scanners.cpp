// Fuzzes the shared number scanners and the UTF-8 decoder with arbitrary text and positions.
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
  Pos = Start;
  qbl::ScanFPNum(Text, Data[0] & 8, Data[0] >> 4, Pos);
  qbl::ToUtf8(qbl::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size)));
  return 0;
}
