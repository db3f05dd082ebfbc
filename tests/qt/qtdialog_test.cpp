// SPDX-License-Identifier: MIT
// Tests of the Qt save dialog, driven through Qt's own API while it is shown (offscreen
// platform).
#include "qbl/qt/qtdialog.h"

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qbl/filesys/filesys.h"
#include "qbl/qt/qtstring.h"
#include "qtapp.h"
#include "support/testutil.h"

namespace qbl {
namespace {

// The file dialog on screen, or null while it is not there.
QFileDialog* ShownDialog() {
  for (QWidget* W : QApplication::topLevelWidgets()) {
    auto* Dialog = qobject_cast<QFileDialog*>(W);
    if (Dialog != nullptr && Dialog->isVisible()) return Dialog;
  }
  return nullptr;
}

// Plays the user from Qt's event loop: once the dialog is on screen, each step runs on it in
// turn, one per tick, until it reports that it is done.
class User {
 public:
  using TStep = std::function<bool(QFileDialog& Dialog)>;
  explicit User(std::vector<TStep> Steps) : FSteps(std::move(Steps)) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      QFileDialog* Dialog = ShownDialog();
      if (Dialog != nullptr && FNext < FSteps.size() && FSteps[FNext](*Dialog)) ++FNext;
    });
    FTimer.start(10);
  }

 private:
  std::vector<TStep> FSteps;
  std::size_t FNext = 0;
  QTimer FTimer;
};

QLineEdit& NameEdit(QFileDialog& Dialog) {
  return *Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Selects the filter at 0-based Row as a user does: through the combo box.
void SelectFilter(QFileDialog& Dialog, int Row) {
  auto* Combo = Dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  Combo->setCurrentIndex(Row);
  emit Combo->activated(Row);
}

// The names the dialog lists in Folder; empty until the folder has been read (with fewer than
// Expected entries).
std::vector<std::string> ListedNames(QFileDialog& Dialog, const std::string& Folder, int Expected) {
  auto* Proxy = Dialog.proxyModel();
  auto* Files = qobject_cast<QFileSystemModel*>(Proxy->sourceModel());
  const QModelIndex Source = Files->index(QString::fromStdString(Folder));
  if (Files->rowCount(Source) < Expected) return {};
  const QModelIndex Shown = Proxy->mapFromSource(Source);
  std::vector<std::string> Names;
  for (int Row = 0; Row < Proxy->rowCount(Shown); ++Row) {
    Names.push_back(Proxy->index(Row, 0, Shown).data().toString().toStdString());
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

class QtSaveDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    test::QtEnvironment::App();
    qt::UseQtSaveDialog();
  }
  void TearDown() override { SetSaveDialogBackend({}); }
};

TEST_F(QtSaveDialog, TypesANameSwitchesTheTypeAndAccepts) {
  test::TempDir T;
  for (const char* Name : {"X.DAT", "notes.txt", "b.TEXT", "README"})
    test::WriteFile(T.File(Name), "");
  TUnivSaveDialog D;
  D.SetParameters(
      u"filter=\"Data|*.dat|Text|*.txt; *.text|All files|*.*\" caption=\"Save results\" "
      u"initialdir=\"" +
      FromUtf8(T.Path().string()) + u"\"");
  D.SetFilterIndex(2);
  D.SetFileName(u"draft.txt");
  std::string Title, Proposed, AfterSwitch;
  std::vector<std::string> TextListed, DataListed;
  QStringList Filters;
  User U({[&](QFileDialog& Dialog) {
            Title = Dialog.windowTitle().toStdString();
            Proposed = NameEdit(Dialog).text().toStdString();
            Filters = Dialog.nameFilters();
            TextListed = ListedNames(Dialog, T.Path().string(), 4);
            return !TextListed.empty();
          },
          [&](QFileDialog& Dialog) {
            NameEdit(Dialog).setText(QStringLiteral("report.txt"));
            // Selecting "Data" runs the component's type-change handler, which adapts the name.
            SelectFilter(Dialog, 0);
            AfterSwitch = NameEdit(Dialog).text().toStdString();
            DataListed = ListedNames(Dialog, T.Path().string(), 4);
            static_cast<QDialog&>(Dialog).accept();  // the Save button
            return true;
          }});
  EXPECT_TRUE(D.Execute());
  EXPECT_EQ(Title, "Save results");
  EXPECT_EQ(Proposed, "draft.txt");
  EXPECT_EQ(Filters.size(), 3);
  EXPECT_EQ(TextListed, (std::vector<std::string>{"b.TEXT", "notes.txt"}));
  EXPECT_EQ(AfterSwitch, "report.dat");
  EXPECT_EQ(DataListed, (std::vector<std::string>{"X.DAT"}));
  EXPECT_EQ(D.FileName(), FromUtf8(T.File("report.dat")));
  EXPECT_EQ(D.FilterIndex(), 1);
  EXPECT_EQ(ShownDialog(), nullptr);
}

TEST_F(QtSaveDialog, CancelKeepsTheName) {
  test::TempDir T;
  TUnivSaveDialog D;
  D.SetParameters(u"filter=\"Data|*.dat\"");
  D.SetFileName(FromUtf8(T.File("kept.dat")));
  std::string Proposed, Folder;
  User U({[&](QFileDialog& Dialog) {
    Proposed = NameEdit(Dialog).text().toStdString();
    Folder = Dialog.directory().absolutePath().toStdString();
    NameEdit(Dialog).setText(QStringLiteral("other.dat"));
    Dialog.reject();
    return true;
  }});
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Proposed, "kept.dat");
  EXPECT_EQ(Folder, T.Path().string());
  EXPECT_EQ(D.FileName(), FromUtf8(T.File("kept.dat")));
}

TEST_F(QtSaveDialog, AnExceptionFromTheHandlerClosesTheDialog) {
  TFileSaveDialog D;
  D.AddFileType(u"Data", u"*.dat");
  D.AddFileType(u"Text", u"*.txt");
  D.SetOnTypeChange([](TObject*) { throw std::runtime_error("handler failed"); });
  User U({[&](QFileDialog& Dialog) {
    SelectFilter(Dialog, 1);
    return true;
  }});
  EXPECT_THROW(D.Execute(), std::runtime_error);
  EXPECT_EQ(ShownDialog(), nullptr);
}

// Without a QApplication there is no display to show a widget on: error $FFFF. Run in a fresh
// process, in which no QApplication has been made.
TEST(QtSaveDialogWithoutApplication, FailsWithFFFF) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        qt::UseQtSaveDialog();
        TUnivSaveDialog D;
        D.SetName(u"SaveDlg");
        try {
          D.Execute();
        } catch (const EQBLFileSysError& E) {
          std::exit(std::string(E.what()) ==
                            "Component \"SaveDlg\": Error in standard dialog (errnum = $FFFF)."
                        ? 0
                        : 2);
        }
        std::exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qbl
