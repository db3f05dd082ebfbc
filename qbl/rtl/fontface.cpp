// SPDX-License-Identifier: MIT
// Fonts through fontconfig and FreeType: matching a family, sizing, measuring and drawing text.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_FONT_FORMATS_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "qbl/rtl/fontface_internal.h"

namespace qbl::detail {
namespace {

// The library's own fontconfig configuration (the installed fonts as the system configures
// them). Its own rather than the process's current one, so that it can be released at exit:
// fontconfig keeps part of a configuration where leak checkers cannot see it.
class TFontConfig {
 public:
  TFontConfig() : FConfig(FcInitLoadConfigAndFonts()) {}
  ~TFontConfig() {
    if (FConfig != nullptr) FcConfigDestroy(FConfig);
  }
  TFontConfig(const TFontConfig&) = delete;
  TFontConfig& operator=(const TFontConfig&) = delete;
  FcConfig* Get() const { return FConfig; }

 private:
  FcConfig* FConfig;
};

// The configuration, or nullptr when fontconfig has none (then no font is installed).
FcConfig* FontConfig() {
  static const TFontConfig Config;
  return Config.Get();
}

// The file fontconfig chose for a family and style, and what must be synthesised.
struct TMatch {
  bool Found = false;
  std::string File;
  int Index = 0;
  bool Embolden = false;
  bool Oblique = false;
};

// The FreeType library and the matches found so far, shared by every canvas. FreeType's
// library is not safe for concurrent opening and closing of faces, hence the lock. Never
// destroyed: canvases that live until the end of the program close their faces with it.
struct TFontSystem {
  std::mutex Mutex;
  FT_Library Library = nullptr;
  std::map<std::tuple<String, bool, bool>, TMatch> Matches;

  const TMatch& Match(const String& Family, bool Bold, bool Italic);
};

TFontSystem& FontSystem() {
  static TFontSystem* const System = [] {
    auto* S = new TFontSystem;
    if (FT_Init_FreeType(&S->Library) != 0) {
      S->Library = nullptr;
    } else {
      // Full hinting snaps stems to whole pixels, as the platform's grey-level text does.
      FT_UInt Version = TT_INTERPRETER_VERSION_35;
      FT_Property_Set(S->Library, "truetype", "interpreter-version", &Version);
    }
    return S;
  }();
  return *System;
}

const TMatch& TFontSystem::Match(const String& Family, bool Bold, bool Italic) {
  const auto Key = std::make_tuple(Family, Bold, Italic);
  if (const auto It = Matches.find(Key); It != Matches.end()) return It->second;
  TMatch Result;
  FcConfig* Config = FontConfig();
  if (Config == nullptr) return Matches.emplace(Key, std::move(Result)).first->second;
  FcPattern* Pattern = FcPatternCreate();
  const std::string Name = ToUtf8(Family);
  FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Name.c_str()));
  FcPatternAddInteger(Pattern, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(Pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(Config, Pattern, FcMatchPattern);
  FcDefaultSubstitute(Pattern);
  FcResult Status;
  FcPattern* Found = FcFontMatch(Config, Pattern, &Status);
  FcPatternDestroy(Pattern);
  FcChar8* File = nullptr;
  if (Found != nullptr && FcPatternGetString(Found, FC_FILE, 0, &File) == FcResultMatch) {
    int Weight = FC_WEIGHT_REGULAR, Slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(Found, FC_INDEX, 0, &Result.Index);
    FcPatternGetInteger(Found, FC_WEIGHT, 0, &Weight);
    FcPatternGetInteger(Found, FC_SLANT, 0, &Slant);
    Result.Found = true;
    Result.File = reinterpret_cast<const char*>(File);
    // fontconfig's own configuration may already have asked for the synthesis (and then
    // reports the style asked for); without it the face's own weight and slant tell.
    FcBool Embolden = FcFalse;
    FcMatrix* Matrix = nullptr;
    FcPatternGetBool(Found, FC_EMBOLDEN, 0, &Embolden);
    const bool Slanted = FcPatternGetMatrix(Found, FC_MATRIX, 0, &Matrix) == FcResultMatch &&
                         Matrix != nullptr && Matrix->xy != 0;
    Result.Embolden = Bold && (Embolden == FcTrue || Weight < FC_WEIGHT_DEMIBOLD);
    Result.Oblique = Italic && (Slanted || Slant == FC_SLANT_ROMAN);
  }
  if (Found != nullptr) FcPatternDestroy(Found);
  return Matches.emplace(Key, std::move(Result)).first->second;
}

// 26.6 fixed point to whole pixels, rounded.
int32_t Round26(FT_Pos V) {
  return static_cast<int32_t>((V + 32) >> 6);
}

// The code points of UTF-16 text; a lone surrogate becomes U+FFFD.
template <typename F>
void ForEachCodePoint(StringView Text, F&& Visit) {
  for (std::size_t I = 0; I < Text.size(); ++I) {
    char32_t C = Text[I];
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 &&
        Text[I + 1] <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (Text[I + 1] - 0xDC00);
      ++I;
    } else if (C >= 0xD800 && C <= 0xDFFF) {
      C = 0xFFFD;
    }
    Visit(C);
  }
}

uint32_t Blend(uint32_t Dst, uint32_t Src, uint32_t Alpha) {
  if (Alpha >= 255) return Src;
  if (Alpha == 0) return Dst;
  uint32_t Out = 0;
  for (int Shift = 0; Shift < 24; Shift += 8) {
    const uint32_t S = (Src >> Shift) & 0xFF, D = (Dst >> Shift) & 0xFF;
    Out |= ((S * Alpha + D * (255 - Alpha) + 127) / 255) << Shift;
  }
  return Out;
}

// Em heights beyond this are drawn at it: larger glyph bitmaps serve no screen or page.
constexpr int32_t kMaxEmPixels = 4096;
constexpr int32_t kDefaultEmPixels = 11;

}  // namespace

TFaceRequest RequestOf(const TFont& Font) {
  return TFaceRequest{Font.Name(), Font.Style().Contains(fsBold), Font.Style().Contains(fsItalic),
                      Font.Height()};
}

TFontFace::TFontFace(const TFaceRequest& Request) : FRequest(Request) {
  TFontSystem& System = FontSystem();
  {
    std::lock_guard<std::mutex> Lock(System.Mutex);
    const TMatch& M = System.Match(Request.Family, Request.Bold, Request.Italic);
    if (!M.Found || System.Library == nullptr ||
        FT_New_Face(System.Library, M.File.c_str(), M.Index, &FFace) != 0) {
      FFace = nullptr;
      throw EInvalidGraphicOperation(u"No font found for \"" + Request.Family + u"\"");
    }
    FEmbolden = M.Embolden;
    FOblique = M.Oblique;
  }
  SetPixelSize();
}

TFontFace::~TFontFace() {
  if (FFace == nullptr) return;
  std::lock_guard<std::mutex> Lock(FontSystem().Mutex);
  FT_Done_Face(FFace);
}

void TFontFace::SetPixelSize() {
  const int32_t Wanted = std::clamp(
      FRequest.Height == 0 ? kDefaultEmPixels : std::abs(FRequest.Height), 1, kMaxEmPixels);
  if (FT_IS_SCALABLE(FFace)) {
    FT_Size_RequestRec Req{};
    Req.type = FRequest.Height > 0 ? FT_SIZE_REQUEST_TYPE_REAL_DIM : FT_SIZE_REQUEST_TYPE_NOMINAL;
    Req.height = static_cast<FT_Long>(Wanted) * 64;
    FT_Request_Size(FFace, &Req);
  } else if (FFace->num_fixed_sizes > 0) {
    // A bitmap font: the strike nearest the wanted height.
    int Best = 0;
    for (int I = 1; I < FFace->num_fixed_sizes; ++I) {
      if (std::abs(FFace->available_sizes[I].height - Wanted) <
          std::abs(FFace->available_sizes[Best].height - Wanted))
        Best = I;
    }
    FT_Select_Size(FFace, Best);
  }
  const FT_Size_Metrics& SM = FFace->size->metrics;
  FMetric.tmAscent = Round26(SM.ascender);
  // A cell height asked for is the cell height given.
  FMetric.tmDescent = FRequest.Height > 0 && FT_IS_SCALABLE(FFace) ? Wanted - FMetric.tmAscent
                                                                   : Round26(-SM.descender);
  FMetric.tmHeight = FMetric.tmAscent + FMetric.tmDescent;
  FMetric.tmInternalLeading = std::max(0, FMetric.tmHeight - static_cast<int32_t>(SM.y_ppem));
  FMetric.tmExternalLeading = std::max(0, Round26(SM.height) - FMetric.tmHeight);
  const char* Format = FT_Get_Font_Format(FFace);
  FMetric.tmPitchAndFamily = static_cast<uint8_t>(
      (FT_IS_SCALABLE(FFace) ? TMPF_VECTOR : 0) |
      (Format != nullptr && std::strcmp(Format, "TrueType") == 0 ? TMPF_TRUETYPE : 0));

  if (FT_IS_SCALABLE(FFace)) {
    FUnderlinePos = std::max(1, Round26(-FT_MulFix(FFace->underline_position, SM.y_scale)));
    FLineThickness = std::max(1, Round26(FT_MulFix(FFace->underline_thickness, SM.y_scale)));
  } else {
    FUnderlinePos = std::max(1, FMetric.tmDescent / 2);
  }
  const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
  FStrikeOutPos = OS2 != nullptr && FT_IS_SCALABLE(FFace)
                      ? Round26(FT_MulFix(OS2->yStrikeoutPosition, SM.y_scale))
                      : FMetric.tmAscent / 3;
}

FT_GlyphSlotRec_* TFontFace::Load(char32_t C, bool Render) {
  const FT_Int32 Flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
  if (FT_Load_Glyph(FFace, FT_Get_Char_Index(FFace, C), Flags) != 0 &&
      FT_Load_Glyph(FFace, 0, Flags) != 0)
    return nullptr;
  FT_GlyphSlot Slot = FFace->glyph;
  if (FEmbolden) FT_GlyphSlot_Embolden(Slot);
  if (FOblique) FT_GlyphSlot_Oblique(Slot);
  if (Render && Slot->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(Slot, FT_RENDER_MODE_NORMAL) != 0)
    return nullptr;
  return Slot;
}

int32_t TFontFace::TextWidth(StringView Text) {
  int32_t Width = 0;
  ForEachCodePoint(Text, [&](char32_t C) {
    if (const FT_GlyphSlot Slot = Load(C, false)) Width += Round26(Slot->advance.x);
  });
  return Width;
}

void TFontFace::Draw(const TSurface& S, int64_t X, int64_t Y, StringView Text, uint32_t Pixel,
                     bool Underline, bool StrikeOut) {
  const int64_t Baseline = Y + FMetric.tmAscent;
  int64_t PenX = X;
  ForEachCodePoint(Text, [&](char32_t C) {
    const FT_GlyphSlot Slot = Load(C, true);
    if (Slot == nullptr) return;
    const FT_Bitmap& Bm = Slot->bitmap;
    const int64_t Left = PenX + Slot->bitmap_left;
    const int64_t Top = Baseline - Slot->bitmap_top;
    const unsigned char* First =
        Bm.pitch >= 0 ? Bm.buffer : Bm.buffer - static_cast<std::ptrdiff_t>(Bm.rows - 1) * Bm.pitch;
    for (unsigned R = 0; R < Bm.rows; ++R) {
      const int64_t PY = Top + R;
      if (PY < 0 || PY >= S.Height) continue;
      const unsigned char* Src = First + static_cast<std::ptrdiff_t>(R) * Bm.pitch;
      uint32_t* Row = S.Row(static_cast<int32_t>(PY));
      for (unsigned Col = 0; Col < Bm.width; ++Col) {
        const int64_t PX = Left + Col;
        if (PX < 0 || PX >= S.Width) continue;
        uint32_t Alpha;
        if (Bm.pixel_mode == FT_PIXEL_MODE_MONO)
          Alpha = (Src[Col / 8] >> (7 - Col % 8)) & 1 ? 255 : 0;
        else if (Bm.pixel_mode == FT_PIXEL_MODE_GRAY)
          Alpha = Bm.num_grays > 1 ? Src[Col] * 255u / (Bm.num_grays - 1u) : Src[Col];
        else
          continue;
        Row[PX] = Blend(Row[PX], Pixel, Alpha);
      }
    }
    PenX += Round26(Slot->advance.x);
  });
  if (Underline)
    FillBox(S, X, Baseline + FUnderlinePos, PenX, Baseline + FUnderlinePos + FLineThickness, Pixel);
  if (StrikeOut)
    FillBox(S, X, Baseline - FStrikeOutPos, PenX, Baseline - FStrikeOutPos + FLineThickness, Pixel);
}

void ForgetFontMatches() {
  TFontSystem& System = FontSystem();
  std::lock_guard<std::mutex> Lock(System.Mutex);
  System.Matches.clear();
}

bool AddFontFile(const std::string& Path) {
  FcConfig* Config = FontConfig();
  return Config != nullptr &&
         FcConfigAppFontAddFile(Config, reinterpret_cast<const FcChar8*>(Path.c_str())) == FcTrue;
}

void RemoveAddedFontFiles() {
  if (FcConfig* Config = FontConfig()) FcConfigAppFontClear(Config);
}

std::vector<String> InstalledFamilies() {
  std::vector<String> Families;
  FcConfig* Config = FontConfig();
  if (Config == nullptr) return Families;
  FcPattern* Pattern = FcPatternCreate();
  FcObjectSet* Objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* Set = FcFontList(Config, Pattern, Objects);
  if (Set != nullptr) {
    for (int I = 0; I < Set->nfont; ++I) {
      FcChar8* Name = nullptr;
      for (int N = 0; FcPatternGetString(Set->fonts[I], FC_FAMILY, N, &Name) == FcResultMatch; ++N)
        Families.push_back(FromUtf8(reinterpret_cast<const char*>(Name)));
    }
    FcFontSetDestroy(Set);
  }
  FcObjectSetDestroy(Objects);
  FcPatternDestroy(Pattern);
  return Families;
}

}  // namespace qbl::detail
