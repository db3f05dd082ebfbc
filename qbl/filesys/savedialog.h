// SPDX-License-Identifier: MIT
// The universal save dialog (part of filesys.h): `TUnivSaveDialog` asks for the name of a file
// to save, through the standard save dialog or entirely through events, and then checks the
// name against a forbidden directory and asks before an existing file is overwritten.
//
// `Parameters` is an attribute string (the syntax `ScanForXMLAttrib` reads). The standard dialog
// reads four names from it:
//   filter      file types, description and mask alternately, separated by "|":
//               filter="Text files|*.txt|All files|*.*" (an odd last item is ignored)
//   ext         an extension (without its dot) forced onto the chosen name: everything from the
//               first "." of the file name part is replaced by it
//   caption     the dialog's title
//   initialdir  the folder shown first
// Other names are the application's, read with the ExtractParamAs... functions.
//
//   TUnivSaveDialog D;
//   D.SetParameters(uR"(filter="Data|*.dat|All|*.*" ext="dat" caption="Save results")");
//   D.SetOnOverwrite([](TObject*, const String&, TModalResult& Reply) { Reply = mrYes; });
//   if (D.Execute()) Save(D.FileName());
//
// Every error is an EQBLFileSysError with the message "Component "<Name>": <text>".
#ifndef QBL_FILESYS_SAVEDIALOG_H
#define QBL_FILESYS_SAVEDIALOG_H

#include <cstdint>
#include <functional>
#include <memory>

#include "qbl/filesys/errors.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/dialogs.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Selects a file without the standard dialog: Parameters is the component's attribute string;
// the handler puts the name into SelectedFileName and sets UserAction to mrOk to accept it
// (UserAction comes in as mrCancel).
using TOnFileSelectEvent = std::function<void(TObject* Sender, const String& Parameters,
                                              TModalResult& UserAction, String& SelectedFileName)>;
// Tells whether FileName exists, in place of the file system when the standard dialog is not
// used (FileDoesExist comes in false).
using TOnFileCheckEvent =
    std::function<void(TObject* Sender, const String& FileName, bool& FileDoesExist)>;
// Asks whether the existing file FileName may be overwritten: mrYes takes the name, mrNo repeats
// the selection, mrCancel gives up (OverwriteReply comes in as mrNo).
using TOnOverwriteEvent =
    std::function<void(TObject* Sender, const String& FileName, TModalResult& OverwriteReply)>;
// Asks whether to save into the forbidden directory Path: mrYes goes on, mrCancel gives up, any
// other reply repeats the selection (ForbiddenDirReply comes in as mrYes).
using TOnForbiddenDirEvent =
    std::function<void(TObject* Sender, const String& Path, TModalResult& ForbiddenDirReply)>;

// A save dialog driven by an attribute string, with its checks and questions put to events.
// Thread safety: one thread at a time (the thread that runs the user interface).
class QBL_API TUnivSaveDialog : public TCommonDialog {
 public:
  // UseStandardDialog true, FilterIndex 1, empty Parameters, FileName and ForbiddenDir, no
  // event handlers.
  explicit TUnivSaveDialog(TComponent* AOwner = nullptr);
  ~TUnivSaveDialog() override;

  // The attribute string (see the file comment).
  const String& Parameters() const noexcept { return FParams; }
  void SetParameters(const String& Value) { FParams = Value; }
  // The chosen file name; kept between calls of Execute, so a second call starts from it.
  const String& FileName() const noexcept { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // The 1-based index of the file type; kept between calls like FileName.
  int32_t FilterIndex() const noexcept { return FFilterIndex; }
  void SetFilterIndex(int32_t Value) noexcept { FFilterIndex = Value; }
  // The directory in which saving needs confirmation through OnForbiddenDir.
  const String& ForbiddenDir() const noexcept { return FForbiddenDir; }
  void SetForbiddenDir(const String& Value) { FForbiddenDir = Value; }
  // Whether Execute shows the standard save dialog (true) or asks OnFileSelect (false).
  bool UseStandardDialog() const noexcept { return FUseStdDiag; }
  void SetUseStandardDialog(bool Value) noexcept { FUseStdDiag = Value; }

  // The events; each is unassigned after creation.
  const TOnFileSelectEvent& OnFileSelect() const noexcept { return FOnFileSelect; }
  void SetOnFileSelect(TOnFileSelectEvent Handler) { FOnFileSelect = std::move(Handler); }
  const TOnFileCheckEvent& OnFileCheck() const noexcept { return FOnFileCheck; }
  void SetOnFileCheck(TOnFileCheckEvent Handler) { FOnFileCheck = std::move(Handler); }
  const TOnOverwriteEvent& OnOverwrite() const noexcept { return FOnOverwrite; }
  void SetOnOverwrite(TOnOverwriteEvent Handler) { FOnOverwrite = std::move(Handler); }
  const TOnForbiddenDirEvent& OnForbiddenDir() const noexcept { return FOnForbiddenDir; }
  void SetOnForbiddenDir(TOnForbiddenDirEvent Handler) { FOnForbiddenDir = std::move(Handler); }

  // Runs the selection and the checks until a name is accepted or the user gives up; true when
  // a name was accepted (in FileName).
  //
  // Each round selects a name: with UseStandardDialog, the standard dialog set up from
  // Parameters, FilterIndex and FileName (FileName and FilterIndex are taken back from it, also
  // after a cancel, with the forced extension applied to a name that is not empty); otherwise
  // OnFileSelect. A cancel ends with false. Then, when the directory part of the name lies in
  // ForbiddenDir, OnForbiddenDir is asked (see its type). Then the overwrite check: whether the
  // file exists comes from the file system with the standard dialog (an entry that is not a
  // directory; a dangling symbolic link counts) and from OnFileCheck without it; a new name
  // ends with true, an existing one is put to OnOverwrite: mrYes ends with true, mrCancel with
  // false, mrNo selects again.
  //
  // Raises EQBLFileSysError: "File select dialog is not assigned" (no OnFileSelect without the
  // standard dialog), "Error in standard dialog (errnum = $XXXX)." (the standard dialog failed;
  // $FFFF when there is no display or terminal to show it on), "Overwrite dialog is not
  // assigned" (the file exists and OnOverwrite is unassigned), "Invalid reply argument from
  // overwrite dialog" (a reply other than mrYes, mrNo, mrCancel). Exceptions from handlers
  // propagate. After an exception FileName may already hold the newly chosen name.
  bool Execute();

  // True when Path starts with ForbiddenDir, ignoring ASCII case; false when either is empty.
  // ForbiddenDir "C:\Windows" matches "c:\windows\system32\" and also "C:\WindowsOld\".
  bool IsForbiddenDir(const String& Path) const;

  // The type-change handler of the standard dialog while Execute shows it: the first mask of
  // the selected file type without its first character ("*.txt" gives ".txt") becomes the
  // extension of the name in the dialog's name box (or, when the box is empty, of the dialog's
  // file name), which is put back as its file name part alone. Nothing changes when the type is
  // "*.*", when the new extension is empty or holds a wildcard, when the name is empty, or when
  // no dialog is shown.
  void SaveDiagTypeChange(TObject* Sender);

  // The value of attribute ParName in Parameters; empty when absent.
  String ExtractParamAsString(const String& ParName) const;
  // The value of attribute ParName read as a decimal integer (text that is not a number gives
  // 0). An absent or empty attribute raises EQBLFileSysError
  // "<ParName> is not specified in property Parameters".
  int32_t ExtractParamAsInt(const String& ParName) const;
  // As ExtractParamAsInt for a floating-point number; an exponent is allowed and both "." and
  // "," are read as the decimal separator (scale="2,5" gives 2.5).
  double ExtractParamAsDouble(const String& ParName) const;

 private:
  TModalResult SelectWithStandardDialog(String& ForcedExt);
  TModalResult SelectWithEvent();
  bool OverwriteCheck(bool& Done);
  bool FileDoesExist();
  String RequiredParam(const String& ParName) const;
  [[noreturn]] void Raise(const String& Text) const;

  String FParams;
  String FFileName;
  TOnFileSelectEvent FOnFileSelect;
  TOnFileCheckEvent FOnFileCheck;
  TOnOverwriteEvent FOnOverwrite;
  TOnForbiddenDirEvent FOnForbiddenDir;
  bool FUseStdDiag = true;
  int32_t FFilterIndex = 1;
  String FForbiddenDir;
  // The standard dialog; exists only while Execute shows it.
  std::unique_ptr<TFileSaveDialog> SDiag;
};

}  // namespace qbl

#endif  // QBL_FILESYS_SAVEDIALOG_H
