// SPDX-License-Identifier: MIT
// Example: finding every match of a TGrep pattern in a few lines of text.
#include <cstdio>

#include "qbl/qbl.h"

int main() {
  // [readme]
  qbl::TGrep Grep;  // a component; pass an owner to have it freed with the owner
  Grep.SetRegExp(u"[0-9]+(nm)");
  const qbl::String Lines[] = {u"laser at 532nm", u"no number here", u"filters: 405nm and 640nm"};
  for (const qbl::String& Line : Lines) {
    int32_t At = 0;
    Grep.SetSearchStartPos(1);
    while (Grep.MatchString(Line, At)) {  // positions are 1-based
      const qbl::String Found = Line.substr(At - 1, Grep.MatchEndPos() - At + 1);
      std::printf("%d: %s\n", At, qbl::ToUtf8(Found).c_str());
      Grep.SetSearchStartPos(Grep.MatchEndPos() + 1);
    }
  }
  // [readme end]
  return 0;
}
