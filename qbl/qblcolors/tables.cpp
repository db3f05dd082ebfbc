// SPDX-License-Identifier: MIT
// The constant color tables: X11Colors, PredefinedColors and the anchor lists.
#include <cstddef>
#include <string_view>

#include "qbl/qblcolors/qblcolors.h"

namespace qbl {
namespace {

// Only digits and upper-case letters are accepted; any other character, lower-case hex included,
// reaches the throw, and inside a constant evaluation that throw stops compilation.
constexpr uint32_t HexDigit(char C) {
  if (C >= '0' && C <= '9') return static_cast<uint32_t>(C - '0');
  if (C >= 'A' && C <= 'F') return static_cast<uint32_t>(C - 'A' + 10);
  throw "not a hexadecimal digit";
}

// The tables are written as blank-separated #RRGGBB words, the way colors are usually quoted,
// and stored as $BBGGRR. A miscounted or mistyped table fails to compile.
template <std::size_t N>
constexpr std::array<TColor, N> FromRGBText(std::string_view Text) {
  std::array<TColor, N> Stored{};
  std::size_t Count = 0;
  for (std::size_t I = 0; I + 6 <= Text.size(); I += 7) {
    uint32_t V = 0;
    for (std::size_t J = I; J < I + 6; ++J) V = V * 16 + HexDigit(Text[J]);
    // Throwing here rejects a table with more words than N, or two words not separated by exactly
    // one blank.
    if (Count == N || (I + 6 < Text.size() && Text[I + 6] != ' ')) throw "malformed table";
    // This swaps the outer bytes of RRGGBB and keeps green in place. For example, "123456" gives V
    // = 0x123456, which is stored as 0x12 | 0x3400 | 0x560000 = 0x563412.
    Stored[Count++] = ((V >> 16) & 0xFF) | (V & 0xFF00) | ((V & 0xFF) << 16);
  }
  // This rejects a table with fewer words than N, so the template argument and the text must agree
  // exactly.
  if (Count != N) throw "too few colors";
  return Stored;
}

}  // namespace

// constinit forces FromRGBText to run at compile time, so a malformed table is a build error
// rather than a startup failure. The trailing comments give the index range of each line of ten
// words.
constinit const std::array<TColor, 145> X11Colors = FromRGBText<145>(
    "F0F8FF FAEBD7 00FFFF 7FFFD4 F0FFFF F5F5DC FFE4C4 000000 FFEBCD 0000FF "  // 0-9
    "8A2BE2 A52A2A DEB887 5F9EA0 7FFF00 D2691E FF7F50 6495ED FFF8DC DC143C "  // 10-19
    "00FFFF 00008B 008B8B B8860B A9A9A9 006400 BDB76B 8B008B 556B2F FF8C00 "  // 20-29
    "9932CC 8B0000 E9967A 8FBC8F 483D8B 2F4F4F 00CED1 9400D3 FF1493 00BFFF "  // 30-39
    "696969 1E90FF B22222 FFFAF0 228B22 FF00FF DCDCDC F8F8FF FFD700 DAA520 "  // 40-49
    "808080 008000 ADFF2F F0FFF0 FF69B4 CD5C5C 4B0082 FFFFF0 F0E68C E6E6FA "  // 50-59
    "FFF0F5 7CFC00 FFFACD ADD8E6 F08080 E0FFFF EEDD82 D3D3D3 90EE90 FFB6C1 "  // 60-69
    "FFA07A 20B2AA 87CEFA 8470FF 778899 B0C4DE FFFFE0 00FF00 32CD32 FAF0E6 "  // 70-79
    "FF00FF 800000 66CDAA 0000CD BA55D3 9370DB 3CB371 7B68EE 00FA9A 48D1CC "  // 80-89
    "C71585 191970 F5FFFA FFE4E1 FFE4B5 FFDEAD 000080 FDF5E6 808000 6B8E23 "  // 90-99
    "FFA500 FF4500 DA70D6 EEE8AA 98FB98 AFEEEE DB7093 FFEFD5 FFDAB9 CD853F "  // 100-109
    "FFC0CB DDA0DD B0E0E6 800080 663399 FF0000 BC8F8F 4169E1 8B4513 FA8072 "  // 110-119
    "F4A460 2E8B57 FFF5EE A0522D C0C0C0 A6CAF0 6A5ACD 708090 FFFAFA 00FF7F "  // 120-129
    "4682B4 D2B48C D8BFD8 FF6347 40E0D0 EE82EE 808080 008000 800000 800080 "  // 130-139
    "F5DEB3 FFFFFF F5F5F5 FFFF00 9ACD32");                                    // 140-144

// This table is an aggregate list rather than text. A list longer than 47 fails to compile, but a
// shorter one would fill the missing places with 0 silently.
constinit const std::array<TColor, 47> PredefinedColors = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime,
    clYellow, clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray,
    // System colors and the special values, alphabetically by name.
    clActiveBorder, clActiveCaption, clAppWorkSpace, clBackground, clBtnFace, clBtnHighlight,
    clBtnShadow, clBtnText, clCaptionText, clDefault, clGrayText, clHighlight, clHighlightText,
    clInactiveBorder, clInactiveCaption, clInactiveCaptionText, clInfoBk, clInfoText, clMenu,
    clMenuText, clNone, clScrollBar, cl3DDkShadow, cl3DLight, clWindow, clWindowFrame,
    clWindowText};

// Each anchor list is parsed like X11Colors and is checked at compile time against its declared
// count.
constinit const std::array<TColor, 11> ColorArray_Geo1 =
    FromRGBText<11>("BDD2DE 639F63 88BA89 ADCFA7 D2E5C5 F5F1CB EACE96 D8AE6C BD8635 946542 FCFAF0");
constinit const std::array<TColor, 11> ColorArray_Geo2 =
    FromRGBText<11>("7FAEDF 8CB6DE 9BBEE3 ADC9E2 BBCCDC ACBB90 C6C999 DAD7A4 DAC8A1 C5B69A C8AC96");
constinit const std::array<TColor, 11> ColorArray_Geo3 =
    FromRGBText<11>("2B8AFF 439CFF 61AFFF 89CAFF A8D1F9 85A84A C2CA5D F4ED74 F4C76D C09C5F C78556");
constinit const std::array<TColor, 11> ColorArray_Rainbow =
    FromRGBText<11>("200040 600080 0012EF 006EF5 00F4FF 18FF00 FFF600 FFC100 FF1300 8D0000 400000");
// The first and last words of this list are equal, so index 0 and index 6 hold the same color.
constinit const std::array<TColor, 7> ColorArray_Circle =
    FromRGBText<7>("FF0000 FFFF00 00FF00 00FFFF 0000FF FF00FF FF0000");
constinit const std::array<TColor, 7> ColorArray_MorgenStemning =
    FromRGBText<7>("000000 0E2F4E 802874 C21B71 EF614C FFFB2A FFFFFF");
constinit const std::array<TColor, 16> ColorArray_Contrast = FromRGBText<16>(
    "000000 0000FF 008000 FF0000 FF8000 808080 804040 FF00FF "
    "000080 00FF00 18CDC5 008080 8000FF EEE141 800080 FF0080");

}  // namespace qbl
