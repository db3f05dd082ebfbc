// SPDX-License-Identifier: MIT
// Example: a Qt window that shows the 256 point marks and a palette drawn with the library's
// canvas, and saves the picture through the library's save dialog (Qt's file dialog).
//   qt_catalogue                 the window; "Save..." asks where to put the picture
//   qt_catalogue --play DIR      the program plays the user: it opens the dialog, types
//                                DIR/catalogue.png, accepts, and quits (for ctest)
//   qt_catalogue --grab FILE     writes a picture of the window to FILE and quits
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>

#include "qbl/qbl.h"
#include "qbl/qt/qt.h"

namespace {

constexpr int32_t kCell = 16;  // a mark is 7 by 7 pixels around its centre

// The marks in a 16 x 16 grid, a rainbow palette in a strip below them.
void DrawCatalogue(qbl::TCanvas& Canvas) {
  Canvas.Pen().SetColor(qbl::clNavy);
  for (int Mark = 0; Mark <= 255; ++Mark) {
    qbl::DrawMarkOnCanvas(Canvas, static_cast<uint8_t>(Mark), Mark % 16 * kCell + kCell / 2,
                          Mark / 16 * kCell + kCell / 2);
  }
  qbl::TColorArray Palette;
  Palette.Resize(16 * kCell);
  Palette.FillByInterpolation(0, qbl::ColorArray_Rainbow);
  for (int32_t X = 0; X < Palette.Size(); ++X) {
    Canvas.Pen().SetColor(Palette.GetColorElem(X + 1));
    Canvas.MoveTo(X, 16 * kCell + 4);
    Canvas.LineTo(X, 16 * kCell + 28);
  }
}

// Asks for a file name with the library's save dialog and writes the picture there.
void SavePicture(const qbl::TBitmap& Picture) {
  qbl::TUnivSaveDialog Dialog;
  Dialog.SetParameters(
      u"filter=\"PNG pictures|*.png|All files|*.*\" ext=png "
      u"caption=\"Save the catalogue\"");
  Dialog.SetFileName(u"catalogue.png");
  if (!Dialog.Execute()) return;
  Picture.SaveToFile(Dialog.FileName());
  std::printf("saved %s (%dx%d)\n", qbl::ToUtf8(Dialog.FileName()).c_str(), Picture.Width(),
              Picture.Height());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  // [readme]
  qbl::qt::UseQtSaveDialog();  // every save dialog of the library is now Qt's file dialog

  QWidget Window;
  Window.setWindowTitle(QStringLiteral("qbl marks and palette"));
  auto* View = new qbl::qt::TCanvasWidget;
  View->setFixedSize(16 * kCell, 16 * kCell + 32);
  View->SetOnDraw(DrawCatalogue);
  auto* Save = new QPushButton(QStringLiteral("Save..."));
  QObject::connect(Save, &QPushButton::clicked, [View] { SavePicture(View->Bitmap()); });
  auto* Layout = new QVBoxLayout(&Window);
  Layout->addWidget(View);
  Layout->addWidget(Save);
  Window.show();
  // [readme end]

  if (argc == 3 && std::strcmp(argv[1], "--grab") == 0) {
    QTimer::singleShot(0, [&] { App.exit(Window.grab().save(argv[2]) ? 0 : 1); });
  } else if (argc == 3 && std::strcmp(argv[1], "--play") == 0) {
    const QString Target = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/catalogue");
    // Once the dialog is up, type a name (the forced extension adds ".png") and accept.
    auto* Player = new QTimer(&Window);
    QObject::connect(Player, &QTimer::timeout, [Target] {
      for (QWidget* W : QApplication::topLevelWidgets()) {
        auto* Dialog = qobject_cast<QFileDialog*>(W);
        if (Dialog == nullptr || !Dialog->isVisible()) continue;
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Target);
        static_cast<QDialog*>(Dialog)->accept();  // the Save button
      }
    });
    Player->start(10);
    QTimer::singleShot(0, [&] {
      Save->click();
      App.quit();
    });
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: qt_catalogue [--play DIR | --grab FILE]\n");
    return 2;
  }
  return App.exec();
}
