// SPDX-License-Identifier: MIT
// The Qt component of qbl (library qbl::qt, `find_package(qbl COMPONENTS qt)`): strings,
// pictures and colors between qbl and Qt, a widget showing a qbl canvas, and Qt's file dialog
// as the standard save dialog.
//
// Thread safety: each included header states it for its classes and functions.
#ifndef QBL_QT_QT_H
#define QBL_QT_QT_H

#include "qbl/qt/canvaswidget.h"
#include "qbl/qt/qtdialog.h"
#include "qbl/qt/qtimage.h"
#include "qbl/qt/qtstring.h"

#endif  // QBL_QT_QT_H
