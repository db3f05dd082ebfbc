// SPDX-License-Identifier: MIT
// The enumerations, records, arrays and buffers that the suite's interfaces are written in.
#ifndef QBL_QBLBASE_TYPES_H
#define QBL_QBLBASE_TYPES_H

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/types.h"
#include "qbl/rtl/variant.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Enumerations
// ----------------------------------------------------------------------------------------------
// Each is stored in one byte; values count from 0 in the order given. The platform's text
// alignment (`TAlignment`) and font styles (`TFontStyle`, `TFontStyles`) come from rtl/types.h.

// How a background image fills its area.
enum TBkgFill : uint8_t { bfSimple, bfStretch, bfTile };
// The bounding box drawn around a chart.
enum TBoundingBox : uint8_t { bbNone, bbFrame, bbFaces };
// Black/white/gray or system colors.
enum TColorScheme : uint8_t { csBWG, csSystem };
// The decimal separator: the system's, the point, the comma, or both. The ordinals 1, 2 and 3
// are the separator codes of the number scanner.
enum TDecPSep : uint8_t { dsSystem, dsDot, dsComma, dsBoth };
// What the labels of a scale show.
enum TFigType : uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
// Which side of a chart a scale sits on: X bottom, X top, Y left, Y right.
enum TScaleType : uint8_t { sctXB, sctXT, sctYL, sctYR };
// Vertical alignment of text.
enum TVerticalAlignment : uint8_t { vaTop, vaCenter, vaBottom };
// How a year is written: not at all, two digits, four digits.
enum TYearLength : uint8_t { ylNone, ylYY, ylYYYY };
// The order of day, month and year in a date.
enum TDateOrder : uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
// Which ticks of a time axis also show the date.
enum TDateForTime : uint8_t { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };
// The style of a shadow.
enum TShadowStyle : uint8_t { ssFlying, ssBox };
// The style of a frame drawn by DrawFrame.
enum TFrameStyle : uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
// How a time of day is written.
enum TTimeFormat : uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
// A direction on the screen.
enum TDirection : uint8_t { dirUpward, dirDownward, dirLeftward, dirRightward };
// Vertical or horizontal.
enum TOrientation : uint8_t { orVert, orHoriz };
// An axis of a chart.
enum TAxis : uint8_t { atXAxis, atYAxis, atZAxis };
// A dimension of a chart or data set.
enum TDims : uint8_t { dimX, dimY, dimL, dimT };
// The shape of a crosshair.
enum TCrossHMode : uint8_t { chOff, chHoriz, chVert, chBoth, chCrossBox, chBox };
// Which coordinates of a text label follow the chart when it is scrolled or zoomed.
enum TTxtLblAttachMode : uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
// How a text label is drawn ("tlsimple" is lower case on purpose: stored files use it).
enum TTxtLblMode : uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
// How an angle is written: degrees, degrees and minutes, degrees, minutes and seconds, number.
enum TDegreeFormat : uint8_t { dfDeg, dfDegMin, dfDegMinSec, dfNumeric };
// A language of the locale tables below.
enum TLanguage : uint8_t { lgUnknown, lgEnglish, lgGerman, lgFrench, lgSpanish };
// The kind of a value: the numeric kinds, Boolean and string.
enum TVarKind : uint8_t { rnum, dnum, snum, inum, lnum, Bool, strg };
// The state of drawing a box with the mouse.
enum TMouseBoxState : uint8_t { msNormal, msFirstCorner, msRectDraw, msFinished };
// What dragging the mouse does in a chart.
enum TMouseActMode : uint8_t {
  maNone,
  maPan,
  maPanHoriz,
  maPanVert,
  maPanGrid,
  maRubberBand,
  maZoom,
  maZoomWind,
  maZoomWindPos,
  maZoomDrag,
  maDragCrossH,
  maDragLabel,
  maRotate,
  maRotAndZoom,
  maRotXOnly,
  maRotZOnly,
  maSelectRect,
  maDrawMTrace,
  maZoomPanColors
};
// Whether a zoom window is being drawn.
enum TZoomState : uint8_t { zsNormal, zsDrawWin };

// ----------------------------------------------------------------------------------------------
// Records
// ----------------------------------------------------------------------------------------------
// A point with floating-point coordinates.
// Thread safety: one thread at a time.
struct TPointDouble {
  double X = 0;
  double Y = 0;

  friend constexpr bool operator==(const TPointDouble&, const TPointDouble&) = default;
};

// A point with a flag word and a color.
// Thread safety: one thread at a time.
struct TColoredPoint {
  double X = 0;
  double Y = 0;
  uint16_t Flag = 0;
  TColor Color = 0;

  friend constexpr bool operator==(const TColoredPoint&, const TColoredPoint&) = default;
};

// A rectangle with floating-point edges, seen either as its four edges (`Left()`, `Top()`,
// `Right()`, `Bottom()`) or as its two corners (`TopLeft()` over Left/Top, `BottomRight()` over
// Right/Bottom). Both views are references into the same storage, so writing through one is
// seen through the other: `R.TopLeft() = P` sets `R.Left()` and `R.Top()`. The layout is four
// doubles in the order Left, Top, Right, Bottom.
// Thread safety: one thread at a time.
class QBL_API TRectDouble {
 public:
  constexpr TRectDouble() = default;
  constexpr TRectDouble(double Left, double Top, double Right, double Bottom)
      : FTopLeft{Left, Top}, FBottomRight{Right, Bottom} {}
  constexpr TRectDouble(const TPointDouble& TopLeft, const TPointDouble& BottomRight)
      : FTopLeft(TopLeft), FBottomRight(BottomRight) {}

  constexpr double& Left() { return FTopLeft.X; }
  constexpr double& Top() { return FTopLeft.Y; }
  constexpr double& Right() { return FBottomRight.X; }
  constexpr double& Bottom() { return FBottomRight.Y; }
  constexpr TPointDouble& TopLeft() { return FTopLeft; }
  constexpr TPointDouble& BottomRight() { return FBottomRight; }
  constexpr double Left() const { return FTopLeft.X; }
  constexpr double Top() const { return FTopLeft.Y; }
  constexpr double Right() const { return FBottomRight.X; }
  constexpr double Bottom() const { return FBottomRight.Y; }
  constexpr const TPointDouble& TopLeft() const { return FTopLeft; }
  constexpr const TPointDouble& BottomRight() const { return FBottomRight; }

  friend constexpr bool operator==(const TRectDouble&, const TRectDouble&) = default;

 private:
  TPointDouble FTopLeft;
  TPointDouble FBottomRight;
};

static_assert(sizeof(TRectDouble) == 4 * sizeof(double) && std::is_standard_layout_v<TRectDouble> &&
                  std::is_trivially_copyable_v<TRectDouble>,
              "TRectDouble must be four packed doubles: Left, Top, Right, Bottom");

// Four integer points (a quadrilateral), indexed 0..3.
using TQuad = std::array<TPoint, 4>;

// ----------------------------------------------------------------------------------------------
// Dynamic arrays and buffers
// ----------------------------------------------------------------------------------------------
// A Boolean stored in one byte, so that arrays of flags have one addressable byte per element
// (std::vector<bool> packs bits). Converts to and from bool.
// Thread safety: one thread at a time.
struct TByteBool {
  bool Value = false;
  constexpr TByteBool() = default;
  constexpr TByteBool(bool V) : Value(V) {}
  constexpr operator bool() const { return Value; }
};

// Growable arrays, indexed from 0. The 2D and 3D forms are arrays of arrays whose rows have
// independent lengths.
using TPDblArray = std::vector<TPointDouble>;
using TDoubleArray = std::vector<double>;
using TSingleArray = std::vector<float>;
using TDouble2DArray = std::vector<std::vector<double>>;
using TDouble3DArray = std::vector<std::vector<std::vector<double>>>;
using TIntArray = std::vector<int32_t>;
using TInt2DArray = std::vector<std::vector<int32_t>>;
using TBoolArray = std::vector<TByteBool>;
using TBool2DArray = std::vector<std::vector<TByteBool>>;
using TStrArray = std::vector<String>;
using TVariantArray = std::vector<Variant>;
using TBytes = std::vector<uint8_t>;

// Fixed byte buffers of 4096 and 16384 bytes.
using TBuf4096 = std::array<uint8_t, 4096>;
using TBuf16K = std::array<uint8_t, 16384>;
// A pointer through which raw memory is indexed as bytes (indexes 0 to 2147483646; the caller
// keeps within the memory it owns). The buffer itself is never allocated as such.
using TDataBuffer = uint8_t*;

}  // namespace qbl

#endif  // QBL_QBLBASE_TYPES_H
