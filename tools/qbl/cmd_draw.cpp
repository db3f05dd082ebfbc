// SPDX-License-Identifier: MIT
// Subcommands that draw: the mark catalogue and the frame styles as PNG pictures.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/qblbase/draw.h"
#include "qbl/rtl/bitmap.h"

namespace qbl::tool {
namespace {

// Gray values have equal channels, so their byte order within TColor does not matter.
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kGridGray = 0xD8D8D8;
constexpr TColor kOutlineGray = 0xC0C0C0;
constexpr TColor kLabelGray = 0x505050;
// The largest picture side the commands draw.
constexpr int64_t kMaxSide = 16384;

// Returns Default when the option is absent, otherwise the parsed number if it lies within
// Low..High inclusive. Parsing as int64 first lets the range check refuse large values rather than
// let them wrap; for example, --zoom 0 or --zoom 17 throws.
int32_t ParseRange(const std::optional<std::string>& Text, std::string_view What, int32_t Default,
                   int32_t Low, int32_t High) {
  if (!Text) return Default;
  const auto Value = ParseNumber<int64_t>(*Text, What);
  if (Value < Low || Value > High) {
    throw EUsageError(std::string(What) + " must lie within " + std::to_string(Low) + " to " +
                      std::to_string(High));
  }
  return static_cast<int32_t>(Value);
}

// Refuses a picture too large to draw.
void CheckSize(int64_t Width, int64_t Height) {
  if (Width > kMaxSide || Height > kMaxSide) {
    throw EUsageError("the picture would be " + std::to_string(Width) + " x " +
                      std::to_string(Height) + " pixels; at most " + std::to_string(kMaxSide) +
                      " per side");
  }
}

// Writes Text centred on X with its top at Y.
void CentredText(TCanvas& C, int32_t X, int32_t Y, const String& Text) {
  // Starts the text half its width left of X. For example, a 20-pixel label at X = 50 starts at
  // 40.
  C.TextOut(X - C.TextWidth(Text) / 2, Y, Text);
}

// ---------------------------------------------------------------------------------------------
// qbl marks

}  // namespace

const char* const kMarksHelp =
    "usage: qbl marks -o FILE.png [--margin M] [--color #RRGGBB] [--zoom Z]\n"
    "\n"
    "Draws the catalogue of all 256 marks of DrawMarkOnCanvas as a PNG picture: a grid of\n"
    "16 x 16 cells, each labelled with its mark number and showing the bitmap that\n"
    "CreateMarkAsBitmap makes of the mark (its edge outlined in gray), enlarged Z times.\n"
    "Marks 0 to 51 are shapes, 52 to 255 characters (200 to 209 the digits).\n"
    "\n"
    "  -o FILE.png      the picture to write (- for standard output)\n"
    "  --margin M       the margin around each mark, 0 to 255 (default 4: 15 x 15 bitmaps)\n"
    "  --color #RRGGBB  the marks' color (default black; the # may be left out)\n"
    "  --zoom Z         enlargement, 1 to 16 (default 3)\n"
    "\n"
    "example: qbl marks -o marks.png --color '#0000C0'\n";

// Parses and checks all options before drawing anything. Then it lays out a 16 x 16 grid of cells,
// draws each mark's bitmap enlarged into its cell, and writes the sheet as PNG.
int RunMarks(TArgs& A, std::ostream&) {
  const auto OutFile = A.Option("-o");
  const int32_t Margin = ParseRange(A.Option("--margin"), "--margin", 4, 0, 255);
  const int32_t Zoom = ParseRange(A.Option("--zoom"), "--zoom", 3, 1, 16);
  const auto ColorText = A.Option("--color");
  if (!A.Positionals().empty()) throw EUsageError("takes no positional arguments");
  if (!OutFile) throw EUsageError("needs -o FILE.png");
  const TColor Color = ColorText ? ParseRGB(*ColorText) : 0;

  TBitmap Sheet;
  TCanvas& C = Sheet.Canvas();
  constexpr int32_t kColumns = 16, kPad = 6;
  // Each mark bitmap is 2 * Margin + 7 pixels on a side, then multiplied by Zoom. For example,
  // margin 4 and zoom 3 give 45. Computing in int64 keeps the largest options (8272 pixels) and
  // the cell products exact until CheckSize.
  const int64_t Shown = int64_t{2 * Margin + 7} * Zoom;
  const int32_t LabelH = C.TextHeight(u"0");
  // A cell is as wide as the larger of the bitmap and the label "255", plus 6 pixels of padding on
  // each side.
  const int64_t CellW = std::max<int64_t>(Shown, C.TextWidth(u"255")) + 2 * kPad;
  const int64_t CellH = LabelH + 2 + Shown + 2 * kPad;
  // The extra pixel in each direction holds the closing grid line, which is drawn at 16 * CW and
  // 16 * CH.
  CheckSize(kColumns * CellW + 1, 16 * CellH + 1);
  // These casts come only after CheckSize has limited the sheet to kMaxSide per side.
  const auto CW = static_cast<int32_t>(CellW), CH = static_cast<int32_t>(CellH);
  const auto S = static_cast<int32_t>(Shown);
  Sheet.SetSize(kColumns * CW + 1, 16 * CH + 1);

  C.Pen().SetColor(kGridGray);
  // The grid has as many rows as columns, so one loop draws both sets of lines.
  for (int32_t I = 0; I <= kColumns; ++I) {
    C.MoveTo(I * CW, 0);
    C.LineTo(I * CW, Sheet.Height());
    C.MoveTo(0, I * CH);
    C.LineTo(Sheet.Width(), I * CH);
  }
  C.Font().SetColor(kLabelGray);
  // The clear brush draws the labels without a background box.
  C.Brush().SetStyle(bsClear);
  for (int Mark = 0; Mark <= 255; ++Mark) {
    // Cells fill row by row; for example, mark 37 sits in column 5, row 2.
    const int32_t X0 = Mark % kColumns * CW, Y0 = Mark / kColumns * CH;
    CentredText(C, X0 + CW / 2, Y0 + kPad, FromUtf8(std::to_string(Mark)));
    // Centres the bitmap horizontally in the cell and places it 2 pixels below the label.
    const int32_t BX = X0 + (CW - S) / 2, BY = Y0 + kPad + LabelH + 2;
    const auto Bitmap = CreateMarkAsBitmap(static_cast<uint8_t>(Mark), Color, kWhite, Margin);
    C.Pen().SetColor(kOutlineGray);
    C.Brush().SetStyle(bsClear);
    // Outlines without filling, one pixel outside the bitmap on every side.
    C.Rectangle(BX - 1, BY - 1, BX + S + 1, BY + S + 1);
    C.StretchDraw(TRect{BX, BY, BX + S, BY + S}, *Bitmap);
  }
  WritePng(*OutFile, Sheet);
  return 0;
}

namespace {

// ---------------------------------------------------------------------------------------------
// qbl frame

struct NamedStyle {
  const char* Name;
  TFrameStyle Style;
};

// The order of this table is the left-to-right order of the panels for --style all.
constexpr NamedStyle kStyles[] = {{"none", fsNone},         {"simple", fsSimple},
                                  {"lowered", fsLowered},   {"raised", fsRaised},
                                  {"embossed", fsEmbossed}, {"engraved", fsEngraved}};

// The styles a --style value names: one (with or without the "fs" prefix, in any case), or
// all six for "all".
std::vector<NamedStyle> FindStyles(const std::string& Given) {
  std::string Name = Given;
  for (char& Ch : Name) Ch = static_cast<char>(std::tolower(static_cast<unsigned char>(Ch)));
  if (Name == "all") return std::vector<NamedStyle>(std::begin(kStyles), std::end(kStyles));
  // Strips the prefix after lowering, so "fsRaised" becomes "raised". "all" is tested before
  // stripping, so "fsall" is reported as unknown.
  if (Name.rfind("fs", 0) == 0) Name.erase(0, 2);
  for (const NamedStyle& S : kStyles) {
    if (Name == S.Name) return {S};
  }
  throw EUsageError("unknown style '" + Given +
                    "' (known: none, simple, lowered, raised, embossed, engraved, all)");
}

// Without --colors it returns the defaults. Otherwise it splits the list on commas and parses each
// item, requiring exactly five. getline yields no empty item after a trailing comma, so
// "C1,C2,C3,C4,C5," still counts five.
std::vector<TColor> ParseFrameColors(const std::optional<std::string>& Text) {
  // The platform's highlight, light, shadow and dark shadow of a raised edge, and black.
  if (!Text) return {0xFFFFFF, 0xE3E3E3, 0xA0A0A0, 0x696969, 0x000000};
  std::vector<TColor> Colors;
  std::stringstream In(*Text);
  std::string Item;
  while (std::getline(In, Item, ',')) Colors.push_back(ParseRGB(Item));
  if (Colors.size() != 5) throw EUsageError("--colors needs five colors, Color1 to Color5");
  return Colors;
}

}  // namespace

const char* const kFrameHelp =
    "usage: qbl frame -o FILE.png --style NAME [--size WxH] [--colors C1,C2,C3,C4,C5]\n"
    "                 [--zoom Z]\n"
    "\n"
    "Draws a frame of DrawFrame as a PNG picture: a panel of W x H pixels (default 120x80)\n"
    "on the button face color with the frame 10 pixels inside its edges; with --style all,\n"
    "the six styles side by side, each named below its panel.\n"
    "\n"
    "  -o FILE.png    the picture to write (- for standard output)\n"
    "  --style NAME   none, simple, lowered, raised, embossed, engraved, or all\n"
    "  --size WxH     the panel size, 24 to 4096 each way\n"
    "  --colors LIST  Color1 to Color5, comma-separated #RRGGBB: highlight, light, shadow,\n"
    "                 dark shadow of a raised edge, and the simple frame's color (default\n"
    "                 #FFFFFF,#E3E3E3,#A0A0A0,#696969,#000000)\n"
    "  --zoom Z       enlargement, 1 to 16 (default 1)\n"
    "\n"
    "example: qbl frame -o raised.png --style raised --zoom 4\n";

// Parses and checks all options, draws one panel per chosen style side by side at 1:1, then writes
// the panels directly, or a copy enlarged by Zoom.
int RunFrame(TArgs& A, std::ostream&) {
  const auto OutFile = A.Option("-o");
  const auto StyleText = A.Option("--style");
  const auto SizeText = A.Option("--size");
  const std::vector<TColor> Colors = ParseFrameColors(A.Option("--colors"));
  const int32_t Zoom = ParseRange(A.Option("--zoom"), "--zoom", 1, 1, 16);
  if (!A.Positionals().empty()) throw EUsageError("takes no positional arguments");
  if (!OutFile) throw EUsageError("needs -o FILE.png");
  if (!StyleText) throw EUsageError("needs --style NAME");
  const std::vector<NamedStyle> Styles = FindStyles(*StyleText);
  int32_t W = 120, H = 80;
  if (SizeText) {
    // Splits at the first lower-case 'x': "120x80" gives 120 and 80, while "120X80" is refused.
    // The Default of 0 is never used, since both parts are always present.
    const auto X = SizeText->find('x');
    if (X == std::string::npos) throw EUsageError("--size must be WxH, not '" + *SizeText + "'");
    W = ParseRange(SizeText->substr(0, X), "the width", 0, 24, 4096);
    H = ParseRange(SizeText->substr(X + 1), "the height", 0, 24, 4096);
  }

  TBitmap Panels;
  TCanvas& C = Panels.Canvas();
  const bool Labelled = Styles.size() > 1;
  // The label strip below the panels exists only when several styles are drawn.
  const int32_t LabelH = Labelled ? C.TextHeight(u"x") + 4 : 0;
  const auto Count = static_cast<int32_t>(Styles.size());
  // Checks the final, zoomed size. For example, six panels 4096 wide at zoom 16 would be 393216
  // pixels wide and are refused.
  CheckSize(int64_t{W} * Count * Zoom, (int64_t{H} + LabelH) * Zoom);
  Panels.SetSize(W * Count, H + LabelH);
  C.Brush().SetColor(0xFF00000F);  // clBtnFace
  C.FillRect(C.ClipRect());
  for (int32_t I = 0; I < Count; ++I) {
    const int32_t X0 = I * W;
    // Each frame starts 10 pixels in from its panel's left and top edges and ends at W - 11 and H
    // - 11. For example, panel 2 of width 120 spans x 250 to 349.
    DrawFrame(C, Styles[I].Style, X0 + 10, 10, X0 + W - 11, H - 11, Colors[0], Colors[1], Colors[2],
              Colors[3], Colors[4]);
    if (Labelled) {
      C.Font().SetColor(0);
      // Each label's top is at y = H, inside the strip below its panel.
      CentredText(C, X0 + W / 2, H, FromUtf8(Styles[I].Name));
    }
  }
  // At zoom 1 the panels are written as drawn, with no enlarged copy.
  if (Zoom == 1) {
    WritePng(*OutFile, Panels);
    return 0;
  }
  TBitmap Large;
  Large.SetSize(Panels.Width() * Zoom, Panels.Height() * Zoom);
  // Stretches the whole drawing into a bitmap exactly Zoom times its size.
  Large.Canvas().StretchDraw(Large.Canvas().ClipRect(), Panels);
  WritePng(*OutFile, Large);
  return 0;
}

}  // namespace qbl::tool
