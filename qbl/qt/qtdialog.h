// SPDX-License-Identifier: MIT
// The Qt save dialog (library qbl::qt): Qt's file dialog, `QFileDialog`, as the backend of the
// standard save dialog, `TFileSaveDialog`, and so of `TUnivSaveDialog`.
//
// An application that links qbl::qt makes the file dialog its save dialog with one call, after
// it made its `QApplication`:
//
//   QApplication App(argc, argv);
//   qbl::qt::UseQtSaveDialog();
//   TUnivSaveDialog D;  // Execute now shows QFileDialog
//
// The dialog opens in save mode (Qt's own widget dialog, the same on every desktop) with the
// dialog's title, its file types as filters (the descriptions are shown; names are matched
// against the masks of the selected type, separated by ";", as the library matches masks:
// "*.*" is every name, letter case is ignored; folders are always shown), the default folder,
// the selected type and the proposed name (a name with a folder opens that folder). Selecting
// another filter calls the dialog's type-change handler, which reads and rewrites the name
// being typed; Qt itself leaves the name alone. Accepting gives the chosen file's absolute path.
// The dialog does not ask before overwriting: that question belongs to the application
// (`TUnivSaveDialog::OnOverwrite`).
//
// A widget needs the application's `QApplication`, which opens the display: without one (a
// program that is no Qt widget application, or one that made only a `QCoreApplication`), every
// showing fails with error code $FFFF (`kDialogUnavailable`). An exception from the
// type-change handler closes the dialog and propagates from `TFileSaveDialog::Execute`.
#ifndef QBL_QT_QTDIALOG_H
#define QBL_QT_QTDIALOG_H

#include <memory>

#include "qbl/rtl/api.h"
#include "qbl/rtl/dialogs.h"

namespace qbl::qt {

// Installs the Qt file dialog as the backend of every save dialog shown from now on
// (`SetSaveDialogBackend`).
// Thread safety: one thread at a time, the GUI thread.
QBL_API void UseQtSaveDialog();

// A Qt file dialog backend for one showing.
// Thread safety: one thread at a time, the GUI thread.
QBL_API std::unique_ptr<TSaveDialogBackend> NewQtSaveDialog();

}  // namespace qbl::qt

#endif  // QBL_QT_QTDIALOG_H
