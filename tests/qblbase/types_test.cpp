// SPDX-License-Identifier: MIT
// Tests of the shared types of qblbase and the enumeration name tables.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "qbl/qblbase/qblbase.h"

namespace qbl {
namespace {

// These asserts fail the build if the enumerations, TByteBool or the TFontStyles set ever grow
// past one byte.
static_assert(sizeof(TMouseActMode) == 1 && sizeof(TLanguage) == 1 && sizeof(TFontStyle) == 1);
static_assert(sizeof(TByteBool) == 1 && sizeof(TFontStyles) == 1);
static_assert(sizeof(TPoint) == 8 && sizeof(TQuad) == 32);

// TopLeft and BottomRight return references into the same fields that Left, Top, Right and Bottom
// read, so a write through either view is seen by the other.
TEST(TRectDouble, CornersAndEdgesAreTheSameStorage) {
  TRectDouble R(1, 2, 3, 4);
  EXPECT_EQ(R.TopLeft(), (TPointDouble{1, 2}));
  EXPECT_EQ(R.BottomRight(), (TPointDouble{3, 4}));
  R.TopLeft() = {10, 20};
  R.Bottom() = 40;
  EXPECT_EQ(R.Left(), 10);
  EXPECT_EQ(R.Top(), 20);
  EXPECT_EQ(R.BottomRight().Y, 40);
  R.BottomRight().X = 30;
  EXPECT_EQ(R.Right(), 30);
  EXPECT_EQ(R, TRectDouble(TPointDouble{10, 20}, TPointDouble{30, 40}));
}

// Enumerator N maps to bit N: fsBold is bit 0 and fsUnderline is bit 2, which gives 0b0101.
// FromBits keeps only the four low bits, so 0xF0 gives an empty set.
TEST(TFontStyles, SetOperations) {
  TFontStyles S{fsBold, fsUnderline};
  EXPECT_TRUE(S.Contains(fsBold));
  EXPECT_FALSE(S.Contains(fsItalic));
  EXPECT_EQ(S.Bits(), 0b0101);
  S.Include(fsStrikeOut);
  S.Exclude(fsBold);
  EXPECT_EQ(S, (TFontStyles{fsUnderline, fsStrikeOut}));
  EXPECT_EQ(S | TFontStyles{fsItalic}, TFontStyles::FromBits(0b1110));
  EXPECT_EQ(S & (TFontStyles{fsUnderline, fsBold}), TFontStyles{fsUnderline});
  EXPECT_EQ(S - TFontStyles{fsUnderline}, TFontStyles{fsStrikeOut});
  EXPECT_TRUE(TFontStyles::FromBits(0xF0).Empty());  // bits above fsStrikeOut are dropped
}

// An element's Value field is a plain bool reference, and a write through it is seen by
// operator[].
TEST(TBoolArray, HoldsOneBytePerFlag) {
  TBoolArray A(3);
  A[1] = true;
  EXPECT_FALSE(A[0]);
  EXPECT_TRUE(A[1]);
  bool& Flag = A[2].Value;
  Flag = true;
  EXPECT_TRUE(A[2]);
}

// Checks that Table holds, in order, the names of the listed enumeration values (spelled as
// written in the source), and that the values are 0, 1, 2, ... in that order.
template <std::size_t N, typename E>
void CheckNames(const char* TableName, const std::array<StringView, N>& Table,
                std::initializer_list<E> Values, std::string_view Spelled) {
  // Spelled is the stringised argument list, such as "vaTop, vaCenter, vaBottom", and it is split
  // on commas.
  std::vector<std::string> Names;
  // The loop runs while Start is at most the size, so the name after the last comma is taken.
  for (std::size_t Start = 0; Start <= Spelled.size();) {
    std::size_t End = Spelled.find(',', Start);
    if (End == std::string_view::npos) End = Spelled.size();
    std::string_view Name = Spelled.substr(Start, End - Start);
    while (!Name.empty() && Name.front() == ' ') Name.remove_prefix(1);
    Names.emplace_back(Name);
    Start = End + 1;
  }
  // ASSERT ends the helper on a count mismatch, so Names[I] is never read out of range.
  ASSERT_EQ(Names.size(), N) << TableName;
  ASSERT_EQ(Values.size(), N) << TableName;
  std::size_t I = 0;
  for (E V : Values) {
    // Each value must equal its position, so the table can be indexed by the enumeration value.
    EXPECT_EQ(static_cast<std::size_t>(V), I) << TableName << " " << Names[I];
    EXPECT_EQ(ToUtf8(Table[V]), Names[I]) << TableName;
    ++I;
  }
}

// #Table supplies the table's name for the messages, and #__VA_ARGS__ supplies the values as
// spelled in the source.
#define EXPECT_NAMES(Table, ...) CheckNames(#Table, Table, {__VA_ARGS__}, #__VA_ARGS__)

TEST(NameTables, EachNameIsTheEnumerationValueName) {
  EXPECT_NAMES(xmlVerticalAlignment, vaTop, vaCenter, vaBottom);
  EXPECT_NAMES(xmlAlignment, taLeftJustify, taRightJustify, taCenter);
  EXPECT_NAMES(xmlBkgFill, bfSimple, bfStretch, bfTile);
  EXPECT_NAMES(xmlBoundingBox, bbNone, bbFrame, bbFaces);
  EXPECT_NAMES(xmlColorScheme, csBWG, csSystem);
  EXPECT_NAMES(xmlFigType, ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText);
  EXPECT_NAMES(xmlScaleType, sctXB, sctXT, sctYL, sctYR);
  EXPECT_NAMES(xmlYearLength, ylNone, ylYY, ylYYYY);
  EXPECT_NAMES(xmlDateOrder, doMMDDYY, doDDMMYY, doYYMMDD);
  EXPECT_NAMES(xmlDateForTime, dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks);
  EXPECT_NAMES(xmlShadowStyle, ssFlying, ssBox);
  EXPECT_NAMES(xmlFrameStyle, fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved);
  EXPECT_NAMES(xmlTimeFormat, tfHHMMSS, tfHHhMM, tfAMPM);
  EXPECT_NAMES(xmlDirection, dirUpward, dirDownward, dirLeftward, dirRightward);
  EXPECT_NAMES(xmlLanguage, lgUnknown, lgEnglish, lgGerman, lgFrench, lgSpanish);
  EXPECT_NAMES(xmlMouseBoxState, msNormal, msFirstCorner, msRectDraw, msFinished);
  EXPECT_NAMES(xmlMouseActMode, maNone, maPan, maPanHoriz, maPanVert, maPanGrid, maRubberBand,
               maZoom, maZoomWind, maZoomWindPos, maZoomDrag, maDragCrossH, maDragLabel, maRotate,
               maRotAndZoom, maRotXOnly, maRotZOnly, maSelectRect, maDrawMTrace, maZoomPanColors);
  EXPECT_NAMES(xmlZoomState, zsNormal, zsDrawWin);
  EXPECT_NAMES(xmlCrossHMode, chOff, chHoriz, chVert, chBoth, chCrossBox, chBox);
  EXPECT_NAMES(xmlTxtLblMode, tlOff, tlsimple, tlBox, tlUnderline, tlShadow);
  EXPECT_NAMES(xmlTxtLblAttachMode, tlamNone, tlamXOnly, tlamYOnly, tlamBoth);
  EXPECT_NAMES(xmlFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut);
}

// Bool is the one value whose table name differs from its enumerator. strg is the last of the
// seven kinds, so it indexes position 6.
TEST(NameTables, VarKindSpellsBoolInLowerCase) {
  EXPECT_EQ(xmlVarKind[Bool], u"bool");
  const std::array<StringView, 7> Expected = {u"rnum", u"dnum", u"snum", u"inum",
                                              u"lnum", u"bool", u"strg"};
  EXPECT_EQ(xmlVarKind, Expected);
  EXPECT_EQ(strg, 6);
}

}  // namespace
}  // namespace qbl
