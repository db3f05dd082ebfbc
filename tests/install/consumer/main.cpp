// SPDX-License-Identifier: MIT
// Uses the installed library: the modules must be started before main, even for a static client
// that names nothing of the package frame itself; the drawing helpers bring the graphics
// libraries along.
#include <cstdio>

#include "qbl/qbl.h"

int main() {
  const qbl::String S = qbl::Scramble(u"installed");
  if (qbl::DeScramble(S) != u"installed" || S == u"installed") return 1;
  std::puts("scrambler started");
  const auto Mark = qbl::CreateMarkAsBitmap(7, qbl::clRed, qbl::clWhite, 1);
  qbl::TMemoryStream Png;
  Mark->SaveToStream(Png);
  if (Mark->Canvas().Pixels(4, 4) != qbl::clRed || Png.Size() == 0 ||
      Mark->Canvas().TextWidth(u"x") <= 0 || !qbl::Printer().Canvas().IsPrinterCanvas())
    return 1;
  std::puts("mark drawn");
  return 0;
}
