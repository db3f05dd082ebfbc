// SPDX-License-Identifier: MIT
// Fuzzes the byte kernels of the text-file inspections: the fast line-end counts and string
// search agree with their portable forms on any bytes (and stay inside them).
#include <string_view>
#include <vector>

#include "qbl/filesys/textfiles_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size < 2) return 0;
  // The first byte gives the needle's length and the folding; the needle follows, then the
  // text, copied so that reading past its end is seen.
  const std::size_t NeedleLength = 1 + (Data[0] & 0x0F) % (Size - 1);
  const bool Fold = (Data[0] & 0x80) != 0;
  std::vector<char> Needle(Data + 1, Data + 1 + NeedleLength);
  if (Fold) {
    for (char& C : Needle) {
      if (C >= 'A' && C <= 'Z') C = static_cast<char>(C + 32);
    }
  }
  const std::vector<char> Text(Data + 1 + NeedleLength, Data + Size);
  const std::string_view T(Text.data(), Text.size());
  const std::string_view N(Needle.data(), Needle.size());
  const char Previous = static_cast<char>(Data[0] & 0x7F) == 0x0D ? '\r' : 'x';
  if (qbl::detail::CountLineEnds(T, Previous) != qbl::detail::CountLineEndsPortable(T, Previous)) {
    __builtin_trap();
  }
  if (qbl::detail::CountLineEndBytes(T) != qbl::detail::CountLineEndBytesPortable(T)) {
    __builtin_trap();
  }
  if (qbl::detail::FindBytes(T, N, Fold) != qbl::detail::FindBytesPortable(T, N, Fold)) {
    __builtin_trap();
  }
  return 0;
}
