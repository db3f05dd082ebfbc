// SPDX-License-Identifier: MIT
// Changing the letter case of whole strings.
#include "qbl/stringl/edit.h"

namespace qbl {

// Each word's first character goes through AsciiUpCase; codes above 127 count as word characters,
// and a digit ends the word start unchanged: "ab-cd 3d" gives "Ab-Cd 3d".
String CapitalizeString(const String& S) {
  String Out(S);
  bool AtWordStart = true;
  for (Char& C : Out) {
    if (IsLetter(C) || C > 127) {
      if (AtWordStart) C = AsciiUpCase(C);
      AtWordStart = false;
    } else if (IsDigit(C)) {
      AtWordStart = false;
    } else {
      AtWordStart = true;
    }
  }
  return Out;
}

String ChangeCase(const String& S) {
  String Out(S);
  for (Char& C : Out) {
    const Char Upper = LocaleUpCaseChar(C);
    // A character that LocaleUpCaseChar leaves as it is gets LocaleLowCaseChar instead.
    C = Upper == C ? LocaleLowCaseChar(C) : Upper;
  }
  return Out;
}

}  // namespace qbl
