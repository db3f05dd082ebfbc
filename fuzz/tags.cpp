// SPDX-License-Identifier: MIT
// Fuzzes the XML-like tag reader and the attribute scanner on arbitrary text.
#include "fuzz_input.h"
#include "qbl/streams/streams.h"
#include "qbl/stringl/stringl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  const qbl::String Text = qbl::fuzz::BytesAsText(Data, Size);
  int32_t Pos = 1;
  qbl::String Attributes, Content;
  for (int Steps = 0; Steps < 64 && Pos <= static_cast<int32_t>(Text.size()); ++Steps) {
    const int32_t Before = Pos;
    const int32_t Index =
        qbl::ReadNextTagInString(Text, Pos, {u"a", u"b", u"/b", u""}, Attributes, Content);
    qbl::ScanForXMLAttrib(Attributes, u"x");
    if (Index == 3 || Pos <= Before) break;
  }
  return 0;
}
