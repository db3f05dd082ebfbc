// SPDX-License-Identifier: MIT
// Example: reading the four-line header of an ASC data file.
//   asc_header DIR   writes DIR/spectra.asc and reads its header back
#include <cstdio>
#include <fstream>
#include <string>

#include "qbl/qbl.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string Path = std::string(argv[1]) + "/spectra.asc";
  std::ofstream(Path) << "Raman spectra, sample 7\n  512\n 3\nTRUE FALSE false True\n1 2 3\n";

  // [readme]
  qbl::String Title;
  int32_t Rows = 0, Cols = 0;
  bool A = false, B = false, C = false, D = false;
  const int32_t Status = qbl::ReadHeaderOfASC(qbl::FromUtf8(Path), Title, Rows, Cols, A, B, C, D);
  if (Status != 0) {
    std::printf("malformed header: %d\n", Status);  // -1, -2 or -3: which line is wrong
    return 1;
  }
  std::printf("%s: %d x %d, flags %d%d%d%d\n", qbl::ToUtf8(Title).c_str(), Rows, Cols, A, B, C, D);
  // [readme end]
  return 0;
}
