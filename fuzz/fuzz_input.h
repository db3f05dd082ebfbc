// Shared by the fuzz targets: the fuzzer's bytes as the library's text forms.
#ifndef QBL_FUZZ_FUZZ_INPUT_H
#define QBL_FUZZ_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qbl/rtl/text.h"

namespace qbl::fuzz {

// The bytes read as Windows-1252 text, one character per byte (the library's stream convention).
inline String BytesAsText(const uint8_t* Data, std::size_t Size) {
  return AnsiToString(std::string_view(reinterpret_cast<const char*>(Data), Size));
}

}  // namespace qbl::fuzz

#endif  // QBL_FUZZ_FUZZ_INPUT_H
