// SPDX-License-Identifier: MIT
// The name of each value of 23 enumerations as text, for the suite's file formats.
//
// Thread safety: safe from several threads.
#ifndef QBL_QBLBASE_NAMETABLES_H
#define QBL_QBLBASE_NAMETABLES_H

#include <array>

#include "qbl/rtl/text.h"

namespace qbl {

// For 23 enumerations, the name of each value as text, indexed by the enumeration
// (`xmlFrameStyle[fsRaised]` is u"fsRaised"). The file formats of the suite write and read
// enumeration values through these tables. Each name is the value's name in the enumeration,
// except `xmlVarKind[Bool]`, which is u"bool" in lower case.

inline constexpr std::array<StringView, 3> xmlVerticalAlignment = {u"vaTop", u"vaCenter",
                                                                   u"vaBottom"};
// The order must follow the enumeration, since a value's ordinal picks its name: taRightJustify
// sits at 1.
inline constexpr std::array<StringView, 3> xmlAlignment = {u"taLeftJustify", u"taRightJustify",
                                                           u"taCenter"};
// The length is part of each array's type: a name added beyond it will not compile, while one left
// out would leave a value-initialized entry at the end.
inline constexpr std::array<StringView, 3> xmlBkgFill = {u"bfSimple", u"bfStretch", u"bfTile"};
// inline constexpr gives one definition shared by every translation unit that includes this
// header.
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
// Five names in the order of the locale tables' rows, lgUnknown first, matching kLanguageCount.
inline constexpr std::array<StringView, 5> xmlLanguage = {u"lgUnknown", u"lgEnglish", u"lgGerman",
                                                          u"lgFrench", u"lgSpanish"};
inline constexpr std::array<StringView, 7> xmlVarKind = {u"rnum", u"dnum", u"snum", u"inum",
                                                         u"lnum", u"bool", u"strg"};
inline constexpr std::array<StringView, 4> xmlMouseBoxState = {u"msNormal", u"msFirstCorner",
                                                               u"msRectDraw", u"msFinished"};
// Nineteen modes: maNone is 0 and maZoomPanColors is 18.
inline constexpr std::array<StringView, 19> xmlMouseActMode = {
    u"maNone",       u"maPan",        u"maPanHoriz",   u"maPanVert",      u"maPanGrid",
    u"maRubberBand", u"maZoom",       u"maZoomWind",   u"maZoomWindPos",  u"maZoomDrag",
    u"maDragCrossH", u"maDragLabel",  u"maRotate",     u"maRotAndZoom",   u"maRotXOnly",
    u"maRotZOnly",   u"maSelectRect", u"maDrawMTrace", u"maZoomPanColors"};
inline constexpr std::array<StringView, 2> xmlZoomState = {u"zsNormal", u"zsDrawWin"};
inline constexpr std::array<StringView, 6> xmlCrossHMode = {u"chOff",  u"chHoriz",    u"chVert",
                                                            u"chBoth", u"chCrossBox", u"chBox"};
// Index 1 is spelled "tlsimple" with a lower-case s, so only that exact spelling matches it in a
// case-sensitive comparison.
inline constexpr std::array<StringView, 5> xmlTxtLblMode = {u"tlOff", u"tlsimple", u"tlBox",
                                                            u"tlUnderline", u"tlShadow"};
inline constexpr std::array<StringView, 4> xmlTxtLblAttachMode = {u"tlamNone", u"tlamXOnly",
                                                                  u"tlamYOnly", u"tlamBoth"};
// Shares the fs prefix with xmlFrameStyle, but no name appears in both tables.
inline constexpr std::array<StringView, 4> xmlFontStyle = {u"fsBold", u"fsItalic", u"fsUnderline",
                                                           u"fsStrikeOut"};

}  // namespace qbl

#endif  // QBL_QBLBASE_NAMETABLES_H
