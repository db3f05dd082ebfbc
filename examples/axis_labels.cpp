// SPDX-License-Identifier: MIT
// Example: the labels of a chart axis, each value with three significant digits.
#include <cstdio>

#include "qbl/qbl.h"

int main() {
  // [readme]
  const double Ticks[] = {0.0, 0.25, 1500.0, 0.000123, -42.125};
  for (double Value : Ticks) {
    const qbl::String Label = qbl::SigDigStr(Value, 10, 3, /*StripBlanks=*/true);
    std::printf("%s\n", qbl::ToUtf8(Label).c_str());  // "0.00", "0.250", "1500", ...
  }
  std::printf("%s\n", qbl::ToUtf8(qbl::strff(2.5, 6, 0)).c_str());  // "     3": halves round up
  // [readme end]
  return 0;
}
