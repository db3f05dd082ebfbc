// SPDX-License-Identifier: MIT
// Dialog components of the runtime layer: modal results, `TCommonDialog` and the standard
// save-file dialog `TFileSaveDialog` with its replaceable backend.
//
// `TFileSaveDialog` holds what a save dialog offers (file types of description and mask, a
// title, a default folder, a 1-based type index, the file name) and shows it through a backend.
// Which backend shows it is a process-wide choice:
//   1. the backend installed with `SetSaveDialogBackend` (the graphical one of the optional
//      library qbl::gtk installs itself with `qbl::gtk::UseGtkSaveDialog()`);
//   2. else the terminal dialog on the controlling terminal, "/dev/tty";
//   3. when the chosen backend cannot show anything (no display, no terminal), `Execute`
//      returns false with `ErrorCode()` $FFFF (`kDialogUnavailable`).
//
//   TFileSaveDialog D;
//   D.AddFileType(u"Data", u"*.dat");
//   D.SetFileName(u"result.dat");
//   if (D.Execute()) Save(D.FileName());
//   else if (D.ErrorCode() != 0) Report(D.ErrorCode());
#ifndef QBL_RTL_DIALOGS_H
#define QBL_RTL_DIALOGS_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/text.h"

namespace qbl {

// The answer of a modal dialog or of a question put to an event handler.
using TModalResult = int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// The error code of a standard dialog that has no way to show itself.
inline constexpr uint32_t kDialogUnavailable = 0xFFFF;

// Base of the dialog components: a component (owned and freed like any other) that a dialog
// class derives from.
// Thread safety: one thread at a time.
class QBL_API TCommonDialog : public TComponent {
 public:
  explicit TCommonDialog(TComponent* AOwner = nullptr);
  ~TCommonDialog() override;
};

// One file type of a save dialog: what the user reads and the mask of its names. The mask may
// list several masks separated by ";" ("*.htm;*.html").
// Thread safety: one thread at a time.
struct TFileTypeItem {
  String DisplayName;
  String FileMask;
};

class TFileSaveDialog;

// What shows a save dialog: the terminal dialog, the graphical one of qbl::gtk, or one of the
// application's own. A backend lives for one `TFileSaveDialog::Execute`.
//
// While `Show` runs, the backend reports a change of the file type with
// `Dialog.TypeChanged(NewIndex)`, and answers `EditText`/`SetEditText` with the name as it
// stands in its name box (the type-change handler reads and rewrites it there).
// Thread safety: one thread at a time (the thread that runs the dialog).
class QBL_API TSaveDialogBackend {
 public:
  TSaveDialogBackend() = default;
  TSaveDialogBackend(const TSaveDialogBackend&) = delete;
  TSaveDialogBackend& operator=(const TSaveDialogBackend&) = delete;
  virtual ~TSaveDialogBackend();

  // Shows Dialog with its settings and waits for the user. On acceptance it stores the chosen
  // name with `Dialog.SetFileName` and returns true. On a cancel it returns false and leaves
  // ErrorCode 0; when it cannot show anything it returns false with ErrorCode set
  // (`kDialogUnavailable` when there is no display or terminal to show it on).
  virtual bool Show(TFileSaveDialog& Dialog, uint32_t& ErrorCode) = 0;
  // The text in the name box of the dialog being shown.
  virtual String EditText() const = 0;
  // Replaces the text in the name box of the dialog being shown.
  virtual void SetEditText(const String& Text) = 0;
};

// Makes a backend for one showing; a null result counts as no backend (error $FFFF).
using TSaveDialogBackendFactory = std::function<std::unique_ptr<TSaveDialogBackend>()>;

// The standard save-file dialog.
// Thread safety: one thread at a time.
class QBL_API TFileSaveDialog : public TCommonDialog {
 public:
  // No file types, empty title, folder and name, type index 1, no handler.
  explicit TFileSaveDialog(TComponent* AOwner = nullptr);
  ~TFileSaveDialog() override;

  // The file types, in the order the user sees them; the first has index 1.
  const std::vector<TFileTypeItem>& FileTypes() const noexcept { return FFileTypes; }
  void AddFileType(const String& DisplayName, const String& FileMask);
  void ClearFileTypes() noexcept { FFileTypes.clear(); }

  // The window title; empty lets the backend choose its own.
  const String& Title() const noexcept { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  // The folder shown first; empty for the backend's choice (the current directory). A name
  // typed without a folder lands in it.
  const String& DefaultFolder() const noexcept { return FDefaultFolder; }
  void SetDefaultFolder(const String& Value) { FDefaultFolder = Value; }
  // The 1-based index of the selected file type. `Execute` sets an index outside the list to 1
  // before the dialog is shown; afterwards it is the type the user left selected.
  int32_t FileTypeIndex() const noexcept { return FFileTypeIndex; }
  void SetFileTypeIndex(int32_t Value) noexcept { FFileTypeIndex = Value; }
  // The file name: set before `Execute` to propose one, read after it for the user's choice (a
  // whole path after acceptance; unchanged after a cancel).
  const String& FileName() const noexcept { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }

  // Called when the user selects another file type, after `FileTypeIndex` changed; unassigned
  // after creation.
  const TNotifyEvent& OnTypeChange() const noexcept { return FOnTypeChange; }
  void SetOnTypeChange(TNotifyEvent Handler) { FOnTypeChange = std::move(Handler); }

  // The name as it stands in the name box while the dialog is shown; `FileName` when it is not
  // shown. The setter writes into the name box (into `FileName` when not shown).
  String FileNameText() const;
  void SetFileNameText(const String& Text);

  // Shows the dialog through the chosen backend (see the file comment). True when the user
  // accepted a name; false on a cancel (`ErrorCode()` 0) or when the dialog could not be shown
  // (`ErrorCode()` not 0). An exception from the type-change handler propagates.
  bool Execute();
  // The error code of the last `Execute`: 0 after success or a cancel.
  uint32_t ErrorCode() const noexcept { return FErrorCode; }

  // For backends: the user selected the file type NewIndex (1-based). Stores it and calls
  // `OnTypeChange`.
  void TypeChanged(int32_t NewIndex);

 private:
  std::vector<TFileTypeItem> FFileTypes;
  String FTitle;
  String FDefaultFolder;
  int32_t FFileTypeIndex = 1;
  String FFileName;
  TNotifyEvent FOnTypeChange;
  uint32_t FErrorCode = 0;
  TSaveDialogBackend* FShowing = nullptr;
};

// Installs the factory of the backend that every `TFileSaveDialog` uses from now on; an empty
// factory restores the default (the terminal dialog on "/dev/tty").
// Thread safety: not synchronised (not while a dialog is shown on another thread).
QBL_API void SetSaveDialogBackend(TSaveDialogBackendFactory Factory);

// The terminal dialog on the terminal device TtyPath. It shows the title, the folder and the
// numbered file types, then reads the name (prefilled with `FileName`) and, when there is more
// than one type, the type number (the line starts empty; Enter keeps the current type); a
// changed type runs the type-change handler and the name is offered again as the handler left
// it. Line editing: the cursor keys left and right, Home and End (also Ctrl-A and Ctrl-E),
// Backspace, Delete, Ctrl-U (erase to the start), Ctrl-W (erase the word before the cursor).
// In the name line, Tab completes the file or folder name before the cursor as a shell does
// (a name without a folder in the default folder, where the dialog puts it, one with a folder
// as typed; a folder gets a "/";
// several candidates are completed as far as they agree and a second Tab lists them; hidden
// names only after a "."), and Up and Down (also Ctrl-P and Ctrl-N) recall the names given in
// the name lines of this process, the line being edited coming back after the newest. An empty name, Ctrl-C, Ctrl-D on an empty line or the end of
// input cancel. A name without a folder is put into the default folder. Control characters in
// the texts shown (title, types, a proposed name) appear as "?" and never reach the terminal;
// the name itself keeps them. The terminal's settings
// are restored before `Show` returns, also when the handler raises. When TtyPath cannot be
// opened or is not a terminal, `Show` fails with `kDialogUnavailable`.
// Thread safety: one thread at a time.
QBL_API std::unique_ptr<TSaveDialogBackend> NewTerminalSaveDialog(
    const std::string& TtyPath = "/dev/tty");

}  // namespace qbl

#endif  // QBL_RTL_DIALOGS_H
