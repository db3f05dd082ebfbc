// SPDX-License-Identifier: MIT
// Drawing helpers of qblbase: point marks, a mark as a bitmap, rectangle outlines, flat and 3D
// frames, printing a bitmap, the TrueType test and font sizes as the screen shows them.
//
// Every routine draws on a canvas the caller gives (qbl/rtl/canvas.h) with its current pen,
// brush and font, by the canvas's pixel rules (`LineTo` leaves its end point unpainted,
// `Rectangle` and `Ellipse` exclude the right and bottom edges).
//
// The marks, drawn centred on a point by `DrawMarkOnCanvas` (docs/draw.md shows them all):
//    0 dot                          26 filled circle, 5 px
//    1-3 plus, arms 1, 2, 3         27, 28 circle, 4 px: open, filled
//    4-6 diagonal cross, arms 1-3   29, 30 filled triangle, apex below, flat side on the point
//    7-9 filled square, 3, 5, 7 px  31, 32 the same, outlined
//   10-12 open square, 3, 5, 7 px   33, 34 triangle apex down: outlined, filled
//   13 open diamond with a dot      35, 36 triangle apex up: outlined, filled
//   14, 15 filled diamond           37 pin (a base line with a stem upwards)
//   16, 17 open circle, 5, 7 px     38 I-beam
//   18 checkerboard, 7 x 7          39 circle with plus
//   19 open diamond                 40-43 triangle apex left (outlined, filled; small, large)
//   20, 21 roof (legs down)         44-47 triangle apex right (outlined, filled; small, large)
//   22, 23 V (legs up)              48 square with plus
//   24 filled circle, 7 px          49 small square with long plus
//   25 bold diagonal cross          50 star
//                                   51 crosshair with box marks
//   52-255 the character of that code (Latin-1), 200-209 the digits "0" to "9"
//
//   TBitmap B;
//   B.SetSize(40, 20);
//   B.Canvas().Pen().SetColor(0x0000FF);
//   DrawMarkOnCanvas(B.Canvas(), 24, 10, 10);                   // a red disc at (10, 10)
//   auto M = CreateMarkAsBitmap(9, 0x0000FF, 0xFFFFFF, 2);      // 11 x 11, red 7 x 7 square
//
// Thread safety: safe from several threads on different canvases (but see PrintBitmap).
#ifndef QBL_QBLBASE_DRAW_H
#define QBL_QBLBASE_DRAW_H

#include <cstdint>
#include <memory>

#include "qbl/qblbase/types.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/bitmap.h"
#include "qbl/rtl/canvas.h"
#include "qbl/rtl/text.h"

namespace qbl {

// Draws mark MarkID centred on (xpos, ypos) in the pen color.
//
// Marks 0 to 51 are shapes. Marks 1 to 6 and 18 are 7 x 7 pixel patterns on every canvas but
// the printer's (`TCanvas::IsPrinterCanvas`); there they are drawn as lines (plus and cross
// arms of 2, 3, 4 pixels; the checkerboard as zero-length lines, which leave dots only with a
// pen wider than one pixel). Filled shapes are filled in the pen color. The brush color is put
// back afterwards; the brush is solid after every shape mark (setting a brush's color makes it
// solid).
//
// Marks 52 to 255 are characters in the canvas font: the character of code MarkID, except
// 200 to 209, the digits "0" to "9". The character is centred by its cell: written at
// (xpos - width div 2, ypos - height div 2). The font color is set to the pen color and the
// brush to clear, and both stay so.
QBL_API void DrawMarkOnCanvas(TCanvas& Canvas, uint8_t MarkID, int32_t xpos, int32_t ypos);

// A new bitmap showing one mark: Margin clamped to 0 .. 255, width and height 2 * Margin + 7,
// filled with BkgColor, the mark drawn in MarkColor at (Margin + 3, Margin + 3). A bitmap's
// canvas is never the printer's, so marks 1 to 6 and 18 are their patterns. A character mark
// may be larger than the bitmap and is then cut at its edges.
QBL_API std::unique_ptr<TBitmap> CreateMarkAsBitmap(uint8_t MarkID, TColor MarkColor,
                                                    TColor BkgColor, int32_t Margin);

// Outlines the rectangle with the pen through its four corners: (Left, Top) to (Left,
// Bottom), (Right, Bottom), (Right, Top) and back, with LineTo. Unlike TCanvas::Rectangle, the
// right and bottom edges are drawn and nothing is filled.
QBL_API void DrawRectangle(TCanvas& Canvas, int32_t Left, int32_t Top, int32_t Right,
                           int32_t Bottom);

// Draws a frame around (Left, Top) .. (Right, Bottom), both corners on the frame:
//   fsNone      nothing;
//   fsSimple    DrawRectangle in Color5;
//   the 3D styles a frame two pixels wide in four colors: o1 paints the outer left and top
//   edges, o2 the outer right and bottom edges, i1 the inner left and top, i2 the inner right
//   and bottom, where
//     style        o1      o2      i1      i2
//     fsRaised     Color1  Color4  Color2  Color3
//     fsLowered    Color3  Color1  Color4  Color2
//     fsEmbossed   Color1  Color3  Color3  Color1
//     fsEngraved   Color3  Color1  Color1  Color3
//   (Color1 the highlight, Color2 the light, Color3 the shadow, Color4 the dark shadow of a
//   raised edge). The outer bottom-left corner takes o2, the inner one i2.
// Any other style value draws nothing. The pen is left at the last color used.
QBL_API void DrawFrame(TCanvas& Canvas, TFrameStyle FrameStyle, int32_t Left, int32_t Top,
                       int32_t Right, int32_t Bottom, TColor Color1, TColor Color2, TColor Color3,
                       TColor Color4, TColor Color5);

// Copies the bitmap onto the printer's canvas (Printer().Canvas()) with its top left corner at
// (xpos, ypos) in printer pixels, pixel for pixel. No document is started or ended: the caller
// runs BeginDoc and EndDoc; outside a document the copy goes nowhere.
// Thread safety: one thread at a time (the process's printer).
QBL_API void PrintBitmap(const TBitmap& Bitmap, int32_t xpos, int32_t ypos);

// Whether the installed font FontName is a TrueType font (FreeType reports the format
// "TrueType"). The name is looked up in Screen().Fonts(), without regard to case; a name not
// there raises EQBLError "Font "<FontName>" is not installed".
QBL_API bool FontIsTrueType(const String& FontName);

// Sets the canvas font to Size points as the screen shows them: the font's height becomes the
// pixel height of Size points at the screen's 96 pixels per inch, on any canvas. On a canvas
// whose font has the screen's resolution this is Font().SetSize(Size); otherwise the font's
// resolution is set to the screen's for the moment and then put back.
QBL_API void SetCanvasFontSizeScaled(TCanvas& Canvas, int32_t Size);

}  // namespace qbl

#endif  // QBL_QBLBASE_DRAW_H
