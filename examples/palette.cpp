// SPDX-License-Identifier: MIT
// Example: filling a palette from anchor colors and saving it to a file.
//   palette DIR   writes DIR/rainbow.pal and reads it back
#include <cstdio>
#include <string>

#include "qbl/qbl.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const qbl::String File = qbl::FromUtf8(std::string(argv[1]) + "/rainbow.pal");

  // [readme]
  qbl::TColorArray Palette;
  Palette.Resize(64);
  Palette.FillByInterpolation(0, qbl::ColorArray_Rainbow);  // 0: smooth, no discrete levels
  if (!Palette.StoreOnFile(1, Palette.Size(), File)) return 1;

  qbl::TColorArray Loaded;
  if (!Loaded.LoadFromFile(File, /*AdjustSize=*/true)) return 1;
  std::printf("%d colors, first $%06X, last $%06X, same: %d\n", Loaded.Size(),
              Loaded.GetColorElem(1) & 0xFFFFFF, Loaded.GetColorElem(64) & 0xFFFFFF,
              Loaded.IsEqual(Palette));
  // [readme end]
  return 0;
}
