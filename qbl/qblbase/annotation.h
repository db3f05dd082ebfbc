// SPDX-License-Identifier: MIT
// Chart annotation objects: the format of date and time labels, a crosshair, a text label.
//
// These objects hold the state of annotations that chart components draw: their fields, change
// notification and copying. None has an owner; whoever embeds one creates and frees it.
//
// Change notification: each object has an `OnChange` event and `Changed()`, which calls the
// handler with the object as sender when one is assigned. Setters store and then call
// `Changed()`; each setter's comment says whether it fires always or only when the value
// differs. Constructors and `Assign` never fire.
//
// Copying: `Assign(Source)` copies from an object of the same class (or a class derived from
// it), the `OnChange` handler included, so both objects then notify the same handler. Any other
// source raises EConvertError "Cannot assign a X to a Y" (the copy protocol of rtl/classes.h).
//
//   TCustomTextLabel Label;             // at 100/10, layer 1, centred, silver on black border
//   Label.SetOnChange([](TObject*) { /* redraw */ });
//   Label.SetTxtLblCaption(u"Peak\tA");  // stored as "Peak A": control characters become blanks
//   Label.SetTxtLblLayer(17);           // ignored: layers are 1..16; nothing fires
//
// A text label also writes itself into an open text file as an XML-like block and reads itself
// back (`WriteToOpenXMLFile`, `ReadFromOpenXMLFile`; see their comments for the format).
#ifndef QBL_QBLBASE_ANNOTATION_H
#define QBL_QBLBASE_ANNOTATION_H

#include <cstdint>

#include "qbl/qblbase/types.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/changes.h"
#include "qbl/rtl/classes.h"
#include "qbl/rtl/font.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/textfile.h"
#include "qbl/rtl/types.h"

namespace qbl {

// The format of the date and time labels of a time axis. A new object has every field at zero:
// tfHHMMSS, separators U+0000, ylNone, no month names, doMMDDYY, dtNone, no handler.
// Thread safety: one thread at a time.
class QBL_API TDTLabel : public TNotifyingPersistent {
 public:
  TTimeFormat TimeFormat() const { return FTimeFormat; }
  // Stores the format and fires, even when it is the current one.
  void SetTimeFormat(TTimeFormat Value);

  Char DateSeparator() const { return FDateSeparator; }
  // Stores the separator; fires only when it differs from the current one.
  void SetDateSeparator(Char Value);

  Char TimeSeparator() const { return FTimeSeparator; }
  // Stores the separator; fires only when it differs.
  void SetTimeSeparator(Char Value);

  TYearLength YearLength() const { return FYearLength; }
  // Stores the year length; fires only when it differs.
  void SetYearLength(TYearLength Value);

  // Whether months are written as names rather than numbers.
  bool MonthName() const { return FMonthName; }
  // Stores the flag; fires only when it differs.
  void SetMonthName(bool Value);

  TDateOrder DateOrder() const { return FDateOrder; }
  // Stores the order and fires, even when it is the current one (the capital A is the
  // published name).
  void SetDAteOrder(TDateOrder Value);

  TDateForTime DateForTime() const { return FDateForTime; }
  // Stores the choice; fires only when it differs.
  void SetDateForTime(TDateForTime Value);

  // Fires OnChange with this object as sender when a handler is assigned.
  using TNotifyingPersistent::Changed;

  // From a TDTLabel: copies the seven format fields and the OnChange handler; fires nothing.
  void Assign(const TPersistent& Source) override;
  // Into a TDTLabel: Dest.Assign(*this); any other Dest raises EConvertError.
  void AssignTo(TPersistent& Dest) const override;

 private:
  TTimeFormat FTimeFormat = tfHHMMSS;
  Char FDateSeparator = 0;
  Char FTimeSeparator = 0;
  TYearLength FYearLength = ylNone;
  bool FMonthName = false;
  TDateOrder FDateOrder = doMMDDYY;
  TDateForTime FDateForTime = dtNone;
};

// A crosshair at a position in data coordinates. A new object has every field at zero: at 0/0,
// black, chOff, psSolid, width 0, layer 0, no handler. Every setter stores and fires, even when
// the value is the current one.
// Thread safety: one thread at a time.
class QBL_API TCrossHair : public TNotifyingPersistent {
 public:
  double PosX() const { return FPosX; }
  void SetCrossHPosX(double Value);

  double PosY() const { return FPosY; }
  void SetCrossHPosY(double Value);

  TColor Color() const { return FColor; }
  void SetCrossHColor(TColor Value);

  // The chart layer the crosshair belongs to: 1 or 2 once set.
  int32_t Layer() const { return FLayer; }
  // Stores Value clamped to 1..2 (0 and below give 1, 3 and above give 2) and fires.
  void SetCrossHLayer(int32_t Value);

  TCrossHMode Mode() const { return FMode; }
  void SetCrossHMode(TCrossHMode Value);

  TPenStyle LineType() const { return FLineType; }
  void SetCrossHLineType(TPenStyle Value);

  // The line width in pixels, stored as given (no range check).
  int32_t LineWid() const { return FLineWid; }
  void SetCrossHLineWid(int32_t Value);

  // Moves the crosshair: when either coordinate differs from the stored one, stores both and
  // fires once; when both are equal, does nothing.
  void SetPos(double xpos, double ypos);

  // Fires OnChange with this object as sender when a handler is assigned.
  using TNotifyingPersistent::Changed;

  // From a TCrossHair: copies position, color, mode, line type, line width, layer (as it is,
  // without clamping) and the OnChange handler; fires nothing.
  void Assign(const TPersistent& Source) override;
  // Into a TCrossHair: Dest.Assign(*this); any other Dest raises EConvertError.
  void AssignTo(TPersistent& Dest) const override;

 private:
  double FPosX = 0;
  double FPosY = 0;
  TColor FColor = 0;
  TCrossHMode FMode = chOff;
  TPenStyle FLineType = psSolid;
  int32_t FLineWid = 0;
  int32_t FLayer = 0;
};

// A text label: a caption at a position, with colors, a shadow, alignments, a font and a frame
// style. Every setter stores and fires, even when the value is the current one, except
// SetTxtLblLayer, which ignores layers outside 1..16.
// Thread safety: one thread at a time.
class QBL_API TCustomTextLabel : public TNotifyingPersistent {
 public:
  // A label at 100/10 in layer 1, centred horizontally and aligned to the bottom, with a
  // silver ($C0C0C0) background, a black border, a gray ($808080) shadow at offset 0/0, mode
  // tlsimple, attached to nothing, visible, not transparent, an empty caption and a new font
  // (DejaVu Sans, 8 points, black). Fires nothing.
  TCustomTextLabel() = default;

  double PosX() const { return FPosX; }
  void SetTxtLblPosX(double Value);

  double PosY() const { return FPosY; }
  void SetTxtLblPosY(double Value);

  // The chart layer, 1..16.
  int32_t Layer() const { return FLayer; }
  // Stores Value and fires when it lies in 1..16; any other value is ignored and nothing fires.
  void SetTxtLblLayer(int32_t Value);

  // The shadow's offset in pixels.
  int32_t XShadow() const { return FXShadow; }
  void SetTxtLblShadowDx(int32_t Value);
  int32_t YShadow() const { return FYShadow; }
  void SetTxtLblShadowDy(int32_t Value);

  TColor ColorShadow() const { return FColorShadow; }
  void SetTxtLblColorShadow(TColor Value);

  TAlignment Alignment() const { return FAlignment; }
  void SetTxtLblAlignment(TAlignment Value);

  TVerticalAlignment VertAlign() const { return FVertAlign; }
  void SetTxtLblVertAlignment(TVerticalAlignment Value);

  // Which coordinates are attached to the chart's data rather than to the screen.
  TTxtLblAttachMode AttachDat() const { return FAttachDat; }
  void SetTxtLblScreenPos(TTxtLblAttachMode Value);

  TColor ColorBkg() const { return FColorBkg; }
  void SetTxtLblColorBkg(TColor Value);

  TColor ColorBrd() const { return FColorBrd; }
  void SetTxtLblColorBrd(TColor Value);

  // Whether the background is left unpainted.
  bool TransPar() const { return FTransPar; }
  void SetTxtLblTranspar(bool Value);

  // The label's own font.
  const TFont& Font() const { return FFont; }
  // Copies Value's attributes (name, size, color, style) into the label's own font, which stays
  // the same object, and fires.
  void SetTxtLblFont(const TFont& Value);

  const String& Caption() const { return FCaption; }
  // Stores Value with every character below U+0020 except the line feed replaced by a blank
  // (a tab becomes a blank, a line feed stays), and fires.
  void SetTxtLblCaption(const String& Value);

  // The frame style: tlOff, tlsimple, tlBox, tlUnderline, tlShadow.
  TTxtLblMode Mode() const { return FMode; }
  void SetTxtLblMode(TTxtLblMode Value);

  bool Visible() const { return FVisible; }
  void SetTxtLblVisible(bool Value);

  // Fires OnChange with this object as sender when a handler is assigned.
  using TNotifyingPersistent::Changed;

  // From a TCustomTextLabel: copies every field, the font's attributes into this label's own
  // font, the caption as it is (without the setter's filter) and the OnChange handler; fires
  // nothing.
  void Assign(const TPersistent& Source) override;
  // Into a TCustomTextLabel: Dest.Assign(*this); any other Dest raises EConvertError.
  void AssignTo(TPersistent& Dest) const override;

  // Writes the label as an XML-like block into F, a text file open for writing, at its current
  // position. Every line but the empty second one starts with P, Indent blanks (Indent limited
  // to 1..255), and every line ends with the file's line end. A new label written with DataID
  // "Lbl1" gives:
  //
  //   P<?xml version="1.0"?>                       only when CreateXMLHeader is true
  //                                                an empty line
  //   P<!-- TCustomTextLabel / QBL Component Suite -->
  //   P<custtextlbl sig="VAZARozaz" vers="1.0" id="Lbl1">
  //   P  <posxy x= 1.000E+0002 y= 1.000E+0001 />
  //   P  <caption></caption>
  //   P  <colors brd=$000000 bg=$C0C0C0 shdw=$808080 />
  //   P  <shadowofs dx=0 dy=0 />
  //   P  <layer val=1 />
  //   P  <transparent val=0 />
  //   P  <visible val=1 />
  //   P  <alignment horiz=taCenter vert=vaBottom />
  //   P  <attachmode val=tlamNone />
  //   P  <font name="DejaVu Sans" size=8 color=$000000 style="" />
  //   P  <style val=tlsimple />
  //   P</custtextlbl>
  //
  // Positions keep four significant digits (123.456 is written 1.235E+0002); colors are written
  // as their low 24 bits, so a system color loses its top byte; the font style lists fsBold,
  // fsItalic, fsUnderline, fsStrikeOut as present, separated by one blank. The caption, the font
  // name and DataID are written unchanged: nothing is escaped. The label is not changed and
  // nothing fires. File errors raise EInOutError.
  void WriteToOpenXMLFile(TextFile& F, bool CreateXMLHeader, const String& DataID,
                          int32_t Indent) const;

  // Reads the label back from F, a text file open for reading, from its current position.
  //
  // The block starts on the first whole line that contains "<custtextlbl" and "vazarozaz"
  // (ASCII case ignored) and, when DataID is not empty, whose id equals DataID: the id is the
  // text between 'id="' and the next '"' (empty without them), and both are compared in ASCII
  // lower case without surrounding blanks. An empty DataID takes the first block. A start tag
  // split over two lines is not found.
  //
  // Then elements are read one after another, character by character: the tag text runs from
  // the next "<" up to the next ">", its name up to the first blank. A tag ending in "/>" has no
  // content (and names nothing known without a blank after its name: "<layer/>"). Any other
  // tag's content runs up to the next ">", so such a tag swallows the tag after it; a caption's
  // content runs up to "</caption>" in any letter case, so it may hold ">". Names are compared
  // in ASCII lower case; unknown ones are skipped. Reading stops after the end element
  // "</custtextlbl>" and its content, the text up to and including the next ">", which leaves F
  // where a reader of further objects continues.
  //
  // Position, caption, colors, shadow offsets, layer, transparency, visibility (true for the
  // value 1 only), alignments, attachment mode, font (name, size, color, style list) and mode
  // are set as read, without the setters' checks: a layer of 20 is kept, a caption is not
  // filtered. A missing or malformed number reads as 0; an unknown alignment, attachment or mode
  // name leaves that property as it was, an empty font name keeps the font's name, a font size
  // too large for the font to hold as a height in pixels keeps the font's size, and unknown names
  // in the font's style list are passed over.
  //
  // Returns true and fires OnChange once when a block was read up to its end element. Returns
  // false, with the label unchanged and nothing fired, when no start line is found or the file
  // ends before the end element. File errors raise EInOutError, the label again unchanged.
  bool ReadFromOpenXMLFile(TextFile& F, const String& DataID);

 private:
  // Copies every property of Source but the OnChange handler; the font's attributes are copied
  // into this label's own font. All or nothing: when memory runs out, std::bad_alloc leaves
  // this label as it was.
  void CopyFrom(const TCustomTextLabel& Source);
  // CopyFrom with the caption given apart (Caption is taken over; Source's own is ignored), so
  // that a label built aside can be committed without copying its caption.
  void CommitFrom(const TCustomTextLabel& Source, String& Caption);

  double FPosX = 100.0;
  double FPosY = 10.0;
  int32_t FLayer = 1;
  int32_t FXShadow = 0;
  int32_t FYShadow = 0;
  TColor FColorShadow = 0x808080;
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVertAlign = vaBottom;
  TTxtLblAttachMode FAttachDat = tlamNone;
  TColor FColorBkg = 0xC0C0C0;
  TColor FColorBrd = 0;
  bool FTransPar = false;
  TFont FFont;
  String FCaption;
  TTxtLblMode FMode = tlsimple;
  bool FVisible = true;
};

}  // namespace qbl

#endif  // QBL_QBLBASE_ANNOTATION_H
