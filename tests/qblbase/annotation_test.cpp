// SPDX-License-Identifier: MIT
// Tests of the chart annotation objects: defaults, setter rules, notification and copying.
#include <gtest/gtest.h>

#include <functional>

#include "qbl/qblbase/annotation.h"
#include "qbl/rtl/exception.h"

namespace qbl {
namespace {

// Counts the notifications of an object and remembers the last sender.
struct TCounter {
  // Number of notifications received so far.
  int Fired = 0;
  // Sender passed with the last notification; null until the first one.
  TObject* Sender = nullptr;
  // The handler captures this counter by pointer, so the counter has to outlive every object it is
  // installed on, copies made by Assign included.
  TNotifyEvent Handler() {
    return [this](TObject* S) {
      ++Fired;
      Sender = S;
    };
  }
};

// ----------------------------------------------------------------------------------------------
// TDTLabel
// ----------------------------------------------------------------------------------------------

TEST(DTLabel, StartsAtZero) {
  // A fresh label has every format setting at its zero value and no change handler.
  TDTLabel L;
  EXPECT_EQ(L.TimeFormat(), tfHHMMSS);
  EXPECT_EQ(L.DateSeparator(), u'\0');
  EXPECT_EQ(L.TimeSeparator(), u'\0');
  EXPECT_EQ(L.YearLength(), ylNone);
  EXPECT_FALSE(L.MonthName());
  EXPECT_EQ(L.DateOrder(), doMMDDYY);
  EXPECT_EQ(L.DateForTime(), dtNone);
  EXPECT_FALSE(L.OnChange());
}

// FiredForCurrent records whether re-setting the current value notifies. TimeFormat and DateOrder
// fire even then (1); the other setters fire only when the value differs (0). In every case a new
// value then fires exactly once more, with the label as sender.
TEST(DTLabel, SettersFireAlwaysOrOnlyOnChange) {
  // Each setter is called with the current value and then with a new one.
  struct Case {
    const char* Name;
    std::function<void(TDTLabel&)> SetCurrent, SetNew;
    int FiredForCurrent;
  };
  const Case Cases[] = {
      {"TimeFormat", [](TDTLabel& L) { L.SetTimeFormat(tfHHMMSS); },
       [](TDTLabel& L) { L.SetTimeFormat(tfAMPM); }, 1},
      {"DateSeparator", [](TDTLabel& L) { L.SetDateSeparator(0); },
       [](TDTLabel& L) { L.SetDateSeparator(u'.'); }, 0},
      {"TimeSeparator", [](TDTLabel& L) { L.SetTimeSeparator(0); },
       [](TDTLabel& L) { L.SetTimeSeparator(u':'); }, 0},
      {"YearLength", [](TDTLabel& L) { L.SetYearLength(ylNone); },
       [](TDTLabel& L) { L.SetYearLength(ylYYYY); }, 0},
      {"MonthName", [](TDTLabel& L) { L.SetMonthName(false); },
       [](TDTLabel& L) { L.SetMonthName(true); }, 0},
      {"DateOrder", [](TDTLabel& L) { L.SetDAteOrder(doMMDDYY); },
       [](TDTLabel& L) { L.SetDAteOrder(doYYMMDD); }, 1},
      {"DateForTime", [](TDTLabel& L) { L.SetDateForTime(dtNone); },
       [](TDTLabel& L) { L.SetDateForTime(dtAllTicks); }, 0},
  };
  for (const Case& C : Cases) {
    // A fresh label and counter per case keep earlier counts out of the comparison.
    TDTLabel L;
    TCounter N;
    L.SetOnChange(N.Handler());
    C.SetCurrent(L);
    EXPECT_EQ(N.Fired, C.FiredForCurrent) << C.Name;
    C.SetNew(L);
    EXPECT_EQ(N.Fired, C.FiredForCurrent + 1) << C.Name;
    EXPECT_EQ(N.Sender, &L) << C.Name;
  }
}

// Assign copies all seven settings and the OnChange handler without notifying anyone. The copied
// handler then reports To, not From, as sender.
TEST(DTLabel, AssignCopiesFormatAndHandlerWithoutFiring) {
  TDTLabel From;
  From.SetTimeFormat(tfHHhMM);
  From.SetDateSeparator(u'/');
  From.SetTimeSeparator(u'h');
  From.SetYearLength(ylYY);
  From.SetMonthName(true);
  From.SetDAteOrder(doDDMMYY);
  From.SetDateForTime(dtOnePerDay);
  TCounter N;
  From.SetOnChange(N.Handler());

  TDTLabel To;
  To.Assign(From);
  EXPECT_EQ(N.Fired, 0);
  EXPECT_EQ(To.TimeFormat(), tfHHhMM);
  EXPECT_EQ(To.DateSeparator(), u'/');
  EXPECT_EQ(To.TimeSeparator(), u'h');
  EXPECT_EQ(To.YearLength(), ylYY);
  EXPECT_TRUE(To.MonthName());
  EXPECT_EQ(To.DateOrder(), doDDMMYY);
  EXPECT_EQ(To.DateForTime(), dtOnePerDay);
  To.SetMonthName(false);  // the copied handler hears the copy
  EXPECT_EQ(N.Fired, 1);
  EXPECT_EQ(N.Sender, &To);

  // AssignTo copies in the opposite direction, from From into Back.
  TDTLabel Back;
  From.AssignTo(Back);
  EXPECT_EQ(Back.DateOrder(), doDDMMYY);
}

// ----------------------------------------------------------------------------------------------
// TCrossHair
// ----------------------------------------------------------------------------------------------

TEST(CrossHair, StartsAtZero) {
  // A fresh crosshair has all values at zero, mode chOff, a solid line and no handler.
  TCrossHair C;
  EXPECT_EQ(C.PosX(), 0.0);
  EXPECT_EQ(C.PosY(), 0.0);
  EXPECT_EQ(C.Color(), 0u);
  EXPECT_EQ(C.Layer(), 0);
  EXPECT_EQ(C.Mode(), chOff);
  EXPECT_EQ(C.LineType(), psSolid);
  EXPECT_EQ(C.LineWid(), 0);
  EXPECT_FALSE(C.OnChange());
}

// Any layer at or below 1 is stored as 1 and any layer above 2 as 2, the int32 extremes included.
// The count is checked to rise by exactly one with each call.
TEST(CrossHair, LayerIsClampedToOneOrTwoAndAlwaysFires) {
  const struct {
    int32_t Given, Stored;
  } Cases[] = {{0, 1}, {7, 2}, {1, 1}, {2, 2}, {-2147483647 - 1, 1}, {2147483647, 2}};
  TCrossHair C;
  TCounter N;
  C.SetOnChange(N.Handler());
  int Expected = 0;
  for (const auto& T : Cases) {
    C.SetCrossHLayer(T.Given);
    EXPECT_EQ(C.Layer(), T.Stored) << T.Given;
    EXPECT_EQ(N.Fired, ++Expected) << T.Given;
  }
}

// Each of the six setters notifies when given the current default, so the count reaches 6 before
// anything changes. The second round adds six more.
TEST(CrossHair, PlainSettersStoreAndFireEvenWithoutChange) {
  TCrossHair C;
  TCounter N;
  C.SetOnChange(N.Handler());
  C.SetCrossHPosX(0);
  C.SetCrossHPosY(0);
  C.SetCrossHColor(0);
  C.SetCrossHMode(chOff);
  C.SetCrossHLineType(psSolid);
  C.SetCrossHLineWid(0);
  EXPECT_EQ(N.Fired, 6);
  C.SetCrossHPosX(1.5);
  C.SetCrossHPosY(-2.5);
  C.SetCrossHColor(0xFF0000FF);
  C.SetCrossHMode(chCrossBox);
  C.SetCrossHLineType(psDashDot);
  C.SetCrossHLineWid(-3);  // no range check
  EXPECT_EQ(N.Fired, 12);
  EXPECT_EQ(N.Sender, &C);
  EXPECT_EQ(C.PosX(), 1.5);
  EXPECT_EQ(C.PosY(), -2.5);
  EXPECT_EQ(C.Color(), 0xFF0000FFu);
  EXPECT_EQ(C.Mode(), chCrossBox);
  EXPECT_EQ(C.LineType(), psDashDot);
  EXPECT_EQ(C.LineWid(), -3);
}

// SetPos compares both coordinates with the stored ones and notifies once if either differs.
// Repeating the stored pair, as (0, 0) at the start and (5, 6) at the end, fires nothing.
TEST(CrossHair, SetPosFiresOnceWhenEitherCoordinateChanges) {
  TCrossHair C;
  TCounter N;
  C.SetOnChange(N.Handler());
  C.SetPos(0, 0);
  EXPECT_EQ(N.Fired, 0);
  C.SetPos(3, 0);  // a new x only
  EXPECT_EQ(N.Fired, 1);
  EXPECT_EQ(C.PosX(), 3.0);
  EXPECT_EQ(C.PosY(), 0.0);
  C.SetPos(3, 4);  // a new y only
  EXPECT_EQ(N.Fired, 2);
  C.SetPos(5, 6);
  EXPECT_EQ(N.Fired, 3);
  EXPECT_EQ(C.PosX(), 5.0);
  EXPECT_EQ(C.PosY(), 6.0);
  C.SetPos(5, 6);
  EXPECT_EQ(N.Fired, 3);
}

// Assign copies all seven values and the handler without notifying. Changed() then fires the
// copied handler with To as sender.
TEST(CrossHair, AssignCopiesEverythingUnclampedWithoutFiring) {
  TCrossHair From;
  From.SetPos(1, 2);
  From.SetCrossHColor(0x123456);
  From.SetCrossHMode(chBox);
  From.SetCrossHLineType(psDot);
  From.SetCrossHLineWid(4);
  From.SetCrossHLayer(2);
  TCounter N;
  From.SetOnChange(N.Handler());

  TCrossHair To;
  To.Assign(From);
  EXPECT_EQ(N.Fired, 0);
  EXPECT_EQ(To.PosX(), 1.0);
  EXPECT_EQ(To.PosY(), 2.0);
  EXPECT_EQ(To.Color(), 0x123456u);
  EXPECT_EQ(To.Mode(), chBox);
  EXPECT_EQ(To.LineType(), psDot);
  EXPECT_EQ(To.LineWid(), 4);
  EXPECT_EQ(To.Layer(), 2);
  To.Changed();
  EXPECT_EQ(N.Fired, 1);
  EXPECT_EQ(N.Sender, &To);

  const TCrossHair Unset;  // layer 0, which no setter gives
  // Assigning from an untouched crosshair shows two things: Assign skips the 1..2 clamp of
  // SetCrossHLayer, and it copies the empty handler, clearing To's.
  To.Assign(Unset);
  EXPECT_EQ(To.Layer(), 0);
  EXPECT_EQ(To.PosX(), 0.0);
  EXPECT_FALSE(To.OnChange());
}

// ----------------------------------------------------------------------------------------------
// TCustomTextLabel
// ----------------------------------------------------------------------------------------------

TEST(TextLabel, NewLabelHasTheDefaults) {
  // Defaults of a new label: position (100, 10), layer 1, grey shadow and background, centred
  // bottom alignment, an 8-point font and an empty caption.
  TCustomTextLabel L;
  EXPECT_EQ(L.PosX(), 100.0);
  EXPECT_EQ(L.PosY(), 10.0);
  EXPECT_EQ(L.Layer(), 1);
  EXPECT_EQ(L.XShadow(), 0);
  EXPECT_EQ(L.YShadow(), 0);
  EXPECT_EQ(L.ColorShadow(), 0x808080u);
  EXPECT_EQ(L.Alignment(), taCenter);
  EXPECT_EQ(L.VertAlign(), vaBottom);
  EXPECT_EQ(L.AttachDat(), tlamNone);
  EXPECT_EQ(L.ColorBkg(), 0xC0C0C0u);
  EXPECT_EQ(L.ColorBrd(), 0u);
  EXPECT_FALSE(L.TransPar());
  EXPECT_EQ(L.Font().Name(), u"DejaVu Sans");
  EXPECT_EQ(L.Font().Size(), 8);
  EXPECT_EQ(L.Font().Color(), 0u);
  EXPECT_TRUE(L.Font().Style().Empty());
  EXPECT_EQ(L.Caption(), u"");
  EXPECT_EQ(L.Mode(), tlsimple);
  EXPECT_FALSE(L.OnChange());
  EXPECT_TRUE(L.Visible());
}

// Out-of-range layers (0, 17, -1) are rejected: the default 1 stays and nothing is notified.
// Values in 1..16 are stored and notify once, including 1, which equals the default.
TEST(TextLabel, LayerTakesOnlyOneToSixteen) {
  const struct {
    int32_t Given, Stored, Fired;
  } Cases[] = {{0, 1, 0}, {17, 1, 0}, {-1, 1, 0}, {16, 16, 1}, {1, 1, 1}, {8, 8, 1}};
  for (const auto& T : Cases) {
    TCustomTextLabel L;
    TCounter N;
    L.SetOnChange(N.Handler());
    L.SetTxtLblLayer(T.Given);
    EXPECT_EQ(L.Layer(), T.Stored) << T.Given;
    EXPECT_EQ(N.Fired, T.Fired) << T.Given;
  }
}

// Every code below 32 except line feed becomes a space, so "\r\n" turns into " \n". Codes from 32
// up, including DEL and the no-break space, are kept. Each call notifies once, even for an empty
// caption.
TEST(TextLabel, CaptionControlCharactersBecomeBlanksExceptLineFeed) {
  const struct {
    const char16_t* Given;
    const char16_t* Stored;
  } Cases[] = {
      {u"a\tb\nc", u"a b\nc"},
      {u"\r\n", u" \n"},
      {u"x\x01\x1F\x20y", u"x   y"},
      {u"\x7F\u00A0>", u"\x7F\u00A0>"},  // only codes below 32 are filtered
      {u"", u""},
  };
  for (const auto& T : Cases) {
    TCustomTextLabel L;
    TCounter N;
    L.SetOnChange(N.Handler());
    L.SetTxtLblCaption(T.Given);
    EXPECT_EQ(L.Caption(), T.Stored);
    EXPECT_EQ(N.Fired, 1);
  }
}

// All fourteen setters fire when given the current defaults, giving 14. The second round uses
// thirteen of them (the font is left out), giving 27. Values are stored without range checks, such
// as a negative shadow offset or a position of 2e10.
TEST(TextLabel, PlainSettersStoreAndFireEvenWithoutChange) {
  TCustomTextLabel L;
  TCounter N;
  L.SetOnChange(N.Handler());
  L.SetTxtLblPosX(100);
  L.SetTxtLblPosY(10);
  L.SetTxtLblShadowDx(0);
  L.SetTxtLblShadowDy(0);
  L.SetTxtLblColorShadow(0x808080);
  L.SetTxtLblAlignment(taCenter);
  L.SetTxtLblVertAlignment(vaBottom);
  L.SetTxtLblScreenPos(tlamNone);
  L.SetTxtLblColorBkg(0xC0C0C0);
  L.SetTxtLblColorBrd(0);
  L.SetTxtLblTranspar(false);
  L.SetTxtLblFont(TFont());
  L.SetTxtLblMode(tlsimple);
  L.SetTxtLblVisible(true);
  EXPECT_EQ(N.Fired, 14);
  EXPECT_EQ(N.Sender, &L);

  L.SetTxtLblPosX(-1.25);
  L.SetTxtLblPosY(2e10);
  L.SetTxtLblShadowDx(-3);
  L.SetTxtLblShadowDy(4);
  L.SetTxtLblColorShadow(0x010203);
  L.SetTxtLblAlignment(taRightJustify);
  L.SetTxtLblVertAlignment(vaCenter);
  L.SetTxtLblScreenPos(tlamYOnly);
  L.SetTxtLblColorBkg(0xFF000005);
  L.SetTxtLblColorBrd(0x00FF00);
  L.SetTxtLblTranspar(true);
  L.SetTxtLblMode(tlShadow);
  L.SetTxtLblVisible(false);
  EXPECT_EQ(N.Fired, 27);
  EXPECT_EQ(L.PosX(), -1.25);
  EXPECT_EQ(L.PosY(), 2e10);
  EXPECT_EQ(L.XShadow(), -3);
  EXPECT_EQ(L.YShadow(), 4);
  EXPECT_EQ(L.ColorShadow(), 0x010203u);
  EXPECT_EQ(L.Alignment(), taRightJustify);
  EXPECT_EQ(L.VertAlign(), vaCenter);
  EXPECT_EQ(L.AttachDat(), tlamYOnly);
  EXPECT_EQ(L.ColorBkg(), 0xFF000005u);
  EXPECT_EQ(L.ColorBrd(), 0x00FF00u);
  EXPECT_TRUE(L.TransPar());
  EXPECT_EQ(L.Mode(), tlShadow);
  EXPECT_FALSE(L.Visible());
}

// SetTxtLblFont copies name, size, colour and style into the font the label already owns rather
// than replacing it. The address in Own therefore stays valid, and later changes to F do not reach
// the label.
TEST(TextLabel, SetFontCopiesAttributesIntoTheLabelsOwnFont) {
  TCustomTextLabel L;
  const TFont* Own = &L.Font();
  TCounter N;
  L.SetOnChange(N.Handler());
  TFont F;
  F.SetName(u"DejaVu Serif");
  F.SetSize(14);
  F.SetColor(0x0000FF);
  F.SetStyle({fsItalic, fsStrikeOut});
  L.SetTxtLblFont(F);
  EXPECT_EQ(N.Fired, 1);
  EXPECT_EQ(&L.Font(), Own);
  EXPECT_EQ(L.Font().Name(), u"DejaVu Serif");
  EXPECT_EQ(L.Font().Size(), 14);
  EXPECT_EQ(L.Font().Color(), 0x0000FFu);
  EXPECT_EQ(L.Font().Style(), TFontStyles({fsItalic, fsStrikeOut}));
  F.SetSize(20);  // the label keeps its copy
  EXPECT_EQ(L.Font().Size(), 14);
  L.SetTxtLblFont(L.Font());  // its own font: nothing to copy, still fires
  EXPECT_EQ(N.Fired, 2);
}

// Assign copies every setting and the handler without firing. The font goes attribute by attribute
// into To's own font, so To.Font() keeps its address and stays a separate object from From.Font().
TEST(TextLabel, AssignCopiesEverythingWithASeparateFontAndWithoutFiring) {
  TCustomTextLabel From;
  From.SetTxtLblPosX(1.5);
  From.SetTxtLblPosY(-2.5);
  From.SetTxtLblLayer(9);
  From.SetTxtLblShadowDx(2);
  From.SetTxtLblShadowDy(-2);
  From.SetTxtLblColorShadow(0x111111);
  From.SetTxtLblAlignment(taLeftJustify);
  From.SetTxtLblVertAlignment(vaTop);
  From.SetTxtLblScreenPos(tlamBoth);
  From.SetTxtLblColorBkg(0x222222);
  From.SetTxtLblColorBrd(0x333333);
  From.SetTxtLblTranspar(true);
  TFont F;
  F.SetName(u"DejaVu Sans Mono");
  F.SetSize(11);
  F.SetStyle({fsBold});
  From.SetTxtLblFont(F);
  From.SetTxtLblCaption(u"two\nlines");
  From.SetTxtLblMode(tlUnderline);
  From.SetTxtLblVisible(false);
  TCounter N;
  From.SetOnChange(N.Handler());

  TCustomTextLabel To;
  const TFont* ToFont = &To.Font();
  To.Assign(From);
  EXPECT_EQ(N.Fired, 0);
  EXPECT_EQ(To.PosX(), 1.5);
  EXPECT_EQ(To.PosY(), -2.5);
  EXPECT_EQ(To.Layer(), 9);
  EXPECT_EQ(To.XShadow(), 2);
  EXPECT_EQ(To.YShadow(), -2);
  EXPECT_EQ(To.ColorShadow(), 0x111111u);
  EXPECT_EQ(To.Alignment(), taLeftJustify);
  EXPECT_EQ(To.VertAlign(), vaTop);
  EXPECT_EQ(To.AttachDat(), tlamBoth);
  EXPECT_EQ(To.ColorBkg(), 0x222222u);
  EXPECT_EQ(To.ColorBrd(), 0x333333u);
  EXPECT_TRUE(To.TransPar());
  EXPECT_EQ(To.Caption(), u"two\nlines");
  EXPECT_EQ(To.Mode(), tlUnderline);
  EXPECT_FALSE(To.Visible());
  EXPECT_EQ(&To.Font(), ToFont);
  EXPECT_NE(&To.Font(), &From.Font());
  EXPECT_EQ(To.Font().Name(), u"DejaVu Sans Mono");
  EXPECT_EQ(To.Font().Height(), From.Font().Height());
  EXPECT_EQ(To.Font().Style(), TFontStyles({fsBold}));

  To.SetTxtLblVisible(true);  // the handler was copied
  EXPECT_EQ(N.Fired, 1);
  EXPECT_EQ(N.Sender, &To);

  // AssignTo from To into a fresh label carries the caption across.
  TCustomTextLabel Back;
  To.AssignTo(Back);
  EXPECT_EQ(Back.Caption(), u"two\nlines");
}

// A label class of a chart package: copies to and from its base.
class TChartLabel : public TCustomTextLabel {};
// A label class built on the chart package's one.
class TPeakLabel : public TChartLabel {};

// AssignTo accepts a target whose class is the source's own or one of its bases; here a TPeakLabel
// goes into a TChartLabel and into a TCustomTextLabel. A target of a more derived class, or a bare
// TPersistent, raises EConvertError naming both classes. The target is left unchanged, as the
// empty caption of Other shows.
TEST(Annotation, AssignToCopiesIntoEveryClassTheObjectDerivesFrom) {
  TPeakLabel Peak;
  Peak.SetTxtLblCaption(u"peak");
  Peak.SetTxtLblLayer(5);
  TChartLabel Chart;
  Peak.AssignTo(Chart);  // grandchild into child
  EXPECT_EQ(Chart.Caption(), u"peak");
  EXPECT_EQ(Chart.Layer(), 5);
  TCustomTextLabel Base;
  Peak.AssignTo(Base);
  EXPECT_EQ(Base.Caption(), u"peak");

  // A class that derives from the source's, or a plain persistent object, is not a target.
  TPeakLabel Other;
  try {
    Chart.AssignTo(Other);
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"Cannot assign a TChartLabel to a TPeakLabel");
  }
  EXPECT_EQ(Other.Caption(), u"");
  TPersistent Plain;
  EXPECT_THROW(Peak.AssignTo(Plain), EConvertError);
}

// Assign accepts a source of a class derived from the target's, and also a base-class source
// copied into a derived object. Between unrelated annotation classes both Assign and AssignTo
// raise EConvertError, and the message names the source class first.
TEST(Annotation, CopyingFollowsTheClassHierarchy) {
  TChartLabel Derived;
  Derived.SetTxtLblCaption(u"derived");
  TCustomTextLabel Base;
  Base.Assign(Derived);  // from a derived class
  EXPECT_EQ(Base.Caption(), u"derived");
  Base.SetTxtLblCaption(u"base");
  Derived.Assign(Base);  // the base's Assign copies into the derived object
  EXPECT_EQ(Derived.Caption(), u"base");

  TCustomTextLabel Label;
  TCrossHair Cross;
  TDTLabel Dates;
  EXPECT_THROW(Label.Assign(Cross), EConvertError);
  EXPECT_THROW(Cross.Assign(Dates), EConvertError);
  EXPECT_THROW(Dates.Assign(Label), EConvertError);
  EXPECT_THROW(Cross.AssignTo(Label), EConvertError);
  try {
    Dates.Assign(Cross);
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"Cannot assign a TCrossHair to a TDTLabel");
  }
}

}  // namespace
}  // namespace qbl
