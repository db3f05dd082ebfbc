// SPDX-License-Identifier: MIT
// The chart annotation objects: setters, change notification and copying.
#include "qbl/qblbase/annotation.h"

#include <utility>

namespace qbl {

// ----------------------------------------------------------------------------------------------
// TDTLabel
// ----------------------------------------------------------------------------------------------

void TDTLabel::SetTimeFormat(TTimeFormat Value) {
  // Store writes and fires every time. Change, used by the next setters, fires only when the value
  // differs.
  Store(FTimeFormat, Value);
}

void TDTLabel::SetDateSeparator(Char Value) {
  Change(FDateSeparator, Value);
}

void TDTLabel::SetTimeSeparator(Char Value) {
  Change(FTimeSeparator, Value);
}

void TDTLabel::SetYearLength(TYearLength Value) {
  Change(FYearLength, Value);
}

void TDTLabel::SetMonthName(bool Value) {
  Change(FMonthName, Value);
}

// Uses Store like SetTimeFormat, so it fires even when the order is unchanged.
void TDTLabel::SetDAteOrder(TDateOrder Value) {
  Store(FDateOrder, Value);
}

void TDTLabel::SetDateForTime(TDateForTime Value) {
  Change(FDateForTime, Value);
}

void TDTLabel::Assign(const TPersistent& Source) {
  // AssignFrom handles the class check. The fields are written directly, not through their
  // setters, so nothing fires.
  AssignFrom<TDTLabel>(*this, Source, [this](const TDTLabel& From) {
    // The handler first: copying it is the one step that can fail.
    SetOnChange(From.OnChange());
    FTimeFormat = From.FTimeFormat;
    FDateSeparator = From.FDateSeparator;
    FTimeSeparator = From.FTimeSeparator;
    FYearLength = From.FYearLength;
    FMonthName = From.FMonthName;
    FDateOrder = From.FDateOrder;
    FDateForTime = From.FDateForTime;
  });
}

void TDTLabel::AssignTo(TPersistent& Dest) const {
  // Only passes *this to AssignInto with TDTLabel as the required class.
  AssignInto<TDTLabel>(*this, Dest);
}

// ----------------------------------------------------------------------------------------------
// TCrossHair
// ----------------------------------------------------------------------------------------------

void TCrossHair::SetCrossHPosX(double Value) {
  Store(FPosX, Value);
}

void TCrossHair::SetCrossHPosY(double Value) {
  Store(FPosY, Value);
}

void TCrossHair::SetCrossHColor(TColor Value) {
  Store(FColor, Value);
}

void TCrossHair::SetCrossHLayer(int32_t Value) {
  // Clamps before storing: 0 gives 1, 5 gives 2. It calls Changed directly, so it fires even when
  // the layer is unchanged.
  FLayer = Value < 1 ? 1 : Value > 2 ? 2 : Value;
  Changed();
}

void TCrossHair::SetCrossHMode(TCrossHMode Value) {
  Store(FMode, Value);
}

void TCrossHair::SetCrossHLineType(TPenStyle Value) {
  Store(FLineType, Value);
}

void TCrossHair::SetCrossHLineWid(int32_t Value) {
  Store(FLineWid, Value);
}

void TCrossHair::SetPos(double xpos, double ypos) {
  // Uses exact double comparison. When only one coordinate changes, both are still stored and the
  // handler fires once.
  if (xpos == FPosX && ypos == FPosY) return;
  FPosX = xpos;
  FPosY = ypos;
  Changed();
}

void TCrossHair::Assign(const TPersistent& Source) {
  AssignFrom<TCrossHair>(*this, Source, [this](const TCrossHair& From) {
    // The handler first: copying it is the one step that can fail.
    SetOnChange(From.OnChange());
    FPosX = From.FPosX;
    FPosY = From.FPosY;
    FColor = From.FColor;
    FMode = From.FMode;
    FLineType = From.FLineType;
    FLineWid = From.FLineWid;
    FLayer = From.FLayer;
  });
}

void TCrossHair::AssignTo(TPersistent& Dest) const {
  AssignInto<TCrossHair>(*this, Dest);
}

// ----------------------------------------------------------------------------------------------
// TCustomTextLabel
// ----------------------------------------------------------------------------------------------

void TCustomTextLabel::SetTxtLblPosX(double Value) {
  Store(FPosX, Value);
}

void TCustomTextLabel::SetTxtLblPosY(double Value) {
  Store(FPosY, Value);
}

void TCustomTextLabel::SetTxtLblLayer(int32_t Value) {
  // A value outside 1..16 is dropped silently, and nothing fires.
  if (Value < 1 || Value > 16) return;
  Store(FLayer, Value);
}

void TCustomTextLabel::SetTxtLblShadowDx(int32_t Value) {
  Store(FXShadow, Value);
}

void TCustomTextLabel::SetTxtLblShadowDy(int32_t Value) {
  Store(FYShadow, Value);
}

void TCustomTextLabel::SetTxtLblColorShadow(TColor Value) {
  Store(FColorShadow, Value);
}

void TCustomTextLabel::SetTxtLblAlignment(TAlignment Value) {
  Store(FAlignment, Value);
}

void TCustomTextLabel::SetTxtLblVertAlignment(TVerticalAlignment Value) {
  Store(FVertAlign, Value);
}

void TCustomTextLabel::SetTxtLblScreenPos(TTxtLblAttachMode Value) {
  Store(FAttachDat, Value);
}

void TCustomTextLabel::SetTxtLblColorBkg(TColor Value) {
  Store(FColorBkg, Value);
}

void TCustomTextLabel::SetTxtLblColorBrd(TColor Value) {
  Store(FColorBrd, Value);
}

void TCustomTextLabel::SetTxtLblTranspar(bool Value) {
  Store(FTransPar, Value);
}

void TCustomTextLabel::SetTxtLblFont(const TFont& Value) {
  // The label keeps its own font object and only takes over Value's attributes.
  FFont.Assign(Value);
  Changed();
}

void TCustomTextLabel::SetTxtLblCaption(const String& Value) {
  FCaption = Value;
  for (Char& C : FCaption) {
    // Covers U+0000 to U+001F except the line feed. "a\r\nb" is stored as "a \nb", since the
    // carriage return becomes a blank.
    if (C < u' ' && C != u'\n') C = u' ';
  }
  Changed();
}

void TCustomTextLabel::SetTxtLblMode(TTxtLblMode Value) {
  Store(FMode, Value);
}

void TCustomTextLabel::SetTxtLblVisible(bool Value) {
  Store(FVisible, Value);
}

void TCustomTextLabel::CopyFrom(const TCustomTextLabel& Source) {
  // The caption is copied into a local before anything changes, so an allocation failure here
  // leaves the label untouched.
  String Caption = Source.FCaption;
  CommitFrom(Source, Caption);
}

void TCustomTextLabel::CommitFrom(const TCustomTextLabel& Source, String& Caption) {
  // The font is the one step that can fail, and it changes nothing when it does (its name is
  // copied before any other attribute); everything after it cannot fail.
  FFont.Assign(Source.FFont);
  FPosX = Source.FPosX;
  FPosY = Source.FPosY;
  FLayer = Source.FLayer;
  FXShadow = Source.FXShadow;
  FYShadow = Source.FYShadow;
  FColorShadow = Source.FColorShadow;
  FAlignment = Source.FAlignment;
  FVertAlign = Source.FVertAlign;
  FAttachDat = Source.FAttachDat;
  FColorBkg = Source.FColorBkg;
  FColorBrd = Source.FColorBrd;
  FTransPar = Source.FTransPar;
  // Takes over the caller's string without copying it; Caption receives the label's old caption in
  // return.
  FCaption.swap(Caption);
  FMode = Source.FMode;
  FVisible = Source.FVisible;
}

void TCustomTextLabel::Assign(const TPersistent& Source) {
  AssignFrom<TCustomTextLabel>(*this, Source, [this](const TCustomTextLabel& From) {
    // Everything that can fail comes before the first change.
    TNotifyEvent Handler = From.OnChange();
    CopyFrom(From);
    SetOnChange(std::move(Handler));
  });
}

void TCustomTextLabel::AssignTo(TPersistent& Dest) const {
  // Passes *this to AssignInto, which accepts only a TCustomTextLabel as Dest.
  AssignInto<TCustomTextLabel>(*this, Dest);
}

}  // namespace qbl
