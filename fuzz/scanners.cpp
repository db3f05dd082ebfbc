// SPDX-License-Identifier: MIT
// Fuzzes the shared number scanners and the UTF-8 decoder with arbitrary text and positions;
// where ScanFPNum's fast path takes a text, it must read the same bits to the same end as the
// plain path, and where the vector lexer takes one, it must read what the scalar lexer reads.
#include <bit>
#include <cstdlib>

#include "fuzz_input.h"
#include "qbl/qblbase/scan_internal.h"
#include "qbl/qblbase/scan_lex_internal.h"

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
  if (qbl::detail::HaveVectorLexer() && Start >= 1 &&
      static_cast<std::size_t>(Start) <= Text.size()) {
    const qbl::Char* const Begin = Text.data() + (Start - 1);
    const qbl::Char* const End = Text.data() + Text.size();
    qbl::detail::TLexedNumber Vector;
    qbl::detail::TLexedNumber Scalar;
    if (qbl::detail::LexNumberVector(Begin, End, AllowExponent, DecSepMode, Vector) &&
        !(qbl::detail::LexNumber(Begin, End, AllowExponent, DecSepMode, Scalar) &&
          Vector.Digits == Scalar.Digits && Vector.Significant == Scalar.Significant &&
          Vector.Exp10 == Scalar.Exp10 && Vector.Truncated == Scalar.Truncated &&
          Vector.End == Scalar.End))
      std::abort();
  }
  Pos = Start;
  qbl::ScanFPNum(Text, AllowExponent, DecSepMode, Pos);
  qbl::ToUtf8(qbl::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size)));
  return 0;
}
