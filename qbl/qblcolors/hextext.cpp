// SPDX-License-Identifier: MIT
// Colors as hexadecimal text.
#include "qbl/qblbase/scan_internal.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/stringl/edit.h"

namespace qbl {

String ColorToHexStr(TColor Color) {
  // Eight digits cover all 32 bits, top byte included, padded with leading zeros.
  return IntToHexStr(Color, 8);
}

TColor HexStrToColor(const String& HexStr) {
  const String Text = StripLTBlanks(HexStr);
  // The check comes before Text[0] is read, so blank input gives 0.
  if (Text.empty()) return 0;
  // Scanning starts at position 1, or at 2 to step past a leading '$'.
  int32_t Pos = Text[0] == u'$' ? 2 : 1;
  return static_cast<TColor>(ScanHexNum(Text, Pos));
}

}  // namespace qbl
