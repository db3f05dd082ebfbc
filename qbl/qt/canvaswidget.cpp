// SPDX-License-Identifier: MIT
// The widget that shows a bitmap drawn with the library's canvas.
#include "qbl/qt/canvaswidget.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <exception>
#include <utility>

#include "qbl/qt/qtimage.h"

namespace qbl::qt {

TCanvasWidget::TCanvasWidget(QWidget* Parent) : QWidget(Parent) {}

TCanvasWidget::~TCanvasWidget() = default;

// updateGeometry is needed because, without a handler, sizeHint follows the bitmap's size, which
// the application may have just changed.
void TCanvasWidget::Changed() {
  updateGeometry();
  update();
}

void TCanvasWidget::SetOnDraw(TDrawHandler Handler) {
  FOnDraw = std::move(Handler);
  Redraw();
}

// The fill is needed because SetSize keeps the old pixels that still fit, so without it the
// handler would draw over the previous picture.
void TCanvasWidget::Redraw() {
  if (FOnDraw) {
    FBitmap.SetSize(width(), height());
    TCanvas& C = FBitmap.Canvas();
    C.Brush().SetColor(0xFFFFFF);
    C.Brush().SetStyle(bsSolid);
    C.FillRect(TRect{0, 0, FBitmap.Width(), FBitmap.Height()});
    FOnDraw(C);
  }
  update();
}

QSize TCanvasWidget::sizeHint() const {
  if (FOnDraw) return QWidget::sizeHint();
  return QSize(std::max(FBitmap.Width(), 1), std::max(FBitmap.Height(), 1));
}

// The const overload views the pixels without copying them, and gives a null image when the bitmap
// is empty.
void TCanvasWidget::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  const QImage Image = BitmapAsQImage(std::as_const(FBitmap));
  if (!Image.isNull()) Painter.drawImage(0, 0, Image);
  // What the bitmap does not cover.
  const QRegion Rest = QRegion(rect()) - QRegion(0, 0, FBitmap.Width(), FBitmap.Height());
  // Filling only the uncovered region avoids painting twice over the image.
  for (const QRect& Part : Rest) Painter.fillRect(Part, palette().window());
}

void TCanvasWidget::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  // Without a handler a resize leaves the bitmap alone; sizeHint then keeps reporting the bitmap's
  // own size.
  if (!FOnDraw) return;
  try {
    Redraw();
  } catch (const std::exception& E) {
    qWarning("qbl::qt::TCanvasWidget: the drawing handler raised: %s", E.what());
  } catch (...) {
    qWarning("qbl::qt::TCanvasWidget: the drawing handler raised");
  }
}

}  // namespace qbl::qt
