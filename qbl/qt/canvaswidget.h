// SPDX-License-Identifier: MIT
// A Qt widget that shows what a `TCanvas` drew (library qbl::qt).
//
// `TCanvasWidget` owns a `TBitmap` and paints it, pixel for pixel from its top left corner
// (the rest of the widget in its background color). An application draws with the library's
// canvas: marks, frames, text, and Qt shows the result. Two ways to use it:
//
//   - A drawing handler (`SetOnDraw`): the bitmap follows the widget's size; on every resize,
//     and on `Redraw()`, it is cleared to white and handed to the handler, then repainted.
//
//       auto* View = new qbl::qt::TCanvasWidget(Window);
//       View->SetOnDraw([](qbl::TCanvas& C) { qbl::DrawMarkOnCanvas(C, 3, 10, 10); });
//
//   - No handler: the application sizes `Bitmap()` and draws on it whenever it likes, then
//     calls `Changed()` to have it repainted; the widget asks for the bitmap's size.
//
// The widget repaints through Qt's event loop (`QWidget::update`), so several changes in a row
// cost one paint.
#ifndef QBL_QT_CANVASWIDGET_H
#define QBL_QT_CANVASWIDGET_H

#include <QWidget>
#include <functional>

#include "qbl/rtl/api.h"
#include "qbl/rtl/bitmap.h"
#include "qbl/rtl/canvas.h"

namespace qbl::qt {

// A widget that shows a bitmap drawn with the library's canvas.
// Thread safety: one thread at a time, the GUI thread (as for every widget).
class QBL_API TCanvasWidget : public QWidget {
 public:
  // What draws the picture: called with the bitmap's canvas, already sized to the widget and
  // cleared to white.
  using TDrawHandler = std::function<void(TCanvas& Canvas)>;

  explicit TCanvasWidget(QWidget* Parent = nullptr);
  ~TCanvasWidget() override;

  // The picture shown, and its canvas.
  TBitmap& Bitmap() noexcept { return FBitmap; }
  const TBitmap& Bitmap() const noexcept { return FBitmap; }
  TCanvas& Canvas() noexcept { return FBitmap.Canvas(); }

  // Schedules a repaint after the application drew on the bitmap or changed its size.
  void Changed();

  // The drawing handler (empty: none). Setting one draws the picture at once.
  const TDrawHandler& OnDraw() const noexcept { return FOnDraw; }
  void SetOnDraw(TDrawHandler Handler);
  // Sizes the bitmap to the widget, clears it to white, runs the drawing handler and schedules
  // a repaint; without a handler only schedules the repaint. An exception from the handler
  // propagates (the picture then shows what was drawn up to it).
  void Redraw();

  // The bitmap's size (at least 1 x 1) when there is no drawing handler; else QWidget's.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  // With a drawing handler: redraws at the new size. An exception from the handler cannot
  // cross Qt's event loop: it is reported with qWarning and the picture stays as drawn so far.
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TBitmap FBitmap;
  TDrawHandler FOnDraw;
};

}  // namespace qbl::qt

#endif  // QBL_QT_CANVASWIDGET_H
