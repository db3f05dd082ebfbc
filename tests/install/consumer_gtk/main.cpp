// SPDX-License-Identifier: MIT
// Uses the installed qbl::gtk: makes the GTK backend and installs it (nothing is shown).
#include <cstdio>

#include "qbl/filesys/filesys.h"
#include "qbl/gtk/gtkdialog.h"

int main() {
  if (!qbl::gtk::NewGtkSaveDialog()) return 1;
  qbl::gtk::UseGtkSaveDialog();
  qbl::TUnivSaveDialog D;
  if (!D.UseStandardDialog()) return 1;
  std::puts("gtk dialog linked");
  return 0;
}
