// SPDX-License-Identifier: MIT
// The canvas of the graphics layer: pens, brushes, and a drawing surface that follows the pixel
// rules of the desktop platform the library comes from.
//
// A canvas draws on the 32-bit pixels of its owner (a `TBitmap`, or the page of `Printer()`)
// with its current pen, brush and font. Coordinates are pixels: x grows to the right, y
// downwards; pixel (x, y) is the unit square whose centre is the point (x, y). Drawing outside
// the surface is clipped; nothing raises for coordinates out of range.
//
// The pixel rules:
//   - `LineTo(x, y)` draws from the pen position to (x, y) and leaves the end point unpainted.
//     A one-pixel line steps along its longer axis and paints, at each step, the pixel nearest
//     the exact line (Bresenham); an exact half goes to the smaller coordinate (up or left), so
//     a line covers the same pixels whichever way it is drawn, end points aside. A line from a
//     point to itself paints nothing.
//   - `Rectangle`, `Ellipse`(x1, y1, x2, y2) cover the box from (x1, y1) up to but not including
//     (x2, y2): the right and bottom edges are exclusive, and a one-pixel pen paints the
//     outermost pixels of the box. The corners may be given in any order; an empty box draws
//     nothing.
//   - `Ellipse` covers the pixels whose centres lie in the ellipse that touches the box's four
//     sides (centre ((x1 + x2 - 1) / 2, (y1 + y2 - 1) / 2), semi-axes (x2 - x1) / 2 and
//     (y2 - y1) / 2); every row of the box keeps at least its middle pixel(s) and the middle
//     row(s) span the box's full width. A one-pixel pen paints the pixels of that region that
//     have a neighbour (left, right, above, below) outside it.
//   - `Polygon` fills the pixels whose centres lie inside the closed polygon (even-odd rule; a
//     centre on a left or top edge is inside, on a right or bottom edge outside, so the right
//     and bottom edges are exclusive), then outlines it with `LineTo`s from point to point and
//     back to the first, which paints every vertex.
//   - Shapes are filled with the brush first and outlined with the pen over it. A clear brush
//     fills nothing; a clear pen (`psClear`) outlines nothing and `LineTo` only moves.
//   - A pen wider than one pixel draws every line as a stroke of its width with round ends and
//     round joins (both end points painted); a stroke of even width lies half a pixel up and to
//     the left of the line through the pixel centres. `psInsideFrame` keeps the stroke of a
//     rectangle or ellipse inside its box; otherwise the stroke is centred on the outermost
//     pixels. A wide ellipse stroke is the ring between the ellipses half the pen width outside
//     and inside the centre line.
//   - Pen styles (`psDash` 18 on 6 off, `psDot` 3 on 3 off, `psDashDot` 9-6-3-6, `psDashDotDot`
//     9-3-3-3-3-3 pixels) apply to one-pixel pens on lines, rectangles and polygons; the pattern
//     continues from one `LineTo` to the next and restarts at `MoveTo`. Wider pens and ellipse
//     outlines draw styled pens solid.
//   - `SetPixels` paints exactly one pixel.
//   - Colors are `TColor` values ($BBGGRR); system colors (top byte $FF) are drawn in the fixed
//     colors of `ColorToRGB`; any other value draws its three low bytes.
//
// Text is rendered through FreeType with grey-level antialiasing and blended in the font color;
// the font is found through fontconfig (a family that is not installed gets the nearest
// installed one). `TextOut` with a solid brush fills the text's cell with the brush color first.
//
//   TBitmap B;
//   B.SetSize(20, 20);                          // white
//   TCanvas& C = B.Canvas();
//   C.Pen().SetColor(0x0000FF);                 // red
//   C.Brush().SetColor(0xFF0000);               // blue
//   C.Rectangle(2, 2, 10, 10);                  // red outline 2..9, blue inside 3..8
//   C.MoveTo(0, 15);
//   C.LineTo(5, 15);                            // pixels 0..4 of row 15
//
// Thread safety: one thread at a time per canvas; different canvases may draw in different threads.
#ifndef QBL_RTL_CANVAS_H
#define QBL_RTL_CANVAS_H

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/changes.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/font.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/types.h"

namespace qbl {

class TBitmap;

namespace detail {
class TFontFace;
struct TEdge;
struct TSurface;
}  // namespace detail

// A rectangle of pixels: Left and Top inside, Right and Bottom just outside.
// Thread safety: one thread at a time.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// Raised for an image file or stream that cannot be read as a picture.
// Thread safety: one thread at a time.
class QBL_API EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// Raised when a drawing operation cannot be carried out (no font at all is installed, the
// printer is asked for a step its state does not allow).
// Thread safety: one thread at a time.
class QBL_API EInvalidGraphicOperation : public Exception {
 public:
  using Exception::Exception;
};

// The value `Pixels` returns for a point outside the surface.
inline constexpr TColor kInvalidPixel = 0xFFFFFFFF;

// The plain RGB color a color draws in: a system color (top byte $FF, index in the low byte)
// becomes its fixed color on this host (the platform's standard scheme, for example clBtnFace
// #F0F0F0, clWindow #FFFFFF, clWindowText #000000; an unknown index gives black); any other
// value keeps its three low bytes.
// Thread safety: safe from several threads.
QBL_API TColor ColorToRGB(TColor Color);

// The line style of a pen and, with its width, how lines are drawn. A setter that changes a value
// fires OnChange once.
// Thread safety: one thread at a time.
class QBL_API TPen : public TNotifyingPersistent {
 public:
  // Black, one pixel, solid.
  TPen() = default;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // The width in pixels; values below 1 become 1.
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);

  // From a TPen: copies color, width and style (OnChange fires once when anything changed).
  // Other sources raise EConvertError.
  void Assign(const TPersistent& Source) override;

 private:
  TColor FColor = 0;
  int32_t FWidth = 1;
  TPenStyle FStyle = psSolid;
};

// How a brush fills: with its color, or not at all.
enum TBrushStyle : uint8_t { bsSolid, bsClear };

// The fill of shapes and of the text cell. A setter that changes a value fires OnChange once.
// Thread safety: one thread at a time.
class QBL_API TBrush : public TNotifyingPersistent {
 public:
  // White and solid.
  TBrush() = default;

  TColor Color() const { return FColor; }
  // Sets the color; a clear brush becomes solid, as on the platform: setting a color asks for
  // a fill.
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);

  // From a TBrush: copies color and style. Other sources raise EConvertError.
  void Assign(const TPersistent& Source) override;

 private:
  TColor FColor = 0xFFFFFF;
  TBrushStyle FStyle = bsSolid;
};

// Pitch-and-family bits of `TTextMetric`: the font is an outline (scalable) font; the font is
// a TrueType font.
inline constexpr uint8_t TMPF_VECTOR = 2;
inline constexpr uint8_t TMPF_TRUETYPE = 4;

// The metrics of a canvas font in pixels: the cell height (ascent + descent), the parts above
// and below the baseline, the part of the cell above the characters (cell height minus the em
// height), the recommended gap between lines, and the pitch-and-family bits.
// Thread safety: one thread at a time.
struct TTextMetric {
  int32_t tmHeight = 0;
  int32_t tmAscent = 0;
  int32_t tmDescent = 0;
  int32_t tmInternalLeading = 0;
  int32_t tmExternalLeading = 0;
  uint8_t tmPitchAndFamily = 0;
};

// A drawing surface with a pen, a brush and a font. Canvases belong to a bitmap or to the
// printer, which give them their pixels; a canvas made on its own has no pixels, so it draws
// nothing but measures text.
// Thread safety: one thread at a time; canvases of different bitmaps may draw in different threads.
class QBL_API TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return FPen; }
  const TPen& Pen() const { return FPen; }
  TBrush& Brush() { return FBrush; }
  const TBrush& Brush() const { return FBrush; }
  // The font of TextOut and the text measures. Its resolution is the canvas's device
  // resolution (96 pixels per inch on a bitmap, the printer's on the printer's canvas).
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }

  // The surface: (0, 0) to its width and height; empty without pixels.
  TRect ClipRect() const { return TRect{0, 0, FWidth, FHeight}; }

  // The pen position that LineTo starts from.
  TPoint PenPos() const { return FPenPos; }
  // Moves the pen without drawing (same as MoveTo).
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }
  void MoveTo(int32_t X, int32_t Y);
  // Draws a line from the pen position to (X, Y), end point unpainted (one-pixel pens), and
  // moves the pen there.
  void LineTo(int32_t X, int32_t Y);
  // Lines from point to point, the last point unpainted (one-pixel pens); the pen position is
  // neither used nor changed.
  void Polyline(std::span<const TPoint> Points);
  void Polyline(std::initializer_list<TPoint> Points) { Polyline(std::span(Points)); }

  // Outlines and fills the box (X1, Y1) .. (X2, Y2), right and bottom exclusive.
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  // Outlines and fills the ellipse in the box (X1, Y1) .. (X2, Y2), right and bottom exclusive.
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  // Fills (even-odd) and outlines the closed polygon through Points; no points, nothing.
  // The pen position does not change.
  void Polygon(std::span<const TPoint> Points);
  void Polygon(std::initializer_list<TPoint> Points) { Polygon(std::span(Points)); }
  // Fills the rectangle with the brush, no outline (nothing with a clear brush).
  void FillRect(const TRect& Rect);

  // The color of one pixel; kInvalidPixel outside the surface.
  TColor Pixels(int32_t X, int32_t Y) const;
  // Paints one pixel (nothing outside the surface).
  void SetPixels(int32_t X, int32_t Y, TColor Color);

  // Writes Text with the top left corner of its cell at (X, Y): with a solid brush the cell
  // (TextWidth by TextHeight) is first filled with the brush color; the glyphs are blended in
  // the font color. The pen moves to (X + TextWidth(Text), Y). Raises EInvalidGraphicOperation
  // when no font at all is installed.
  void TextOut(int32_t X, int32_t Y, const String& Text);
  // The advance width of Text in pixels (0 for an empty text).
  int32_t TextWidth(const String& Text) const;
  // The cell height of the font in pixels, the same for every text.
  int32_t TextHeight(const String& Text) const;
  // The metrics of the current font.
  TTextMetric TextMetric() const;

  // Whether this is a printer's canvas (the canvas of `Printer()`), whose marks are drawn as
  // lines rather than pixel patterns.
  bool IsPrinterCanvas() const { return FIsPrinterCanvas; }

  // Copies the bitmap with its top left corner at (X, Y).
  void Draw(int32_t X, int32_t Y, const TBitmap& Graphic);
  // Copies the bitmap scaled to fill Rect (nearest pixel; a mirrored rectangle mirrors it).
  void StretchDraw(const TRect& Rect, const TBitmap& Graphic);

 private:
  friend class TBitmap;
  friend class TPrinter;

  // Gives the canvas its pixels (Width x Height of 0x00RRGGBB, row after row), or none.
  void SetSurface(uint32_t* Bits, int32_t Width, int32_t Height);
  detail::TSurface Surface() const;
  // The face of the current font, opened or reopened when the font changed.
  detail::TFontFace& Face() const;
  // The pen's lines from point to point, and back to the first when Closed.
  void StrokePath(std::span<const TPoint> Points, bool Closed);
  bool PenVisible() const { return FPen.Style() != psClear; }
  bool BrushVisible() const { return FBrush.Style() == bsSolid; }

  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
  uint32_t* FBits = nullptr;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  bool FIsPrinterCanvas = false;
  // Where the pattern of a styled pen stands: its segment and the pixels left in it.
  uint8_t FDashIndex = 0;
  int32_t FDashLeft = 0;
  mutable std::unique_ptr<detail::TFontFace> FFace;
  std::vector<detail::TEdge> FEdges;
};

}  // namespace qbl

#endif  // QBL_RTL_CANVAS_H
