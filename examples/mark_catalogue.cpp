// SPDX-License-Identifier: MIT
// Example: drawing the 256 point marks into one picture and saving it as PNG.
//   mark_catalogue DIR   writes DIR/marks.png
#include <cstdio>
#include <string>

#include "qbl/qbl.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const qbl::String File = qbl::FromUtf8(std::string(argv[1]) + "/marks.png");

  // [readme]
  constexpr int32_t kCell = 16;  // a mark is 7 by 7 pixels around its centre
  qbl::TBitmap Sheet;
  Sheet.SetSize(16 * kCell, 16 * kCell);
  qbl::TCanvas& Canvas = Sheet.Canvas();
  Canvas.Brush().SetColor(qbl::clWhite);
  Canvas.FillRect(qbl::TRect{0, 0, Sheet.Width(), Sheet.Height()});
  Canvas.Pen().SetColor(qbl::clNavy);
  for (int Mark = 0; Mark <= 255; ++Mark) {
    qbl::DrawMarkOnCanvas(Canvas, static_cast<uint8_t>(Mark), Mark % 16 * kCell + kCell / 2,
                          Mark / 16 * kCell + kCell / 2);
  }
  Sheet.SaveToFile(File);
  // [readme end]

  qbl::TBitmap Back;
  Back.LoadFromFile(File);
  std::printf("%dx%d picture of 256 marks\n", Back.Width(), Back.Height());
  return 0;
}
