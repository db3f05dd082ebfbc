// SPDX-License-Identifier: MIT
// Qt's file dialog as a save dialog backend.
#include "qbl/qt/qtdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <exception>

#include "qbl/qt/qtstring.h"
#include "qbl/rtl/hostfs.h"

namespace qbl::qt {

namespace {

// Shows the folders, and the files whose names match the masks of the selected type.
class TMaskFilter : public QSortFilterProxyModel {
 public:
  explicit TMaskFilter(QObject* Parent) : QSortFilterProxyModel(Parent) {}

  void SetMasks(const String& Masks) {
    FMasks = Masks;
    invalidateFilter();
  }

 protected:
  // Rows pass unfiltered when the source is not a file-system model or no masks are set; folders
  // always pass, so the user can still navigate.
  bool filterAcceptsRow(int Row, const QModelIndex& Parent) const override {
    const auto* Files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (Files == nullptr || FMasks.empty()) return true;
    const QModelIndex Index = Files->index(Row, 0, Parent);
    if (Files->isDir(Index)) return true;
    return MatchesAnyFileMask(FromQString(Files->fileName(Index)), FMasks);
  }

 private:
  String FMasks;
};

// decodeName turns a local 8-bit path into a QString using Qt's file-name encoding.
QString FromHostPath(const std::string& HostPath) {
  return QFile::decodeName(QByteArray::fromStdString(HostPath));
}

class TQtSaveDialog : public TSaveDialogBackend {
 public:
  bool Show(TFileSaveDialog& Dialog, uint32_t& ErrorCode) override {
    // Widgets can exist only under a QApplication, so a bare QCoreApplication or no application
    // fails here with kDialogUnavailable instead of crashing.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
      ErrorCode = kDialogUnavailable;
      return false;
    }
    ErrorCode = 0;
    // FDialog must be set before SetUp, because the combo-box slot connected there reads it.
    FDialog = &Dialog;
    QFileDialog Window(nullptr, ToQString(Dialog.Title().empty() ? u"Save File" : Dialog.Title()));
    // The non-native dialog is required: the proxy model and the named child widgets searched for
    // below exist only in Qt's own widget dialog.
    Window.setOption(QFileDialog::DontUseNativeDialog);
    Window.setOption(QFileDialog::DontConfirmOverwrite);
    Window.setOption(QFileDialog::HideNameFilterDetails);
    Window.setAcceptMode(QFileDialog::AcceptSave);
    Window.setFileMode(QFileDialog::AnyFile);
    auto* Filter = new TMaskFilter(&Window);
    Window.setProxyModel(Filter);
    FWindow = &Window;
    FFilter = Filter;
    FNameEdit = Window.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    SetUp(Dialog);
    // A handler failure calls reject, and FFailure is also checked so that a failed showing never
    // counts as accepted.
    bool Accepted = Window.exec() == QDialog::Accepted && !FFailure;
    if (Accepted) {
      const QStringList Chosen = Window.selectedFiles();
      // An accepted dialog with no selected file is treated as cancelled.
      Accepted = !Chosen.isEmpty();
      if (Accepted) Dialog.SetFileName(FromQString(Chosen.first()));
    }
    // These pointers refer to the stack-local Window and its children, so they are cleared before
    // Window is destroyed and before the exception is rethrown.
    FWindow = nullptr;
    FFilter = nullptr;
    FNameEdit = nullptr;
    if (FFailure) std::rethrow_exception(FFailure);
    return Accepted;
  }

  // Outside Show, FNameEdit is null, so the text is an empty String and setting it does nothing.
  String EditText() const override {
    return FNameEdit != nullptr ? FromQString(FNameEdit->text()) : String();
  }

  void SetEditText(const String& Text) override {
    if (FNameEdit != nullptr) FNameEdit->setText(ToQString(Text));
  }

 private:
  void SetUp(const TFileSaveDialog& Dialog) {
    // The description is what the user reads; "(*)" behind it (hidden) keeps Qt from filtering
    // or renaming by a pattern of its own: the proxy filters with the library's masks.
    QStringList Names;
    // Names parallels FileTypes index for index, so a combo row, a filter name and a file type
    // share one position.
    for (const auto& Type : Dialog.FileTypes()) {
      Names << ToQString(Type.DisplayName) + QStringLiteral(" (*)");
    }
    const auto& Types = Dialog.FileTypes();
    if (!Types.empty()) {
      FWindow->setNameFilters(Names);
      const auto Index = static_cast<std::size_t>(Dialog.FileTypeIndex());
      // FileTypeIndex is 1-based, and an out-of-range value falls back to the first type. For
      // example, with 3 types, index 2 selects row 1, while index 0 or 5 selects row 0.
      const std::size_t Selected = Index >= 1 && Index <= Types.size() ? Index - 1 : 0;
      FWindow->selectNameFilter(Names[static_cast<qsizetype>(Selected)]);
      if (auto* Combo = FWindow->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        Combo->setCurrentIndex(static_cast<int>(Selected));
        // activated is emitted only for the user's choice, not for the setCurrentIndex above, so
        // the handler is not called during set-up. Using FWindow as the context drops the
        // connection with the window.
        QObject::connect(Combo, &QComboBox::activated, FWindow,
                         [this](int Row) { OnFilterChanged(Row); });
      }
      FFilter->SetMasks(Types[Selected].FileMask);
    }
    if (!Dialog.DefaultFolder().empty()) {
      FWindow->setDirectory(FromHostPath(ExpandHostPath(ToHostPath(Dialog.DefaultFolder()))));
    }
    // A proposed name with a folder opens that folder.
    const String& Name = Dialog.FileName();
    // This scans back to the last path delimiter. For example, "docs/a.txt" gives NameStart 5, so
    // the folder "docs/" is opened and "a.txt" is proposed; a name with no delimiter changes no
    // folder. This setDirectory runs after the default folder's, so it wins.
    std::size_t NameStart = Name.size();
    while (NameStart > 0 && !IsPathDelimiter(Name[NameStart - 1])) --NameStart;
    if (NameStart > 0) {
      FWindow->setDirectory(FromHostPath(ExpandHostPath(ToHostPath(Name.substr(0, NameStart)))));
    }
    FWindow->selectFile(ToQString(StringView(Name).substr(NameStart)));
  }

  // The masks follow every selection, but TypeChanged runs only when the 1-based index differs
  // from the dialog's current type.
  void OnFilterChanged(int Row) {
    if (FFailure || Row < 0) return;
    const auto& Types = FDialog->FileTypes();
    if (static_cast<std::size_t>(Row) >= Types.size()) return;
    FFilter->SetMasks(Types[static_cast<std::size_t>(Row)].FileMask);
    const int32_t Index = Row + 1;
    if (Index == FDialog->FileTypeIndex()) return;
    // An exception must not cross Qt's event loop: it closes the dialog and leaves Show.
    try {
      FDialog->TypeChanged(Index);
    } catch (...) {
      FFailure = std::current_exception();
      FWindow->reject();
    }
  }

  // All of these are non-null only during Show, and FFailure carries a handler exception out of
  // the event loop.
  TFileSaveDialog* FDialog = nullptr;
  QFileDialog* FWindow = nullptr;
  TMaskFilter* FFilter = nullptr;
  QLineEdit* FNameEdit = nullptr;
  std::exception_ptr FFailure;
};

}  // namespace

// The factory itself is registered, so each showing can get a fresh backend.
void UseQtSaveDialog() {
  SetSaveDialogBackend(NewQtSaveDialog);
}

std::unique_ptr<TSaveDialogBackend> NewQtSaveDialog() {
  return std::make_unique<TQtSaveDialog>();
}

}  // namespace qbl::qt
