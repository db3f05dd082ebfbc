// SPDX-License-Identifier: MIT
// Point marks: the 52 shapes, the character marks, and a mark as a bitmap.
#include <algorithm>
#include <array>

#include "qbl/qblbase/draw.h"

namespace qbl {
namespace {

// A 7 x 7 pattern, top row first; bit 6 (64) is the leftmost column.
using TMarkPattern = std::array<uint8_t, 7>;

// Each pattern is seven rows, one byte each; only the low seven bits are read, by DrawPattern.
constexpr TMarkPattern kPlus1{0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00};
constexpr TMarkPattern kPlus2{0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00};
constexpr TMarkPattern kPlus3{0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08};
constexpr TMarkPattern kCross1{0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00};
constexpr TMarkPattern kCross2{0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00};
constexpr TMarkPattern kCross3{0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41};
constexpr TMarkPattern kChecker{0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55};

// Marks 1 to 6 pick their pattern here by Mark - 1; mark 18 passes kChecker to DrawPattern
// directly.
constexpr std::array<const TMarkPattern*, 7> kPatterns{&kPlus1,  &kPlus2,  &kPlus3,  &kCross1,
                                                       &kCross2, &kCross3, &kChecker};

// The character marks start here; 200 .. 209 stand for the digits.
constexpr uint8_t kFirstCharMark = 52;

// Row 3, column 3 of the pattern lands on (X, Y), so the pattern spans X - 3 .. X + 3 and Y - 3 ..
// Y + 3. Column 0 tests bit 64 and column 6 tests bit 1. Pixels are set in the pen color; the
// brush is not touched.
void DrawPattern(TCanvas& C, const TMarkPattern& Rows, int32_t X, int32_t Y) {
  const TColor Pen = C.Pen().Color();
  for (int32_t Row = 0; Row < 7; ++Row) {
    for (int32_t Col = 0; Col < 7; ++Col) {
      if ((Rows[Row] & (0x40 >> Col)) != 0) C.SetPixels(X - 3 + Col, Y - 3 + Row, Pen);
    }
  }
}

// LineTo leaves its end point unpainted, so Line(C, X - 2, Y, X + 2, Y) paints X - 2 .. X + 1.
void Line(TCanvas& C, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  C.MoveTo(X0, Y0);
  C.LineTo(X1, Y1);
}

// The two lines of a plus with arms of A pixels, and of the long plus of marks 49 to 51.
void PlusLines(TCanvas& C, int32_t X, int32_t Y, int32_t A) {
  Line(C, X - A, Y, X + A, Y);
  Line(C, X, Y - A, X, Y + A);
}
void LongPlus(TCanvas& C, int32_t X, int32_t Y) {
  // Ending at X + 5 makes the painted span X - 4 .. X + 4, nine pixels centred on X.
  Line(C, X - 4, Y, X + 5, Y);
  Line(C, X, Y - 4, X, Y + 5);
}

// The open diamond of marks 13 and 19.
void Diamond(TCanvas& C, int32_t X, int32_t Y) {
  // Returning to (X - 3, Y) closes the outline; each corner is painted by the segment that starts
  // there.
  C.MoveTo(X - 3, Y);
  C.LineTo(X, Y + 3);
  C.LineTo(X + 3, Y);
  C.LineTo(X, Y - 3);
  C.LineTo(X - 3, Y);
}

// Draws one of marks 0 .. 51.
void DrawShapeMark(TCanvas& C, uint8_t Mark, int32_t X, int32_t Y) {
  // Filled overwrites the brush color and does not restore it; DrawMarkOnCanvas puts the old color
  // back after the mark.
  TBrush& Brush = C.Brush();
  const TColor Pen = C.Pen().Color();
  const bool OnPrinter = C.IsPrinterCanvas();
  // A shape filled in the pen color; a shape outlined only, after which the brush is solid.
  const auto Filled = [&](auto Draw) {
    Brush.SetColor(Pen);
    Draw();
  };
  const auto Outlined = [&](auto Draw) {
    // A clear brush keeps Polygon, Ellipse and Rectangle from filling the interior; solid is set
    // afterwards so the brush ends solid.
    Brush.SetStyle(bsClear);
    Draw();
    Brush.SetStyle(bsSolid);
  };
  const auto Triangle = [&](TPoint A, TPoint B, TPoint D) { C.Polygon({A, B, D}); };

  switch (Mark) {
    case 0:
      C.SetPixels(X, Y, Pen);
      break;
    case 1:
    case 2:
    case 3:
      // On the printer the arms are Mark + 1 pixels: mark 1 gives 2 and mark 3 gives 4.
      if (OnPrinter)
        PlusLines(C, X, Y, Mark + 1);
      else
        DrawPattern(C, *kPatterns[Mark - 1], X, Y);
      break;
    case 4:
    case 5:
    case 6:
      if (OnPrinter) {
        // Mark 4 gives arms of 2 and mark 6 gives arms of 4.
        const int32_t A = Mark - 2;
        Line(C, X - A, Y - A, X + A, Y + A);
        Line(C, X - A, Y + A, X + A, Y - A);
      } else {
        DrawPattern(C, *kPatterns[Mark - 1], X, Y);
      }
      break;
    case 7:
    case 8:
    case 9: {
      // Rectangle excludes its right and bottom edges, hence the + 1. Mark 7 gives A = 1 and
      // covers X - 1 .. X + 1, which is 3 px. Mark 9 gives A = 3, which is 7 px.
      const int32_t A = Mark - 6;
      Filled([&] { C.Rectangle(X - A, Y - A, X + A + 1, Y + A + 1); });
      break;
    }
    case 10:
    case 11:
    case 12: {
      // Mark 10 gives A = 1, an outline 3 px wide. Mark 12 gives A = 3, which is 7 px.
      const int32_t A = Mark - 9;
      C.MoveTo(X - A, Y - A);
      C.LineTo(X - A, Y + A);
      C.LineTo(X + A, Y + A);
      C.LineTo(X + A, Y - A);
      C.LineTo(X - A, Y - A);
      break;
    }
    case 13:
      Diamond(C, X, Y);
      C.SetPixels(X, Y, Pen);
      break;
    case 14:
    case 15: {
      const int32_t A = Mark - 12;
      Filled([&] { C.Polygon({{X - A, Y}, {X, Y + A}, {X + A, Y}, {X, Y - A}}); });
      break;
    }
    case 16:
    case 17: {
      // Mark 16 gives A = 2 and the ellipse box X - 2 .. X + 3, exclusive, which is 5 px. Mark 17
      // gives 7 px.
      const int32_t A = Mark - 14;
      Outlined([&] { C.Ellipse(X - A, Y - A, X + A + 1, Y + A + 1); });
      break;
    }
    case 18:
      if (OnPrinter) {
        for (int32_t I = 1; I <= 7; ++I) {
          for (int32_t J = 1; J <= 7; ++J) {
            if (I % 2 == J % 2) Line(C, X + I - 4, Y + J - 4, X + I - 4, Y + J - 4);
          }
        }
      } else {
        DrawPattern(C, kChecker, X, Y);
      }
      break;
    case 19:
      Diamond(C, X, Y);
      break;
    case 20:
    case 21: {
      // Mark 20 gives legs of 3 and mark 21 gives legs of 4.
      const int32_t A = Mark - 17;
      Line(C, X, Y, X - A, Y + A);
      Line(C, X, Y, X + A, Y + A);
      break;
    }
    case 22:
    case 23: {
      const int32_t A = Mark - 19;
      Line(C, X, Y, X - A, Y - A);
      Line(C, X, Y, X + A, Y - A);
      break;
    }
    case 24:
      Filled([&] { C.Ellipse(X - 3, Y - 3, X + 4, Y + 4); });
      break;
    case 25: {
      // On the printer the lines end one pixel short of the screen form: 3 and 2 instead of 4 and
      // 3.
      const int32_t P = OnPrinter ? 3 : 4, Q = OnPrinter ? 2 : 3;
      Line(C, X - 3, Y - 3, X + P, Y + P);
      Line(C, X - 3, Y - 2, X + Q, Y + P);
      Line(C, X - 2, Y - 3, X + P, Y + Q);
      Line(C, X - 3, Y + 3, X + P, Y - P);
      Line(C, X - 3, Y + 2, X + Q, Y - P);
      Line(C, X - 2, Y + 3, X + P, Y - Q);
      break;
    }
    case 26:
      Filled([&] { C.Ellipse(X - 2, Y - 2, X + 3, Y + 3); });
      break;
    case 27:
      // The box X - 2 .. X + 2 is exclusive of its right and bottom edges, so the circle is 4 px
      // and not centred on (X, Y) as the odd-sized marks are.
      Outlined([&] { C.Ellipse(X - 2, Y - 2, X + 2, Y + 2); });
      break;
    case 28:
      Filled([&] { C.Ellipse(X - 2, Y - 2, X + 2, Y + 2); });
      break;
    case 29:
    case 30: {
      // Mark 29 gives A = 2 and mark 30 gives A = 3. The flat side runs along Y, with the apex A
      // pixels below.
      const int32_t A = Mark - 27;
      Filled([&] { Triangle({X - A, Y}, {X, Y + A}, {X + A, Y}); });
      break;
    }
    case 31:
    case 32: {
      const int32_t A = Mark - 29;
      Outlined([&] { Triangle({X - A, Y}, {X, Y + A}, {X + A, Y}); });
      break;
    }
    case 33:
      Outlined([&] { Triangle({X - 4, Y - 3}, {X, Y + 4}, {X + 4, Y - 3}); });
      break;
    case 34:
      Filled([&] { Triangle({X - 4, Y - 3}, {X, Y + 4}, {X + 4, Y - 3}); });
      break;
    case 35:
      Outlined([&] { Triangle({X - 4, Y + 3}, {X, Y - 4}, {X + 4, Y + 3}); });
      break;
    case 36:
      Filled([&] { Triangle({X - 4, Y + 3}, {X, Y - 4}, {X + 4, Y + 3}); });
      break;
    case 37:
      Line(C, X - 3, Y, X + 4, Y);
      Line(C, X, Y, X, Y - 8);
      break;
    case 38:
      Line(C, X - 3, Y - 2, X + 4, Y - 2);
      Line(C, X - 3, Y + 2, X + 4, Y + 2);
      Line(C, X, Y - 2, X, Y + 2);
      break;
    case 39:
      Outlined([&] { C.Ellipse(X - 3, Y - 3, X + 4, Y + 4); });
      Line(C, X - 3, Y, X + 4, Y);
      Line(C, X, Y - 3, X, Y + 4);
      break;
    case 40:
      Outlined([&] { Triangle({X + 3, Y - 2}, {X - 2, Y}, {X + 3, Y + 2}); });
      break;
    case 41:
      Filled([&] { Triangle({X + 3, Y - 2}, {X - 2, Y}, {X + 3, Y + 2}); });
      break;
    case 42:
      Outlined([&] { Triangle({X + 4, Y - 3}, {X - 3, Y}, {X + 4, Y + 3}); });
      break;
    case 43:
      Filled([&] { Triangle({X + 4, Y - 3}, {X - 3, Y}, {X + 4, Y + 3}); });
      break;
    case 44:
      Outlined([&] { Triangle({X - 3, Y - 2}, {X + 2, Y}, {X - 3, Y + 2}); });
      break;
    case 45:
      Filled([&] { Triangle({X - 3, Y - 2}, {X + 2, Y}, {X - 3, Y + 2}); });
      break;
    case 46:
      Outlined([&] { Triangle({X - 4, Y - 3}, {X + 3, Y}, {X - 4, Y + 3}); });
      break;
    case 47:
      Filled([&] { Triangle({X - 4, Y - 3}, {X + 3, Y}, {X - 4, Y + 3}); });
      break;
    case 48:
      Outlined([&] { C.Rectangle(X - 3, Y - 3, X + 4, Y + 4); });
      Line(C, X - 3, Y, X + 4, Y);
      Line(C, X, Y - 3, X, Y + 4);
      break;
    case 49:
      Outlined([&] { C.Rectangle(X - 2, Y - 2, X + 3, Y + 3); });
      LongPlus(C, X, Y);
      break;
    case 50:
      // Marks 50 and 51 draw only lines, yet set the brush solid like the other shape marks do.
      Brush.SetStyle(bsSolid);
      LongPlus(C, X, Y);
      Line(C, X - 3, Y - 3, X + 4, Y + 4);
      Line(C, X - 3, Y + 3, X + 4, Y - 4);
      break;
    case 51:
      Brush.SetStyle(bsSolid);
      LongPlus(C, X, Y);
      Line(C, X - 1, Y - 3, X + 2, Y - 3);
      Line(C, X - 1, Y + 3, X + 2, Y + 3);
      Line(C, X - 3, Y - 1, X - 3, Y + 2);
      Line(C, X + 3, Y - 1, X + 3, Y + 2);
      break;
    default:
      break;
  }
}

// Draws one of marks 52 .. 255, a character centred on its cell.
void DrawCharMark(TCanvas& C, uint8_t Mark, int32_t X, int32_t Y) {
  // 200 - 152 = 48, the code of "0", and 209 gives 57, the code of "9".
  const bool Digit = Mark >= 200 && Mark <= 209;
  const String Text(1, static_cast<Char>(Digit ? Mark - 152 : Mark));
  const int32_t W = C.TextWidth(Text);
  const int32_t H = C.TextHeight(Text);
  C.Font().SetColor(C.Pen().Color());
  C.Brush().SetStyle(bsClear);
  // Integer halves centre the cell. A character 7 px wide and 13 px high at (10, 10) is written at
  // (7, 4).
  C.TextOut(X - W / 2, Y - H / 2, Text);
}

}  // namespace

void DrawMarkOnCanvas(TCanvas& Canvas, uint8_t MarkID, int32_t xpos, int32_t ypos) {
  // Character marks return before the brush is saved, so the clear brush and font color they set
  // stay on the canvas.
  if (MarkID >= kFirstCharMark) {
    DrawCharMark(Canvas, MarkID, xpos, ypos);
    return;
  }
  // Filled shapes set the brush color to the pen's, so the caller's brush color is saved before
  // the mark and restored after it.
  const TColor OldBrushColor = Canvas.Brush().Color();
  DrawShapeMark(Canvas, MarkID, xpos, ypos);
  Canvas.Brush().SetColor(OldBrushColor);
}

std::unique_ptr<TBitmap> CreateMarkAsBitmap(uint8_t MarkID, TColor MarkColor, TColor BkgColor,
                                            int32_t Margin) {
  // Margin 2 gives Size 11, and the mark is centred at (5, 5).
  Margin = std::clamp(Margin, 0, 255);
  const int32_t Size = 2 * Margin + 7;
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetSize(Size, Size);
  TCanvas& C = Bitmap->Canvas();
  // The pen takes the background color as well, so the outline of Rectangle(0, 0, Size, Size)
  // blends with the fill. Because the right and bottom edges are excluded, it covers exactly Size
  // x Size.
  C.Pen().SetColor(BkgColor);
  C.Brush().SetColor(BkgColor);
  C.Brush().SetStyle(bsSolid);
  C.Rectangle(0, 0, Size, Size);
  // The pen must hold MarkColor before drawing, because every mark takes its color from the pen.
  C.Pen().SetColor(MarkColor);
  DrawMarkOnCanvas(C, MarkID, Margin + 3, Margin + 3);
  return Bitmap;
}

}  // namespace qbl
