// SPDX-License-Identifier: MIT
// Colors: conversions, color tables and color arrays (module qblcolors).
//
// A color is a 32-bit `TColor`. For a plain RGB color the low byte is red, the next green, the
// third blue and the top byte 0 (value = R + 256 * G + 65536 * B), so a value is written $BBGGRR
// while an RGB triple is written #RRGGBB. A top byte of $FF marks a system color whose low byte
// is a system color index; `clNone` and `clDefault` are two further special values. Unless a
// function says otherwise it looks only at the three low bytes and returns a color with top
// byte 0.
//
// The module has three parts:
//   - stateless color functions: blending, inversion, hexadecimal text, the HSI, CMY, CMYK and
//     gray models, a distance, random colors and the color of light of one wavelength; none of
//     them raises;
//   - constant tables: `X11Colors`, `PredefinedColors` and the anchor lists `ColorArray_...`;
//   - `TColorArray`, a palette component with a small text file format.
//
// Two rounding rules recur below. "Truncate" cuts the fraction towards zero. "Round" gives the
// nearest integer with an exact half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
// Arithmetic is done in extended precision.
//
// Example:
//   TColor Mid = qbl::InterpolateColor(qbl::clBlack, qbl::clWhite, 0.5);  // $7F7F7F
//   qbl::TColorArray Palette;                                  // 1000 rainbow colors
//   Palette.Resize(16);
//   Palette.FillByInterpolation(0, qbl::ColorArray_Geo1);
//   Palette.StoreOnFile(1, Palette.Size(), u"geo.pal");
//
// Thread safety: safe from several threads for the functions; color arrays one thread at a time.
#ifndef QBL_QBLCOLORS_QBLCOLORS_H
#define QBL_QBLCOLORS_QBLCOLORS_H

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "qbl/qblbase/exceptions.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/stream.h"
#include "qbl/rtl/textfile.h"
#include "qbl/rtl/types.h"

namespace qbl {

// Failures of the qblcolors module: only running out of memory in TColorArray.
// Thread safety: one thread at a time.
class QBL_API EQBLColArrayError : public EQBLError {
 public:
  using EQBLError::EQBLError;
};

// ----------------------------------------------------------------------------------------------
// The color value and the named colors
// ----------------------------------------------------------------------------------------------

// `TColor` (qbl/rtl/types.h) is the 32-bit color value, red in the low byte ($BBGGRR).

// Plain colors.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;

// System colors: top byte $FF, low byte the system color index.
inline constexpr TColor clScrollBar = 0xFF000000;
inline constexpr TColor clBackground = 0xFF000001;
inline constexpr TColor clActiveCaption = 0xFF000002;
inline constexpr TColor clInactiveCaption = 0xFF000003;
inline constexpr TColor clMenu = 0xFF000004;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowFrame = 0xFF000006;
inline constexpr TColor clMenuText = 0xFF000007;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clCaptionText = 0xFF000009;
inline constexpr TColor clActiveBorder = 0xFF00000A;
inline constexpr TColor clInactiveBorder = 0xFF00000B;
inline constexpr TColor clAppWorkSpace = 0xFF00000C;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clGrayText = 0xFF000011;
inline constexpr TColor clBtnText = 0xFF000012;
inline constexpr TColor clInactiveCaptionText = 0xFF000013;
inline constexpr TColor clBtnHighlight = 0xFF000014;
inline constexpr TColor cl3DDkShadow = 0xFF000015;
inline constexpr TColor cl3DLight = 0xFF000016;
inline constexpr TColor clInfoText = 0xFF000017;
inline constexpr TColor clInfoBk = 0xFF000018;

// The two special values: no color at all, and the default color of whoever draws.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// ----------------------------------------------------------------------------------------------
// Color tables
// ----------------------------------------------------------------------------------------------

// The 145 colors of the X11 color list, index 0 to 144, stored as $BBGGRR. Only the values and
// their order are fixed; the library gives the indices no names. Index 7 is black, 141 white.
QBL_API extern const std::array<TColor, 145> X11Colors;

// The 47 predefined color constants: indices 0 to 19 the plain colors clBlack .. clMedGray in
// the order declared above; 20 to 46 the system colors, clDefault and clNone in alphabetical
// order of their names (clActiveBorder, clActiveCaption, ..., clDefault at 29, clNone at 40,
// clScrollBar, cl3DDkShadow, cl3DLight, clWindow, clWindowFrame, clWindowText).
QBL_API extern const std::array<TColor, 47> PredefinedColors;

// ----------------------------------------------------------------------------------------------
// Blending, inversion and text form
// ----------------------------------------------------------------------------------------------

// Linear blend from Color1 (Ratio 0) to Color2 (Ratio 1). Ratio is clamped to 0..1 (NaN counts
// as 0); each channel is Truncate((c2 - c1) * Ratio + c1). Top bytes are ignored and the result
// has top byte 0. Black to white at 0.5 is $7F7F7F, and so is white to black.
QBL_API TColor InterpolateColor(TColor Color1, TColor Color2, double Ratio);

// Blend along Color1 -> Color2 -> Color3: Ratio (clamped to 0..1) up to 0.5 blends the first
// two with 2 * Ratio, above 0.5 the last two with (Ratio - 0.5) * 2. Ratio 0.5 gives Color2's
// RGB part.
QBL_API TColor Interpolate3Colors(TColor Color1, TColor Color2, TColor Color3, double Ratio);

// InterpolateColor(Color1, Color2, 0.5).
QBL_API TColor MeanColor(TColor Color1, TColor Color2);

// Swaps the red and blue bytes; top byte 0. ReverseRGBColor($0000FF) is $FF0000.
QBL_API TColor ReverseRGBColor(TColor Color);

// Each channel becomes 255 minus itself; top byte 0. InvertColor($FF00000F) is $FFFFF0.
QBL_API TColor InvertColor(TColor Color);

// The full 32-bit value as eight upper-case hexadecimal digits without prefix: $00FF8000 gives
// "00FF8000", clBtnFace gives "FF00000F".
QBL_API String ColorToHexStr(TColor Color);

// Reads a hexadecimal color: blanks around the text are ignored, a leading "$" is skipped, and
// the digits up to the first non-hexadecimal character make the value, all 32 bits kept
// ("$FF00000F" keeps the top byte). The empty text and text without leading digits give 0.
QBL_API TColor HexStrToColor(const String& HexStr);

// ----------------------------------------------------------------------------------------------
// Color models
// ----------------------------------------------------------------------------------------------

// HSI (a hue-saturation-value model, Hue in degrees, Sat and Intens 0..1) to RGB channels
// 0..255. Sat and Intens are clamped to 0..1; a Hue outside 0 <= Hue < 360 counts as 0; NaN
// counts as 0 everywhere. With Sat 0 all channels are Round(255 * Intens), so (x, 0, 0.5) gives
// 128 (127.5 rounds to the even neighbour).
QBL_API void HSItoRGB(double Hue, double Sat, double Intens, int32_t& R, int32_t& G, int32_t& B);

// RGB channels to HSI; the inputs are not clamped. Intens is max / 255 and Sat is
// (max - min) / max. Hue is in degrees 0 <= Hue < 360; black gives Hue 0 and Sat 0, every other
// gray Hue -1 (no hue) and Sat 0.
QBL_API void RGBtoHSI(int32_t R, int32_t G, int32_t B, double& Hue, double& Sat, double& Intens);

// CMY (0..1, clamped; NaN counts as 0) to RGB bytes: R = Round((1 - C) * 255) and so on.
QBL_API void CMYtoRGB(double C, double M, double Y, uint8_t& R, uint8_t& G, uint8_t& B);

// RGB bytes to CMY: C = 1 - R / 255 and so on.
QBL_API void RGBtoCMY(uint8_t R, uint8_t G, uint8_t B, double& C, double& M, double& Y);

// Adds the black part K back into C, M and Y, then clamps each to 0..1.
QBL_API void CMYKtoCMY(double& C, double& M, double& Y, double K);

// Clamps C, M and Y to 0..1, moves their common part (the smallest) into K and subtracts it
// from each: (0.5, 0.7, 1.2) gives C 0, M 0.2, Y 0.5, K 0.5.
QBL_API void CMYtoCMYK(double& C, double& M, double& Y, double& K);

// The gray level Round(0.3 * R + 0.59 * G + 0.11 * B); the inputs are not clamped, so only
// channels within 0..255 give a level within 0..255.
QBL_API int32_t RGBtoGray(int32_t R, int32_t G, int32_t B);

// The gray color whose three channels are RGBtoGray(R, G, B) (its low byte, for a level outside
// 0..255).
QBL_API TColor RGBtoGrayColor(int32_t R, int32_t G, int32_t B);

// RGBtoGray of the color's channels.
QBL_API int32_t ColorToGray(TColor Color);

// RGBtoGrayColor of the color's channels.
QBL_API TColor ColorToGrayColor(TColor Color);

// The Euclidean distance of the two colors' RGB parts divided by that of black and white:
// sqrt((dr^2 + dg^2 + db^2) / 195075), 0 for equal colors, 1 for black against white.
QBL_API double RGBColorDistance(TColor Color1, TColor Color2);

// ----------------------------------------------------------------------------------------------
// Random colors and colors of light
// ----------------------------------------------------------------------------------------------

// A random color from the process-wide generator (qbl::Random): three draws of range 256 for
// blue, then green, then red. Setting RandSeed first reproduces the same colors.
// Thread safety: not synchronised (the process's random generator), as the overload below.
QBL_API TColor RandomColor();

// A random color with each channel within its bounds (both included). Draws blue first
// (Random(BHigh - BLow + 1) + BLow), then green, then red, each sum taken modulo 256. A high
// bound below its low bound is not guarded against: that channel then draws from a range of 0
// or less, which gives 0, so it takes its low bound.
QBL_API TColor RandomColor(uint8_t RLow, uint8_t RHigh, uint8_t GLow, uint8_t GHigh, uint8_t BLow,
                           uint8_t BHigh);

// The approximate color of monochromatic light of WaveLength nanometres; black outside
// 380 <= WaveLength < 780. The channel weights follow the spectrum from violet to red and fade
// towards both ends (intensity 0.3 at 380 and near 780). Each channel is
// Round(255 * (weight * intensity) ^ Gamma), limited to 0..255 (a negative Gamma would
// otherwise overflow a channel). 440 with Gamma 1 is pure blue, 700 pure red, 750 the dim red
// $00008F.
QBL_API TColor WavelengthToColor(int32_t WaveLength, double Gamma);

// ----------------------------------------------------------------------------------------------
// Anchor lists
// ----------------------------------------------------------------------------------------------

// Anchor colors to fill a TColorArray from with FillByInterpolation.
QBL_API extern const std::array<TColor, 11> ColorArray_Geo1;  // bathymetry blue to terrain and snow
QBL_API extern const std::array<TColor, 11> ColorArray_Geo2;  // soft blues to muted earth tones
QBL_API extern const std::array<TColor, 11>
    ColorArray_Geo3;  // strong blues to green, yellow, brown
QBL_API extern const std::array<TColor, 11> ColorArray_Rainbow;  // dark violet through the spectrum
QBL_API extern const std::array<TColor, 7> ColorArray_Circle;    // the hue circle, red back to red
QBL_API extern const std::array<TColor, 7>
    ColorArray_MorgenStemning;                                    // black through dawn to white
QBL_API extern const std::array<TColor, 16> ColorArray_Contrast;  // 16 clearly distinct colors

// ----------------------------------------------------------------------------------------------
// TColorArray
// ----------------------------------------------------------------------------------------------

// A palette: a numbered list of colors, element 1 to Size(). It is filled by interpolation
// between anchor colors, edited element by element, searched for the element nearest to a
// color, copied, mirrored, inverted, and stored in and read from a text file (also written to
// a stream).
//
// Every change fires OnChange (once per call unless stated otherwise). Out of memory raises
// EQBLColArrayError; file problems never raise, they show in the Boolean results.
//
// The text file: line 1 holds the first and the last element number of the stored range,
// decimal, separated by one blank ("1 1000" for a whole palette of 1000 colors); then one line
// per element with its full 32-bit value as eight upper-case hexadecimal digits (silver is
// "00C0C0C0"). Lines end in CR LF. The reader also takes a "$" at the start of a color line,
// leading blanks, lower-case digits and any text after the digits.
// Thread safety: one thread at a time.
class QBL_API TColorArray : public TComponent {
 public:
  // A palette of 1000 colors filled from ColorArray_Rainbow. Raises EQBLColArrayError
  // "Component \"\": not enough memory on heap" when the colors cannot be allocated.
  explicit TColorArray(TComponent* AOwner = nullptr);
  ~TColorArray() override;

  // From a TColorArray: copies the size and every color; the OnChange handler is not copied and
  // does not fire. Other sources: the base behaviour (EConvertError unless the source can
  // assign itself).
  void Assign(const TPersistent& Source) override;
  // Into a TColorArray of this object's class (or a plain TColorArray): Dest.Assign(*this).
  // Anything else: the base behaviour (EConvertError).
  void AssignTo(TPersistent& Dest) const override;

  // True when both have the same size and every color is equal as a full 32-bit value.
  bool IsEqual(const TColorArray& OtherColorArray) const;

  // The number of colors, at least 1.
  int32_t Size() const noexcept { return FNColors; }
  // Resize(Value) when Value is above 0 and differs from Size(); otherwise nothing.
  void SetSize(int32_t Value);
  // Sets the number of colors to NewSize: new elements are black, shrinking drops the tail, and
  // OnChange fires. Returns true, also for the current size (then nothing fires); false for a
  // NewSize below 1 (nothing changes). Raises EQBLColArrayError
  // "Component \"<Name>\": not enough memory" when the colors cannot be allocated; the array
  // then keeps its size and colors.
  bool Resize(int32_t NewSize);

  // Element ix; an ix below 1 gives element 1, above Size() element Size().
  TColor GetColorElem(int32_t ix) const noexcept;
  // Stores element ix and fires OnChange when 1 <= ix <= Size(); otherwise does nothing.
  void SetColorElem(int32_t ix, TColor Value);

  // Sets every element to Color (all 32 bits), then fires OnChange.
  void Fill(TColor Color);

  // Fills the whole palette from the H + 1 anchor colors, then fires OnChange once. With
  // N = Size(), element i gets the anchor index idx = Truncate((i - 1) * H / N) and becomes
  // InterpolateColor(Colors[idx], Colors[idx + 1], i * H / N - idx), top bytes dropped. So with
  // at least as many elements as anchor intervals the last element equals the last anchor and
  // the first lies one step beyond the first anchor. With DiscreteLevels > 0, i is first
  // quantised to Round(Round(i / N * DiscreteLevels) * (N / DiscreteLevels)), which gives
  // DiscreteLevels steps of equal color; an element quantised to position 0 gets the first
  // anchor. A single anchor fills every element with it; an empty list changes nothing and
  // fires nothing.
  // Example: Size 4, anchors black and white, 2 levels: black, $7F7F7F, white, white.
  void FillByInterpolation(int32_t DiscreteLevels, std::span<const TColor> Colors);
  void FillByInterpolation(int32_t DiscreteLevels, std::initializer_list<TColor> Colors);

  // The number of the element nearest to cl by RGBColorDistance, with that distance in
  // distance. Ties keep the lower number. When no element comes closer than 1 (only black
  // against white and the reverse are that far) the result is 1 with distance 1.
  int32_t ColorToIndex(TColor cl, double& distance) const;

  // Copies source elements SourceElemLo .. SourceElemHi (each clamped to the source's 1 ..
  // Size(), swapped when in the wrong order) to this array from element DestElem on; elements
  // whose destination lies outside 1 .. Size() are skipped. Copying a range of an array onto
  // itself works as if the range were copied out first. Fires OnChange, also when nothing was
  // copied; a null source does nothing at all.
  void CopyFrom(const TColorArray* ColArraySource, int32_t SourceElemLo, int32_t SourceElemHi,
                int32_t DestElem);

  // Reverses the order of the elements (element i swaps with Size() + 1 - i), then fires
  // OnChange.
  void MirrorColors();
  // Replaces every element by InvertColor of it (top byte dropped), then fires OnChange.
  void InvertColors();

  // Fires OnChange with this array as sender when a handler is assigned.
  void Changed();

  // The change event; empty when unassigned.
  const TNotifyEvent& OnChange() const noexcept { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  // Reads one stored range from the current position of a file open for reading: the header
  // line "first last", then the size last when AdjustSize (a last below 1 keeps the size), then,
  // when Size() >= last, one color line per element first .. last (numbers outside 1 .. Size()
  // are ignored; past the end of the file a line reads as black). Returns true when the range
  // was read; false when the header is not two integers, the range does not fit, the file cannot
  // be read or memory runs out. Never raises.
  // All or nothing: the colors are read aside and replace the palette only when complete, so
  // after false the palette has its former size and colors (the file position is wherever
  // reading stopped). After true, OnChange fires for a size change, once for every element
  // stored and once at the end; a handler that raises ends these notifications.
  bool ReadFromOpenTextFile(TextFile& f, bool AdjustSize);
  // Opens FileName, ReadFromOpenTextFile, closes it. False when the file cannot be opened or
  // the range is not read; the palette is then unchanged. Never raises.
  bool LoadFromFile(const String& FileName, bool AdjustSize);

  // Writes elements FirstElem .. LastElem (swapped when in the wrong order, then clamped to
  // 1 .. Size()) to a file open for writing: the header line and one color line each. A first
  // bound above Size() writes only the header ("5 3" for a 3-element array asked for 5 .. 8).
  // Returns true; an input/output error or a lack of memory ends the writing early and returns
  // false without raising.
  bool WriteToOpenTextFile(TextFile& f, int32_t FirstElem, int32_t LastElem);
  // Creates or replaces FileName and writes the range into it. The file is written beside its
  // target, flushed to the disk and renamed over it when complete, so FileName holds either the
  // whole new palette or what it held before (a file that did not exist stays absent). False
  // when the file cannot be created or written, when FileName is read-only, or when memory runs
  // out; never raises.
  bool StoreOnFile(int32_t FirstElem, int32_t LastElem, const String& FileName);
  // Writes elements FirstElem .. LastElem (swapped and clamped as above) to Stream from its
  // current position, byte for byte as WriteToOpenTextFile writes them to a file: the header
  // line and one color line each, every line ending in CR LF. Returns true; a write the stream
  // does not take in full ends the writing early (part of the range may be written by then)
  // and returns false without raising.
  bool WriteToStream(TStream& Stream, int32_t FirstElem, int32_t LastElem) const;

 private:
  int32_t FNColors = 0;
  std::vector<TColor> FColArray;
  TNotifyEvent FOnChange;
};

}  // namespace qbl

#endif  // QBL_QBLCOLORS_QBLCOLORS_H
