// SPDX-License-Identifier: MIT
// Fuzzes the text decoders and splitters of stringl and htmlsupport: URLDecode, ProcessHexChars,
// UUDecodeStr (and the round trip through UUEncodeStr), Tokenize with and without an escape
// character, and ExtractParam. The first three bytes choose the separator, the quote or escape
// character and the field index; the rest is the text.
#include <cstdlib>

#include "fuzz_input.h"
#include "qbl/htmlsupport/htmlsupport.h"
#include "qbl/stringl/edit.h"
#include "qbl/stringl/tokenize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size < 3) return 0;
  const auto Sep = static_cast<qbl::Char>(Data[0]);
  const auto Quote = static_cast<qbl::Char>(Data[1]);
  const int32_t Index = Data[2] % 8;
  const qbl::String S = qbl::fuzz::BytesAsText(Data + 3, Size - 3);

  qbl::URLDecode(S);
  qbl::ProcessHexChars(S);
  qbl::UUDecodeStr(S);
  // Every text of characters 0..255 survives encoding and decoding.
  const qbl::String Bytes(Data + 3, Data + Size);
  if (qbl::UUDecodeStr(qbl::UUEncodeStr(Bytes)) != Bytes) std::abort();

  qbl::TOpenStringArray Tokens;
  const qbl::String Delim(1, Sep);
  for (const int32_t N :
       {qbl::Tokenize(S, Delim, Tokens), qbl::Tokenize(S, Delim, Quote, Tokens)}) {
    if (N < 1 || N > qbl::kMaxTokens) std::abort();
  }
  qbl::ExtractParam(S, Index, Sep, Quote, u"-");
  return 0;
}
