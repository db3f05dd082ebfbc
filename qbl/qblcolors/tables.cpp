// The constant color tables: X11Colors, PredefinedColors and the anchor lists.
#include <cstddef>

#include "qbl/qblcolors/qblcolors.h"

namespace qbl {
namespace {

// The tables are written as #RRGGBB, the way colors are usually quoted, and stored as $BBGGRR.
template <std::size_t N>
constexpr std::array<TColor, N> FromRGB(const std::array<uint32_t, N>& RGB) {
  std::array<TColor, N> Stored{};
  for (std::size_t I = 0; I < N; ++I) {
    const uint32_t V = RGB[I];
    Stored[I] = ((V >> 16) & 0xFF) | (V & 0xFF00) | ((V & 0xFF) << 16);
  }
  return Stored;
}

}  // namespace

constinit const std::array<TColor, 145> X11Colors = FromRGB<145>({
    0xF0F8FF, 0xFAEBD7, 0x00FFFF, 0x7FFFD4, 0xF0FFFF, 0xF5F5DC, 0xFFE4C4, 0x000000, 0xFFEBCD,
    0x0000FF,  // 0-9
    0x8A2BE2, 0xA52A2A, 0xDEB887, 0x5F9EA0, 0x7FFF00, 0xD2691E, 0xFF7F50, 0x6495ED, 0xFFF8DC,
    0xDC143C,  // 10-19
    0x00FFFF, 0x00008B, 0x008B8B, 0xB8860B, 0xA9A9A9, 0x006400, 0xBDB76B, 0x8B008B, 0x556B2F,
    0xFF8C00,  // 20-29
    0x9932CC, 0x8B0000, 0xE9967A, 0x8FBC8F, 0x483D8B, 0x2F4F4F, 0x00CED1, 0x9400D3, 0xFF1493,
    0x00BFFF,  // 30-39
    0x696969, 0x1E90FF, 0xB22222, 0xFFFAF0, 0x228B22, 0xFF00FF, 0xDCDCDC, 0xF8F8FF, 0xFFD700,
    0xDAA520,  // 40-49
    0x808080, 0x008000, 0xADFF2F, 0xF0FFF0, 0xFF69B4, 0xCD5C5C, 0x4B0082, 0xFFFFF0, 0xF0E68C,
    0xE6E6FA,  // 50-59
    0xFFF0F5, 0x7CFC00, 0xFFFACD, 0xADD8E6, 0xF08080, 0xE0FFFF, 0xEEDD82, 0xD3D3D3, 0x90EE90,
    0xFFB6C1,  // 60-69
    0xFFA07A, 0x20B2AA, 0x87CEFA, 0x8470FF, 0x778899, 0xB0C4DE, 0xFFFFE0, 0x00FF00, 0x32CD32,
    0xFAF0E6,  // 70-79
    0xFF00FF, 0x800000, 0x66CDAA, 0x0000CD, 0xBA55D3, 0x9370DB, 0x3CB371, 0x7B68EE, 0x00FA9A,
    0x48D1CC,  // 80-89
    0xC71585, 0x191970, 0xF5FFFA, 0xFFE4E1, 0xFFE4B5, 0xFFDEAD, 0x000080, 0xFDF5E6, 0x808000,
    0x6B8E23,  // 90-99
    0xFFA500, 0xFF4500, 0xDA70D6, 0xEEE8AA, 0x98FB98, 0xAFEEEE, 0xDB7093, 0xFFEFD5, 0xFFDAB9,
    0xCD853F,  // 100-109
    0xFFC0CB, 0xDDA0DD, 0xB0E0E6, 0x800080, 0x663399, 0xFF0000, 0xBC8F8F, 0x4169E1, 0x8B4513,
    0xFA8072,  // 110-119
    0xF4A460, 0x2E8B57, 0xFFF5EE, 0xA0522D, 0xC0C0C0, 0xA6CAF0, 0x6A5ACD, 0x708090, 0xFFFAFA,
    0x00FF7F,  // 120-129
    0x4682B4, 0xD2B48C, 0xD8BFD8, 0xFF6347, 0x40E0D0, 0xEE82EE, 0x808080, 0x008000, 0x800000,
    0x800080,  // 130-139
    0xF5DEB3, 0xFFFFFF, 0xF5F5F5, 0xFFFF00, 0x9ACD32,  // 140-144
});

constinit const std::array<TColor, 47> PredefinedColors = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed,
    clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream,
    clMedGray,
    // System colors and the special values, alphabetically by name.
    clActiveBorder, clActiveCaption, clAppWorkSpace, clBackground, clBtnFace, clBtnHighlight,
    clBtnShadow, clBtnText, clCaptionText, clDefault, clGrayText, clHighlight, clHighlightText,
    clInactiveBorder, clInactiveCaption, clInactiveCaptionText, clInfoBk, clInfoText, clMenu,
    clMenuText, clNone, clScrollBar, cl3DDkShadow, cl3DLight, clWindow, clWindowFrame,
    clWindowText};

constinit const std::array<TColor, 11> ColorArray_Geo1 =
    FromRGB<11>({0xBDD2DE, 0x639F63, 0x88BA89, 0xADCFA7, 0xD2E5C5, 0xF5F1CB, 0xEACE96, 0xD8AE6C,
                 0xBD8635, 0x946542, 0xFCFAF0});
constinit const std::array<TColor, 11> ColorArray_Geo2 =
    FromRGB<11>({0x7FAEDF, 0x8CB6DE, 0x9BBEE3, 0xADC9E2, 0xBBCCDC, 0xACBB90, 0xC6C999, 0xDAD7A4,
                 0xDAC8A1, 0xC5B69A, 0xC8AC96});
constinit const std::array<TColor, 11> ColorArray_Geo3 =
    FromRGB<11>({0x2B8AFF, 0x439CFF, 0x61AFFF, 0x89CAFF, 0xA8D1F9, 0x85A84A, 0xC2CA5D, 0xF4ED74,
                 0xF4C76D, 0xC09C5F, 0xC78556});
constinit const std::array<TColor, 11> ColorArray_Rainbow =
    FromRGB<11>({0x200040, 0x600080, 0x0012EF, 0x006EF5, 0x00F4FF, 0x18FF00, 0xFFF600, 0xFFC100,
                 0xFF1300, 0x8D0000, 0x400000});
constinit const std::array<TColor, 7> ColorArray_Circle =
    FromRGB<7>({0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFF0000});
constinit const std::array<TColor, 7> ColorArray_MorgenStemning =
    FromRGB<7>({0x000000, 0x0E2F4E, 0x802874, 0xC21B71, 0xEF614C, 0xFFFB2A, 0xFFFFFF});
constinit const std::array<TColor, 16> ColorArray_Contrast =
    FromRGB<16>({0x000000, 0x0000FF, 0x008000, 0xFF0000, 0xFF8000, 0x808080, 0x804040, 0xFF00FF,
                 0x000080, 0x00FF00, 0x18CDC5, 0x008080, 0x8000FF, 0xEEE141, 0x800080, 0xFF0080});

}  // namespace qbl
