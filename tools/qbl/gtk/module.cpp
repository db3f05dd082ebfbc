// SPDX-License-Identifier: MIT
// The entry of the tool's GTK module (gtk_module.h).
#include "gtk_module.h"

#include <type_traits>

#include "qbl/gtk/gtkdialog.h"

extern "C" [[gnu::visibility("default")]] qbl::TSaveDialogBackend* qbl_tool_new_gtk_save_dialog() {
  // Checked against the type the tool loads it as.
  static_assert(
      std::is_same_v<decltype(qbl_tool_new_gtk_save_dialog), qbl::tool::TNewGtkSaveDialog>);
  return qbl::gtk::NewGtkSaveDialog().release();
}
