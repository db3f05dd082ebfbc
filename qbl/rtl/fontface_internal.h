// SPDX-License-Identifier: MIT
// Fonts of the graphics layer: a typeface found through fontconfig and opened with FreeType at
// the pixel size of a TFont, which measures and draws text; and the installed families.
#ifndef QBL_RTL_FONTFACE_INTERNAL_H
#define QBL_RTL_FONTFACE_INTERNAL_H

#include <cstdint>
#include <string>
#include <vector>

#include "qbl/rtl/canvas.h"
#include "qbl/rtl/font.h"
#include "qbl/rtl/raster_internal.h"
#include "qbl/rtl/text.h"

struct FT_FaceRec_;
struct FT_GlyphSlotRec_;

namespace qbl::detail {

// What a font asks of a face: family, bold, italic, and the height in pixels (negative: the em
// height; positive: the cell height; 0: the default 11-pixel em).
struct TFaceRequest {
  String Family;
  bool Bold = false;
  bool Italic = false;
  int32_t Height = 0;

  friend bool operator==(const TFaceRequest&, const TFaceRequest&) = default;
};

TFaceRequest RequestOf(const TFont& Font);

// One typeface at one pixel size. A family that is not installed gets fontconfig's nearest
// match; a missing bold or italic face is made from the regular one (emboldened, slanted).
class TFontFace {
 public:
  // Raises EInvalidGraphicOperation when fontconfig finds no font at all or FreeType cannot
  // open the one it finds.
  explicit TFontFace(const TFaceRequest& Request);
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  const TFaceRequest& Request() const { return FRequest; }
  const TTextMetric& Metric() const { return FMetric; }
  // The sum of the glyphs' advances in pixels.
  int32_t TextWidth(StringView Text);
  // Blends the glyphs of Text in Pixel, the cell's top left corner at (X, Y); draws the
  // underline and strike-out lines when asked.
  void Draw(const TSurface& S, int64_t X, int64_t Y, StringView Text, uint32_t Pixel,
            bool Underline, bool StrikeOut);

 private:
  // Loads the glyph of code point C (rendered to grey levels when Render is set).
  FT_GlyphSlotRec_* Load(char32_t C, bool Render);
  void SetPixelSize();

  TFaceRequest FRequest;
  FT_FaceRec_* FFace = nullptr;
  bool FEmbolden = false;
  bool FOblique = false;
  TTextMetric FMetric;
  int32_t FUnderlinePos = 0;  // below the baseline
  int32_t FStrikeOutPos = 0;  // above the baseline
  int32_t FLineThickness = 1;
};

// Every family name of the installed fonts, as fontconfig lists them (unsorted, may repeat).
std::vector<String> InstalledFamilies();
// Forgets which font file each family and style was matched to, so that faces opened from now
// on are looked up again.
void ForgetFontMatches();
// Adds a font file to the fonts the library knows, for this process only (false when fontconfig
// cannot read it), and removes all fonts added so. Screen().ResetFonts() makes them count.
bool AddFontFile(const std::string& Path);
void RemoveAddedFontFiles();

}  // namespace qbl::detail

#endif  // QBL_RTL_FONTFACE_INTERNAL_H
