// SPDX-License-Identifier: MIT
// The palette subcommand: fills a color palette from anchors or colors and writes its file.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/bitmap.h"
#include "qbl/rtl/stream.h"

namespace qbl::tool {
namespace {

// Splits the text at commas with getline and hands each piece to ParseRGB, so "#FF0000,#00FF00"
// gives two anchors. Empty text yields no piece at all and becomes a usage error. A trailing comma
// adds no piece, because getline stops at the end of the stream.
std::vector<TColor> ParseColorList(const std::string& Text) {
  std::vector<TColor> Colors;
  std::stringstream In(Text);
  std::string Item;
  while (std::getline(In, Item, ',')) Colors.push_back(ParseRGB(Item));
  if (Colors.empty()) throw EUsageError("--colors needs at least one color");
  return Colors;
}

// Pairs a shown name with a non-owning view of a built-in color array, so the table copies no
// colors.
struct NamedAnchors {
  const char* Name;
  std::span<const TColor> Colors;
};

// The single source for both the lookup in FindAnchors and the "known:" list in its error message.
const NamedAnchors kAnchorLists[] = {
    {"Geo1", ColorArray_Geo1},         {"Geo2", ColorArray_Geo2},
    {"Geo3", ColorArray_Geo3},         {"Rainbow", ColorArray_Rainbow},
    {"Circle", ColorArray_Circle},     {"MorgenStemning", ColorArray_MorgenStemning},
    {"Contrast", ColorArray_Contrast},
};

// The anchor list of that name, with or without the "ColorArray_" prefix, in any letter case.
std::span<const TColor> FindAnchors(const std::string& Given) {
  const auto Lower = [](std::string S) {
    for (char& C : S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return S;
  };
  std::string Name = Lower(Given);
  // 11 is the length of "colorarray_", so "ColorArray_Geo1" is lowered and cut to "geo1". It then
  // matches the lowered table name "Geo1".
  if (Name.rfind("colorarray_", 0) == 0) Name.erase(0, 11);
  std::string Known;
  for (const NamedAnchors& A : kAnchorLists) {
    if (Lower(A.Name) == Name) return A.Colors;
    // The known names are gathered while searching. When no entry matches, the loop has visited
    // all of them and the message lists every name.
    Known += Known.empty() ? A.Name : std::string(", ") + A.Name;
  }
  throw EUsageError("unknown anchor list '" + Given + "' (known: " + Known + ")");
}

// Writes the palette file to Path, or its very bytes to standard output when Path is "-".
void WritePalette(const TColorArray& Palette, const std::string& Path) {
  TMemoryStream Bytes;
  // The palette is first written into memory, so the same bytes can go either to a file or to
  // standard output through WriteOutput. A false return from WriteToStream becomes EFailure.
  if (!Palette.WriteToStream(Bytes, 1, Palette.Size())) throw EFailure("cannot write " + Path);
  WriteOutput(Path, std::string_view(reinterpret_cast<const char*>(Bytes.Memory()),
                                     static_cast<std::size_t>(Bytes.Size())));
}

// A swatch of the palette: a stripe of equal width per color, at most 1024 pixels in all (a
// longer palette shows every n-th color), 48 pixels high.
void DrawSwatch(TColorArray& Palette, TBitmap& Swatch) {
  constexpr int64_t kMaxWidth = 1024, kStripeTarget = 512, kHeight = 48;
  const int64_t N = Palette.Size();
  // Up to 1024 colors, each color gets an equal stripe width of max(1, 512/N) pixels. For N=16
  // that is 32 pixels each, 512 in all. For N=300 it is 1 pixel each, 300 in all. For N=5000 the
  // width is capped at 1024.
  const int64_t Width = N > kMaxWidth ? kMaxWidth : N * std::max<int64_t>(1, kStripeTarget / N);
  Swatch.SetSize(static_cast<int32_t>(Width), kHeight);
  TCanvas& C = Swatch.Canvas();
  for (int64_t X = 0; X < Width; ++X) {
    // The color index runs from 1 at X=0 up to at most N. For N=16 and width 512, X=511 gives
    // 1+511*16/512 = 16. For N=5000 and width 1024, X=1 gives 1+5000/1024 = 5, so only about every
    // fifth color is drawn.
    C.Brush().SetColor(Palette.GetColorElem(static_cast<int32_t>(1 + X * N / Width)));
    // Each pass fills a one-pixel column over the full 48-pixel height.
    C.FillRect(TRect{static_cast<int32_t>(X), 0, static_cast<int32_t>(X + 1), kHeight});
  }
}

}  // namespace

const char* const kPaletteHelp =
    "usage: qbl palette (--anchors NAME | --colors #RRGGBB,...) [--size N] [--levels L]\n"
    "                   [-o FILE] [--png FILE.png]\n"
    "\n"
    "Fills a palette of N colors (default 1000) by interpolation between anchor colors and\n"
    "writes it as a color array file to FILE, or to standard output. With --png it draws a\n"
    "swatch of the palette (a stripe per color, at most 1024 pixels wide) as a PNG picture\n"
    "and writes the color array file only when -o names one.\n"
    "\n"
    "  --anchors NAME   a built-in anchor list: Geo1, Geo2, Geo3, Rainbow, Circle,\n"
    "                   MorgenStemning, Contrast\n"
    "  --colors LIST    your own anchors, comma-separated #RRGGBB (the # may be left out;\n"
    "                   quote it or write --colors=#..., the shell reads a word starting\n"
    "                   with # as a comment)\n"
    "  --size N         number of colors, 1 to 1000000\n"
    "  --levels L       quantise into L steps (0, the default, for none): L+1 bands of\n"
    "                   equal color, the first and the last about half as wide\n"
    "  -o FILE          the file to write\n"
    "  --png FILE.png   the swatch picture to write\n"
    "\n"
    "The file holds the line \"1 N\" and then one line per color, its 32-bit value as eight\n"
    "hexadecimal digits, stored blue-green-red (#FF8000 is the line 000080FF).\n"
    "\n"
    "example: qbl palette --anchors Geo1 --size 16 --levels 4\n";

int RunPalette(TArgs& A, std::ostream&) {
  const auto AnchorName = A.Option("--anchors");
  const auto ColorList = A.Option("--colors");
  const auto SizeText = A.Option("--size");
  const auto LevelsText = A.Option("--levels");
  const auto OutFile = A.Option("-o");
  const auto PngFile = A.Option("--png");
  if (!A.Positionals().empty()) throw EUsageError("takes no positional arguments");
  // Exactly one anchor source is allowed. Giving both options, or neither, is the same usage
  // error.
  if (AnchorName.has_value() == ColorList.has_value()) {
    throw EUsageError("give either --anchors or --colors");
  }
  const int64_t Size = SizeText ? ParseNumber<int64_t>(*SizeText, "--size") : 1000;
  if (Size < 1 || Size > 1000000) throw EUsageError("--size must lie within 1 to 1000000");
  const int64_t Levels = LevelsText ? ParseNumber<int64_t>(*LevelsText, "--levels") : 0;
  // Both ranges are checked here, so the casts to int32_t below cannot overflow. Size is at most
  // 1000000 and Levels at most INT32_MAX.
  if (Levels < 0 || Levels > INT32_MAX) throw EUsageError("--levels must be 0 or more");

  std::vector<TColor> Anchors;
  if (AnchorName) {
    const auto List = FindAnchors(*AnchorName);
    Anchors.assign(List.begin(), List.end());
  } else {
    Anchors = ParseColorList(*ColorList);
  }
  TColorArray Palette;
  Palette.Resize(static_cast<int32_t>(Size));
  Palette.FillByInterpolation(static_cast<int32_t>(Levels), Anchors);
  // With --png the palette file is written only when -o names one. Without --png it defaults to
  // "-", standard output. The Out parameter is never used, because WriteOutput does the writing.
  if (PngFile) {
    TBitmap Swatch;
    DrawSwatch(Palette, Swatch);
    WritePng(*PngFile, Swatch);
    if (OutFile) WritePalette(Palette, *OutFile);
    return 0;
  }
  WritePalette(Palette, OutFile.value_or("-"));
  return 0;
}

}  // namespace qbl::tool
