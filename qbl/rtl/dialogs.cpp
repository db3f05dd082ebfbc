// SPDX-License-Identifier: MIT
// TCommonDialog, TFileSaveDialog and the process-wide choice of the save dialog's backend.
#include "qbl/rtl/dialogs.h"

#include <mutex>
#include <utility>

namespace qbl {

namespace {

// Both statics are created on first use and shared by every dialog of the process; the mutex
// guards the factory.
std::mutex& BackendMutex() {
  static std::mutex M;
  return M;
}

TSaveDialogBackendFactory& InstalledFactory() {
  static TSaveDialogBackendFactory Factory;
  return Factory;
}

// Copies the factory under the lock and calls it after the lock is released, so the factory itself
// may call SetSaveDialogBackend; an empty factory means the terminal dialog.
std::unique_ptr<TSaveDialogBackend> NewBackend() {
  TSaveDialogBackendFactory Factory;
  {
    const std::lock_guard<std::mutex> Lock(BackendMutex());
    Factory = InstalledFactory();
  }
  return Factory ? Factory() : NewTerminalSaveDialog();
}

// Clears the dialog's link to its backend when the showing ends, however it ends.
class TShowingGuard {
 public:
  TShowingGuard(TSaveDialogBackend*& Slot, TSaveDialogBackend* Backend) : FSlot(Slot) {
    FSlot = Backend;
  }
  ~TShowingGuard() { FSlot = nullptr; }
  TShowingGuard(const TShowingGuard&) = delete;
  TShowingGuard& operator=(const TShowingGuard&) = delete;

 private:
  TSaveDialogBackend*& FSlot;
};

}  // namespace

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
TCommonDialog::~TCommonDialog() = default;

TSaveDialogBackend::~TSaveDialogBackend() = default;

TFileSaveDialog::TFileSaveDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
TFileSaveDialog::~TFileSaveDialog() = default;

void TFileSaveDialog::AddFileType(const String& DisplayName, const String& FileMask) {
  FFileTypes.push_back({DisplayName, FileMask});
}

String TFileSaveDialog::FileNameText() const {
  // While the dialog is shown, the name comes from the backend's name box, not from FFileName.
  return FShowing != nullptr ? FShowing->EditText() : FFileName;
}

void TFileSaveDialog::SetFileNameText(const String& Text) {
  if (FShowing != nullptr) {
    FShowing->SetEditText(Text);
  } else {
    FFileName = Text;
  }
}

bool TFileSaveDialog::Execute() {
  FErrorCode = 0;
  const std::unique_ptr<TSaveDialogBackend> Backend = NewBackend();
  // A factory that returns null counts as an unavailable dialog.
  if (!Backend) {
    FErrorCode = kDialogUnavailable;
    return false;
  }
  // With three types, an index of 0 or 4 becomes 1; with no types, every index becomes 1.
  if (FFileTypeIndex < 1 || FFileTypeIndex > static_cast<int32_t>(FFileTypes.size())) {
    FFileTypeIndex = 1;
  }
  // The guard is declared after Backend, so it is destroyed first: FShowing is null again before
  // the backend is freed, even when Show throws.
  const TShowingGuard Guard(FShowing, Backend.get());
  uint32_t Code = 0;
  const bool Accepted = Backend->Show(*this, Code);
  // The backend's code is kept only on failure; acceptance always leaves 0.
  FErrorCode = Accepted ? 0 : Code;
  return Accepted;
}

void TFileSaveDialog::TypeChanged(int32_t NewIndex) {
  // Stored before the handler runs, so the handler reads the new index.
  FFileTypeIndex = NewIndex;
  if (FOnTypeChange) FOnTypeChange(this);
}

void SetSaveDialogBackend(TSaveDialogBackendFactory Factory) {
  const std::lock_guard<std::mutex> Lock(BackendMutex());
  InstalledFactory() = std::move(Factory);
}

}  // namespace qbl
