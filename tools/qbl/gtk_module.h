// SPDX-License-Identifier: MIT
// The GTK file chooser of `qbl save-dialog --gui`, kept in a module of its own beside the tool
// (save-dialog-gtk.so under the library directory, qbl/) so that only that command loads GTK.
//
// The module holds the file chooser backend (qbl::gtk) and its own copy of what it uses of qbl,
// with hidden symbols; its one exported symbol is the entry below. Only the backend object
// crosses: the dialog's own logic (names, types, the handlers) runs in the tool, and the backend
// reads and writes the tool's `TFileSaveDialog` through its members.
#ifndef QBL_TOOLS_QBL_GTK_MODULE_H
#define QBL_TOOLS_QBL_GTK_MODULE_H

#include "qbl/rtl/dialogs.h"

namespace qbl::tool {

// The module's entry: a new file chooser backend for one showing, owned by the caller.
using TNewGtkSaveDialog = TSaveDialogBackend*();
inline constexpr const char* kGtkModuleEntry = "qbl_tool_new_gtk_save_dialog";

}  // namespace qbl::tool

#endif  // QBL_TOOLS_QBL_GTK_MODULE_H
