// SPDX-License-Identifier: MIT
// TUnivSaveDialog: the selection loop, its checks and the attribute-string readers.
#include <cstddef>

#include "qbl/filesys/errors.h"
#include "qbl/filesys/paths.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/filesys/savedialog.h"
#include "qbl/qblbase/scan_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/streams/streams.h"
#include "qbl/stringl/tokenize.h"

namespace qbl {

namespace {

// The separator mode of ScanFPNum that reads both "." and "," as the decimal separator.
constexpr int32_t kEitherDecimalSeparator = 3;

// FileName with the extension of its file name part (from its last ".") replaced by Ext, or Ext
// appended when it has none.
String ChangeFileExt(const String& FileName, const String& Ext) {
  const std::size_t NameStart = detail::DirPartLength(FileName);
  const std::size_t Dot = FileName.rfind(u'.');
  const std::size_t End = Dot != String::npos && Dot >= NameStart ? Dot : FileName.size();
  return FileName.substr(0, End) + Ext;
}

// The first of the ";"-separated masks of a file type.
String FirstMask(const String& Masks) {
  return Masks.substr(0, Masks.find(u';'));
}

bool HasWildcard(const String& S) {
  return S.find_first_of(u"*?") != String::npos;
}

}  // namespace

TUnivSaveDialog::TUnivSaveDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
TUnivSaveDialog::~TUnivSaveDialog() = default;

void TUnivSaveDialog::Raise(const String& Text) const {
  throw EQBLFileSysError(ComponentMessage(*this, Text));
}

bool TUnivSaveDialog::Execute() {
  bool Result = false;
  bool Done = false;
  String ForcedExt;
  while (!Done) {
    const TModalResult UserAction =
        FUseStdDiag ? SelectWithStandardDialog(ForcedExt) : SelectWithEvent();
    if (UserAction != mrOk) {
      Done = true;
      Result = false;
      continue;
    }
    const String Path = FFileName.substr(0, detail::DirPartLength(FFileName));
    if (!IsForbiddenDir(Path)) {
      Result = OverwriteCheck(Done);
      continue;
    }
    TModalResult ForbiddenDirReply = mrYes;
    if (FOnForbiddenDir) FOnForbiddenDir(this, Path, ForbiddenDirReply);
    if (ForbiddenDirReply == mrCancel) {
      Done = true;
      Result = false;
    } else if (ForbiddenDirReply == mrYes) {
      Result = OverwriteCheck(Done);
    }
  }
  return Result;
}

TModalResult TUnivSaveDialog::SelectWithStandardDialog(String& ForcedExt) {
  TModalResult UserAction = mrCancel;
  SDiag = std::make_unique<TFileSaveDialog>(this);
  // The dialog goes when this round ends, also when the type-change handler or a failure raises.
  struct TDropDialog {
    std::unique_ptr<TFileSaveDialog>& Dialog;
    ~TDropDialog() { Dialog.reset(); }
  } Drop{SDiag};
  TOpenStringArray Items;
  const int32_t Count = Tokenize(ExtractParamAsString(u"filter"), u"|", Items);
  for (int32_t I = 0; I + 1 < Count; I += 2) {
    SDiag->AddFileType(Items[static_cast<std::size_t>(I)], Items[static_cast<std::size_t>(I + 1)]);
  }
  ForcedExt = ExtractParamAsString(u"ext");
  SDiag->SetTitle(ExtractParamAsString(u"caption"));
  SDiag->SetDefaultFolder(ExtractParamAsString(u"initialdir"));
  SDiag->SetFileTypeIndex(FFilterIndex);
  SDiag->SetFileName(FFileName);
  SDiag->SetOnTypeChange([this](TObject* Sender) { SaveDiagTypeChange(Sender); });
  if (SDiag->Execute()) {
    UserAction = mrOk;
  } else if (SDiag->ErrorCode() != 0) {
    Raise(u"Error in standard dialog (errnum = $" + IntToHexStr(SDiag->ErrorCode(), 4) + u").");
  }
  FFileName = SDiag->FileName();
  FFilterIndex = SDiag->FileTypeIndex();
  // A cancel with no name keeps it empty rather than inventing the name ".ext".
  if (!ForcedExt.empty() && !FFileName.empty()) {
    FFileName = StripExtension(FFileName) + u"." + ForcedExt;
  }
  return UserAction;
}

TModalResult TUnivSaveDialog::SelectWithEvent() {
  if (!FOnFileSelect) Raise(u"File select dialog is not assigned");
  TModalResult UserAction = mrCancel;
  FOnFileSelect(this, FParams, UserAction, FFileName);
  return UserAction;
}

bool TUnivSaveDialog::FileDoesExist() {
  if (!FUseStdDiag) {
    bool Exists = false;
    if (FOnFileCheck) FOnFileCheck(this, FFileName, Exists);
    return Exists;
  }
  const int32_t Attr = FileGetAttr(FFileName, true);
  if (Attr >= 0) return (Attr & faDirectory) == 0;
  // A link to nowhere would be written through: it counts as an existing file.
  return FileGetAttr(FFileName, false) >= 0;
}

bool TUnivSaveDialog::OverwriteCheck(bool& Done) {
  if (!FileDoesExist()) {
    Done = true;
    return true;
  }
  if (!FOnOverwrite) Raise(u"Overwrite dialog is not assigned");
  TModalResult OverwriteReply = mrNo;
  FOnOverwrite(this, FFileName, OverwriteReply);
  switch (OverwriteReply) {
    case mrCancel:
      Done = true;
      return false;
    case mrYes:
      Done = true;
      return true;
    case mrNo:
      return false;
    default:
      Raise(u"Invalid reply argument from overwrite dialog");
  }
}

bool TUnivSaveDialog::IsForbiddenDir(const String& Path) const {
  if (Path.empty() || FForbiddenDir.empty() || Path.size() < FForbiddenDir.size()) return false;
  return AsciiUpperCase(StringView(Path).substr(0, FForbiddenDir.size())) ==
         AsciiUpperCase(FForbiddenDir);
}

void TUnivSaveDialog::SaveDiagTypeChange(TObject* /*Sender*/) {
  if (!SDiag) return;
  const auto& Types = SDiag->FileTypes();
  const int32_t Index = SDiag->FileTypeIndex();
  if (Index < 1 || Index > static_cast<int32_t>(Types.size())) return;
  const String Mask = FirstMask(Types[static_cast<std::size_t>(Index - 1)].FileMask);
  const String NewExt = Mask.empty() ? String() : Mask.substr(1);
  // "*.*" and "*" leave the name alone, like any mask whose extension is not a plain text.
  if (NewExt.empty() || HasWildcard(NewExt)) return;
  String Name = SDiag->FileNameText();
  if (Name.empty()) Name = SDiag->FileName();
  if (Name.empty()) return;
  SDiag->SetFileNameText(StripPath(ChangeFileExt(Name, NewExt)));
}

String TUnivSaveDialog::ExtractParamAsString(const String& ParName) const {
  return ScanForXMLAttrib(FParams, ParName);
}

String TUnivSaveDialog::RequiredParam(const String& ParName) const {
  String Value = ExtractParamAsString(ParName);
  if (Value.empty()) Raise(ParName + u" is not specified in property Parameters");
  return Value;
}

int32_t TUnivSaveDialog::ExtractParamAsInt(const String& ParName) const {
  const String Value = RequiredParam(ParName);
  int32_t Pos = 1;
  return ScanDecimal(Value, Pos);
}

double TUnivSaveDialog::ExtractParamAsDouble(const String& ParName) const {
  const String Value = RequiredParam(ParName);
  int32_t Pos = 1;
  return ScanFPNum(Value, true, kEitherDecimalSeparator, Pos);
}

}  // namespace qbl
