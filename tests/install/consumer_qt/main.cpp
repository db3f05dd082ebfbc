// SPDX-License-Identifier: MIT
// Uses the installed qbl::qt: a string and a picture through Qt, the dialog backend installed
// (nothing is shown).
#include <cstdio>

#include "qbl/filesys/filesys.h"
#include "qbl/qt/qt.h"

int main() {
  const qbl::String S(u"x\0\xD800", 3);
  if (qbl::qt::FromQString(qbl::qt::ToQString(S)) != S) return 1;
  qbl::TBitmap B;
  B.SetSize(2, 1);
  B.Canvas().SetPixels(1, 0, 0x0000FF);
  if (qbl::qt::BitmapAsQImage(B).pixel(1, 0) != 0xFFFF0000u) return 1;
  if (!qbl::qt::NewQtSaveDialog()) return 1;
  qbl::qt::UseQtSaveDialog();
  std::puts("qt component linked");
  return 0;
}
