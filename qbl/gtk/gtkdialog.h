// SPDX-License-Identifier: MIT
// The graphical save dialog (library qbl::gtk): GTK 3's file chooser as the backend of the
// standard save dialog, `TFileSaveDialog`, and so of `TUnivSaveDialog`.
//
// The core library does not depend on a toolkit; an application that links qbl::gtk makes the
// file chooser its save dialog with one call at start-up:
//
//   qbl::gtk::UseGtkSaveDialog();
//   TUnivSaveDialog D;  // Execute now shows the file chooser
//
// The file chooser opens in save mode with the dialog's title, its file types as filters
// (description, and the masks of a type separated by ";", matched as the library matches masks:
// "*.*" is every name, letter case is ignored), the default folder, the selected type and the
// proposed name (a name with a folder opens that folder). Selecting another filter calls the
// dialog's type-change handler, which reads and rewrites the name being typed. Accepting gives
// the chosen file's absolute path. The chooser does not ask before overwriting: that question
// belongs to the application (`TUnivSaveDialog::OnOverwrite`).
//
// GTK is initialised on first use (`gtk_init_check`); when that fails (no display), every
// showing fails with error code $FFFF (`kDialogUnavailable`). An exception from the type-change
// handler closes the chooser and propagates from `TFileSaveDialog::Execute`.
#ifndef QBL_GTK_GTKDIALOG_H
#define QBL_GTK_GTKDIALOG_H

#include <memory>

#include "qbl/rtl/api.h"
#include "qbl/rtl/dialogs.h"

namespace qbl::gtk {

// Installs the GTK file chooser as the backend of every save dialog shown from now on
// (`SetSaveDialogBackend`).
// Thread safety: one thread at a time, the GTK main thread.
QBL_API void UseGtkSaveDialog();

// A GTK file chooser backend for one showing.
// Thread safety: one thread at a time, the GTK main thread.
QBL_API std::unique_ptr<TSaveDialogBackend> NewGtkSaveDialog();

}  // namespace qbl::gtk

#endif  // QBL_GTK_GTKDIALOG_H
