// SPDX-License-Identifier: MIT
// The chart annotation objects: setters, change notification and copying.
#include "qbl/qblbase/annotation.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// TDTLabel
// ----------------------------------------------------------------------------------------------

void TDTLabel::SetTimeFormat(TTimeFormat Value) {
  FTimeFormat = Value;
  Changed();
}

void TDTLabel::SetDateSeparator(Char Value) {
  if (Value == FDateSeparator) return;
  FDateSeparator = Value;
  Changed();
}

void TDTLabel::SetTimeSeparator(Char Value) {
  if (Value == FTimeSeparator) return;
  FTimeSeparator = Value;
  Changed();
}

void TDTLabel::SetYearLength(TYearLength Value) {
  if (Value == FYearLength) return;
  FYearLength = Value;
  Changed();
}

void TDTLabel::SetMonthName(bool Value) {
  if (Value == FMonthName) return;
  FMonthName = Value;
  Changed();
}

void TDTLabel::SetDAteOrder(TDateOrder Value) {
  FDateOrder = Value;
  Changed();
}

void TDTLabel::SetDateForTime(TDateForTime Value) {
  if (Value == FDateForTime) return;
  FDateForTime = Value;
  Changed();
}

void TDTLabel::Changed() {
  if (FOnChange) FOnChange(this);
}

void TDTLabel::Assign(const TPersistent& Source) {
  AssignFrom<TDTLabel>(*this, Source, [this](const TDTLabel& From) {
    // The handler first: copying it is the one step that can fail.
    FOnChange = From.FOnChange;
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
  AssignInto<TDTLabel>(*this, Dest);
}

// ----------------------------------------------------------------------------------------------
// TCrossHair
// ----------------------------------------------------------------------------------------------

void TCrossHair::SetCrossHPosX(double Value) {
  FPosX = Value;
  Changed();
}

void TCrossHair::SetCrossHPosY(double Value) {
  FPosY = Value;
  Changed();
}

void TCrossHair::SetCrossHColor(TColor Value) {
  FColor = Value;
  Changed();
}

void TCrossHair::SetCrossHLayer(int32_t Value) {
  FLayer = Value < 1 ? 1 : Value > 2 ? 2 : Value;
  Changed();
}

void TCrossHair::SetCrossHMode(TCrossHMode Value) {
  FMode = Value;
  Changed();
}

void TCrossHair::SetCrossHLineType(TPenStyle Value) {
  FLineType = Value;
  Changed();
}

void TCrossHair::SetCrossHLineWid(int32_t Value) {
  FLineWid = Value;
  Changed();
}

void TCrossHair::SetPos(double xpos, double ypos) {
  if (xpos == FPosX && ypos == FPosY) return;
  FPosX = xpos;
  FPosY = ypos;
  Changed();
}

void TCrossHair::Changed() {
  if (FOnChange) FOnChange(this);
}

void TCrossHair::Assign(const TPersistent& Source) {
  AssignFrom<TCrossHair>(*this, Source, [this](const TCrossHair& From) {
    // The handler first: copying it is the one step that can fail.
    FOnChange = From.FOnChange;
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
  FPosX = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblPosY(double Value) {
  FPosY = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblLayer(int32_t Value) {
  if (Value < 1 || Value > 16) return;
  FLayer = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblShadowDx(int32_t Value) {
  FXShadow = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblShadowDy(int32_t Value) {
  FYShadow = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblColorShadow(TColor Value) {
  FColorShadow = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblAlignment(TAlignment Value) {
  FAlignment = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblVertAlignment(TVerticalAlignment Value) {
  FVertAlign = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblScreenPos(TTxtLblAttachMode Value) {
  FAttachDat = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblColorBkg(TColor Value) {
  FColorBkg = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblColorBrd(TColor Value) {
  FColorBrd = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblTranspar(bool Value) {
  FTransPar = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblFont(const TFont& Value) {
  FFont.Assign(Value);
  Changed();
}

void TCustomTextLabel::SetTxtLblCaption(const String& Value) {
  FCaption = Value;
  for (Char& C : FCaption) {
    if (C < u' ' && C != u'\n') C = u' ';
  }
  Changed();
}

void TCustomTextLabel::SetTxtLblMode(TTxtLblMode Value) {
  FMode = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblVisible(bool Value) {
  FVisible = Value;
  Changed();
}

void TCustomTextLabel::Changed() {
  if (FOnChange) FOnChange(this);
}

void TCustomTextLabel::CopyFrom(const TCustomTextLabel& Source) {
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
  FCaption.swap(Caption);
  FMode = Source.FMode;
  FVisible = Source.FVisible;
}

void TCustomTextLabel::Assign(const TPersistent& Source) {
  AssignFrom<TCustomTextLabel>(*this, Source, [this](const TCustomTextLabel& From) {
    // Everything that can fail comes before the first change.
    TNotifyEvent Handler = From.FOnChange;
    CopyFrom(From);
    FOnChange.swap(Handler);
  });
}

void TCustomTextLabel::AssignTo(TPersistent& Dest) const {
  AssignInto<TCustomTextLabel>(*this, Dest);
}

}  // namespace qbl
