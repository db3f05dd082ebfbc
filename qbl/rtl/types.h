// SPDX-License-Identifier: MIT
// Small platform types the modules name in their interfaces: color value, integer point, text
// alignment, pen style and font styles.
#ifndef QBL_RTL_TYPES_H
#define QBL_RTL_TYPES_H

#include "qbl/rtl/api.h"

#include <cstdint>
#include <initializer_list>

namespace qbl {

// A 32-bit color value: red in the low byte, then green and blue; a top byte of 0xFF marks a
// system color.
using TColor = uint32_t;

// A point with integer coordinates (pixels).
// Thread safety: one thread at a time.
struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;

  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

// Horizontal alignment of text.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// The style of a pen's line: solid, dashed, dotted, dash-dot, dash-dot-dot, none (nothing is
// drawn), and solid inside the frame of a closed shape.
enum TPenStyle : uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame
};

// One style of a font.
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles, held as a bitmask (bit n set = `TFontStyle` n present).
// Thread safety: one thread at a time.
class QBL_API TFontStyles {
 public:
  // The empty set.
  constexpr TFontStyles() = default;
  // The set of the listed styles.
  constexpr TFontStyles(std::initializer_list<TFontStyle> Styles) {
    for (TFontStyle S : Styles) Include(S);
  }
  // The set whose bitmask is Bits; bits above the last style are dropped.
  static constexpr TFontStyles FromBits(uint8_t Bits) {
    TFontStyles Result;
    Result.FBits = Bits & kAllBits;
    return Result;
  }

  constexpr uint8_t Bits() const { return FBits; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr bool Contains(TFontStyle S) const { return (FBits & Bit(S)) != 0; }
  constexpr void Include(TFontStyle S) { FBits = static_cast<uint8_t>(FBits | Bit(S)); }
  constexpr void Exclude(TFontStyle S) { FBits = static_cast<uint8_t>(FBits & ~Bit(S)); }

  // Union, intersection and difference.
  friend constexpr TFontStyles operator|(TFontStyles A, TFontStyles B) {
    return FromBits(static_cast<uint8_t>(A.FBits | B.FBits));
  }
  friend constexpr TFontStyles operator&(TFontStyles A, TFontStyles B) {
    return FromBits(static_cast<uint8_t>(A.FBits & B.FBits));
  }
  friend constexpr TFontStyles operator-(TFontStyles A, TFontStyles B) {
    return FromBits(static_cast<uint8_t>(A.FBits & ~B.FBits));
  }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

 private:
  static constexpr uint8_t kAllBits = (1u << (fsStrikeOut + 1)) - 1;
  static constexpr uint8_t Bit(TFontStyle S) { return static_cast<uint8_t>(1u << S); }
  uint8_t FBits = 0;
};

}  // namespace qbl

#endif  // QBL_RTL_TYPES_H
