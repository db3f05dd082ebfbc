// SPDX-License-Identifier: MIT
// The graphics layer of the runtime: canvas, bitmaps, printer and screen.
//
// Built on FreeType and fontconfig (fonts), libpng (bitmap files) and Cairo (the printer's
// PDF). The topic headers:
//   canvas.h   TPen, TBrush, TCanvas and the pixel rules of drawing
//   bitmap.h   TBitmap: pixels in memory, PNG files and streams
//   printer.h  TPrinter and Printer(): pages written as a PDF document
//   screen.h   TScreen and Screen(): resolution and installed fonts
// The font object TFont is in font.h, part of the core runtime layer.
//
// Thread safety: each included header states it for its classes and functions.
#ifndef QBL_RTL_GRAPHICS_H
#define QBL_RTL_GRAPHICS_H

#include "qbl/rtl/bitmap.h"
#include "qbl/rtl/canvas.h"
#include "qbl/rtl/printer.h"
#include "qbl/rtl/screen.h"

#endif  // QBL_RTL_GRAPHICS_H
