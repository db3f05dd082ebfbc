// Base definitions shared by every qbl module (module qblbase).
//
// The package frame that starts and stops the nine modules; the enumerations, records, array,
// buffer, event and procedure types that the suite's interfaces are written in; the
// processing-status globals; the module exception base class and the message form of component
// errors; the tables that name each enumeration value as text; and the reference tables of
// month and weekday names, number words, language names, ISO 639 codes and HTML Latin-1
// entities.
#ifndef QBL_QBLBASE_QBLBASE_H
#define QBL_QBLBASE_QBLBASE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "qbl/rtl/classes.h"
#include "qbl/rtl/exception.h"
#include "qbl/rtl/types.h"
#include "qbl/rtl/variant.h"
#include "qbl/univconst/univconst.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Package frame
// ----------------------------------------------------------------------------------------------

// One module of the package: its name and its start-up and shutdown steps.
//
// Each module keeps a start counter, 0 at first. Start-up decrements it and does its work only
// when it was 0 before; shutdown increments it and does its work only when it returns to 0. So
// nested start/stop pairs run each step once.
struct TPackageUnit {
  const char* Name;
  void (*Init)();
  void (*Finalize)();
};

// The package description: the nine modules in start order (univconst, qblbase, qblcolors,
// stringl, streams, htmlsupport, dstruct, cpuid, filesys).
std::span<const TPackageUnit> GetPackageInfo();

// Starts every module in order. The library calls this when it is loaded (shared library) or
// before main (static library); further calls only count.
void InitializePackage();

// Stops every module in reverse order. The library calls this when it is unloaded.
void FinalizePackage();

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
struct TPointDouble {
  double X = 0;
  double Y = 0;

  friend constexpr bool operator==(const TPointDouble&, const TPointDouble&) = default;
};

// A point with a flag word and a color.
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
class TRectDouble {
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

// ----------------------------------------------------------------------------------------------
// Events and procedure types
// ----------------------------------------------------------------------------------------------
// Events are callbacks with the sending object first; an empty function means "no handler".
// Procedure types are plain function pointers; null means "none".

// A sort exchanged or is about to exchange two elements: what was exchanged, the two indexes
// and the range being sorted.
using TSortExchgEvent = std::function<void(TObject* Sender, uint8_t ExchgWhat, int32_t index1,
                                           int32_t index2, int32_t first, int32_t last)>;
// A chart was zoomed or panned.
using TZoomPanEvent = std::function<void(TObject* Sender)>;
// A rectangle was selected in a layer of a chart (world coordinates).
using TSelectRectEvent = std::function<void(TObject* Sender, int32_t Layer, double LoX, double LoY,
                                            double HiX, double HiY)>;
// Progress of a long operation, in percent.
using TOnPercentDoneEvent = std::function<void(TObject* Sender, int32_t PercentDone)>;
// Asks whether to abort: the handler sets Abort to true to stop the operation.
using TOnCheckAbortEvent = std::function<void(TObject* Sender, bool& Abort)>;
// The rubber band of a chart reached a point (pixels).
using TOnRubberBandActionEvent = std::function<void(TObject* Sender, TPoint APoint)>;
// A procedure that reports a status count and the percentage done.
using TFeedbackProc = void (*)(TObject* Sender, double StateCnt, double PercentDone);

// ----------------------------------------------------------------------------------------------
// Processing-status globals
// ----------------------------------------------------------------------------------------------

// A procedure that a computation calls with its processing status.
using FeedBackProcType = void (*)(double StateCnt);

// Current processing status; 0 when the library starts.
extern double ProcStat;
// Last reported processing status; 0 at start-up.
extern double LastProcStat;
// Set by a client to ask a running computation to stop; false at start-up.
extern bool AbortMathProc;
// The procedure a computation reports its status to; null at start-up.
extern FeedBackProcType MathFeedBackProc;

// ----------------------------------------------------------------------------------------------
// Exceptions
// ----------------------------------------------------------------------------------------------

// Base of every module exception; catch it to catch any failure a qbl module reports.
class EQBLError : public Exception {
 public:
  using Exception::Exception;
};

// The message form of a component's errors: "Component \"<Name>\": <Text>".
String ComponentMessage(const TComponent& Component, StringView Text);

// ----------------------------------------------------------------------------------------------
// Enumeration name tables
// ----------------------------------------------------------------------------------------------
// For 23 enumerations, the name of each value as text, indexed by the enumeration
// (`xmlFrameStyle[fsRaised]` is u"fsRaised"). The file formats of the suite write and read
// enumeration values through these tables. Each name is the value's name in the enumeration,
// except `xmlVarKind[Bool]`, which is u"bool" in lower case.

inline constexpr std::array<StringView, 3> xmlVerticalAlignment = {u"vaTop", u"vaCenter",
                                                                   u"vaBottom"};
inline constexpr std::array<StringView, 3> xmlAlignment = {u"taLeftJustify", u"taRightJustify",
                                                           u"taCenter"};
inline constexpr std::array<StringView, 3> xmlBkgFill = {u"bfSimple", u"bfStretch", u"bfTile"};
inline constexpr std::array<StringView, 3> xmlBoundingBox = {u"bbNone", u"bbFrame", u"bbFaces"};
inline constexpr std::array<StringView, 2> xmlColorScheme = {u"csBWG", u"csSystem"};
inline constexpr std::array<StringView, 5> xmlFigType = {u"ftNoFigs", u"ftNum", u"ftTime",
                                                         u"ftDateTime", u"ftUserText"};
inline constexpr std::array<StringView, 4> xmlScaleType = {u"sctXB", u"sctXT", u"sctYL", u"sctYR"};
inline constexpr std::array<StringView, 3> xmlYearLength = {u"ylNone", u"ylYY", u"ylYYYY"};
inline constexpr std::array<StringView, 3> xmlDateOrder = {u"doMMDDYY", u"doDDMMYY", u"doYYMMDD"};
inline constexpr std::array<StringView, 4> xmlDateForTime = {u"dtNone", u"dtOnePerChart",
                                                             u"dtOnePerDay", u"dtAllTicks"};
inline constexpr std::array<StringView, 2> xmlShadowStyle = {u"ssFlying", u"ssBox"};
inline constexpr std::array<StringView, 6> xmlFrameStyle = {
    u"fsNone", u"fsSimple", u"fsLowered", u"fsRaised", u"fsEmbossed", u"fsEngraved"};
inline constexpr std::array<StringView, 3> xmlTimeFormat = {u"tfHHMMSS", u"tfHHhMM", u"tfAMPM"};
inline constexpr std::array<StringView, 4> xmlDirection = {u"dirUpward", u"dirDownward",
                                                           u"dirLeftward", u"dirRightward"};
inline constexpr std::array<StringView, 5> xmlLanguage = {u"lgUnknown", u"lgEnglish", u"lgGerman",
                                                          u"lgFrench", u"lgSpanish"};
inline constexpr std::array<StringView, 7> xmlVarKind = {u"rnum", u"dnum", u"snum", u"inum",
                                                         u"lnum", u"bool", u"strg"};
inline constexpr std::array<StringView, 4> xmlMouseBoxState = {u"msNormal", u"msFirstCorner",
                                                               u"msRectDraw", u"msFinished"};
inline constexpr std::array<StringView, 19> xmlMouseActMode = {
    u"maNone",       u"maPan",        u"maPanHoriz",   u"maPanVert",      u"maPanGrid",
    u"maRubberBand", u"maZoom",       u"maZoomWind",   u"maZoomWindPos",  u"maZoomDrag",
    u"maDragCrossH", u"maDragLabel",  u"maRotate",     u"maRotAndZoom",   u"maRotXOnly",
    u"maRotZOnly",   u"maSelectRect", u"maDrawMTrace", u"maZoomPanColors"};
inline constexpr std::array<StringView, 2> xmlZoomState = {u"zsNormal", u"zsDrawWin"};
inline constexpr std::array<StringView, 6> xmlCrossHMode = {u"chOff",  u"chHoriz",    u"chVert",
                                                            u"chBoth", u"chCrossBox", u"chBox"};
inline constexpr std::array<StringView, 5> xmlTxtLblMode = {u"tlOff", u"tlsimple", u"tlBox",
                                                            u"tlUnderline", u"tlShadow"};
inline constexpr std::array<StringView, 4> xmlTxtLblAttachMode = {u"tlamNone", u"tlamXOnly",
                                                                  u"tlamYOnly", u"tlamBoth"};
inline constexpr std::array<StringView, 4> xmlFontStyle = {u"fsBold", u"fsItalic", u"fsUnderline",
                                                           u"fsStrikeOut"};

// ----------------------------------------------------------------------------------------------
// Locale, number-word and entity tables
// ----------------------------------------------------------------------------------------------
// Short texts in the 8-bit Windows-1252 code page (convert with AnsiToString), indexed by
// `TLanguage` first. The row of `lgUnknown` holds placeholders: "M01".."M12", "D01".."D07",
// "N00".."N12", "???" and "??". Months and weekdays count from 1 (Monday = 1); their entry 0
// is empty. Number words count from 0.

// Number of languages, the first index of the tables below.
inline constexpr std::size_t kLanguageCount = 5;

// Month names, short (at most 4 characters: `MonthShort[lgFrench][6]` is "juin") and long (at
// most 10: `MonthLong[lgGerman][1]` is "Jänner").
extern const std::array<std::array<std::string_view, 13>, kLanguageCount> MonthShort;
extern const std::array<std::array<std::string_view, 13>, kLanguageCount> MonthLong;

// Weekday names, short (at most 3 characters) and long (at most 10), Monday = 1 to Sunday = 7:
// `WeekDayShort[lgGerman][7]` is "So", `WeekDayLong[lgSpanish][3]` is "miércoles".
extern const std::array<std::array<std::string_view, 8>, kLanguageCount> WeekDayShort;
extern const std::array<std::array<std::string_view, 8>, kLanguageCount> WeekDayLong;

// The number words 0 to 12 (at most 6 characters): `NumWords[lgGerman][12]` is "zwölf".
extern const std::array<std::array<std::string_view, 13>, kLanguageCount> NumWords;

// The name of a language written in a language (at most 15 characters), indexed by the
// language of the text, then the language named: `LanguageID[lgGerman][lgFrench]` is
// "französisch". Row and column `lgUnknown` hold "???".
extern const std::array<std::array<std::string_view, kLanguageCount>, kLanguageCount> LanguageID;

// ISO 639 codes of the languages: two-letter ("??", "en", "de", "fr", "es") and bibliographic
// three-letter ("???", "eng", "ger", "fre", "spa").
extern const std::array<std::string_view, kLanguageCount> ISO639_2Char;
extern const std::array<std::string_view, kLanguageCount> ISO639_3Char;

// The HTML 4 entity references of the Latin-1 characters 160 to 255: entry k belongs to the
// character code 160 + k (`HTMLLat1Entities[0]` is "&nbsp;", `HTMLLat1Entities[95]` is
// "&yuml;").
extern const std::array<std::string_view, 96> HTMLLat1Entities;

}  // namespace qbl

#endif  // QBL_QBLBASE_QBLBASE_H
