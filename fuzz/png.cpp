// SPDX-License-Identifier: MIT
// Fuzzes the PNG reader of TBitmap (the chunk scanner and libpng behind it) on arbitrary bytes.
#include <string>

#include "qbl/rtl/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  qbl::TStringStream Stream(std::string(reinterpret_cast<const char*>(Data), Size));
  qbl::TBitmap Bitmap;
  try {
    Bitmap.LoadFromStream(Stream);
  } catch (const qbl::EInvalidGraphic&) {
  }
  return 0;
}
