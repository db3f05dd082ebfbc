// SPDX-License-Identifier: MIT
// The text label's XML-like block in a text file: writing it and reading it back.
#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

#include "qbl/qblbase/annotation.h"
#include "qbl/qblbase/nametables.h"
#include "qbl/qblbase/scan_internal.h"
#include "qbl/streams/streams.h"
#include "qbl/streams/streams_internal.h"
#include "qbl/stringl/edit.h"
#include "qbl/stringl/format.h"
#include "qbl/stringl/tags_internal.h"
#include "qbl/stringl/tokenize.h"

namespace qbl {
namespace {

// The elements of a label block, in the order of kElementNames.
enum TLabelElement : uint8_t {
  lePosXY,
  leColors,
  leShadowOfs,
  leLayer,
  leTransparent,
  leVisible,
  leAlignment,
  leAttachMode,
  leFont,
  leStyle,
  leCaption,
  leEnd,
  leUnknown
};

const std::array<String, leUnknown> kElementNames = {
    u"posxy",     u"colors",     u"shadowofs", u"layer", u"transparent", u"visible",
    u"alignment", u"attachmode", u"font",      u"style", u"caption",     u"/custtextlbl"};

// One element as read from the file; only the caption's content is kept.
struct TElement {
  TLabelElement Kind = leUnknown;
  String Attributes;
  String Content;
};

// ----------------------------------------------------------------------------------------------
// Writing
// ----------------------------------------------------------------------------------------------

// A position in the 12-character exponent form: sign position, d.ddd, "E", sign, four digits.
String PositionText(double Value) {
  return strff(Value, 12, -1);
}

// The low 24 bits of a color as six hexadecimal digits (system colors lose their top byte).
String ColorText(TColor Value) {
  return IntToHexStr(Value, 6);
}

// The names of the font's styles in the order bold, italic, underline, strike-out.
String StyleListText(TFontStyles Styles) {
  String List;
  for (TFontStyle S : {fsBold, fsItalic, fsUnderline, fsStrikeOut}) {
    if (!Styles.Contains(S)) continue;
    if (!List.empty()) List += u' ';
    List += xmlFontStyle[S];
  }
  return List;
}

// ----------------------------------------------------------------------------------------------
// Finding the block
// ----------------------------------------------------------------------------------------------

// The id of a lower-cased start line: the text between 'id="' and the next '"' without
// surrounding blanks; empty when either quote is missing.
String StartLineId(const String& Line) {
  const int32_t Open = NumberedPos(u"id=\"", Line, 1, 1, false);
  if (Open == 0) return String();
  const int32_t ValueStart = Open + 4;
  const int32_t Close = NumberedPos(u"\"", Line, ValueStart, 1, false);
  if (Close == 0) return String();
  return StripLTBlanks(Line.substr(static_cast<std::size_t>(ValueStart - 1),
                                   static_cast<std::size_t>(Close - ValueStart)));
}

// Reads whole lines up to and including the start line of the wanted block; false at the end
// of the file. Ids are compared in ASCII lower case without surrounding blanks (so an id written
// with blanks around it is found by itself); an empty DataID takes any block.
bool FindStartLine(TextFile& F, const String& DataID) {
  const String WantedId = StripLTBlanks(AsciiLowerCase(DataID));
  String Line;
  while (!F.Eof()) {
    F.ReadLn(Line);
    Line = AsciiLowerCase(Line);
    if (Line.find(u"<custtextlbl") == String::npos || Line.find(u"vazarozaz") == String::npos)
      continue;
    if (DataID.empty() || StartLineId(Line) == WantedId) return true;
  }
  return false;
}

// ----------------------------------------------------------------------------------------------
// Reading elements
// ----------------------------------------------------------------------------------------------

// The characters up to and including the next ">", or up to the end of the file.
String ReadThroughGreater(detail::TTextFileSource& In) {
  String Text;
  Char C = 0;
  while (In.Next(C)) {
    Text += C;
    if (C == u'>') break;
  }
  return Text;
}

// True for the blanks that hand-edited files put inside an end tag.
bool IsTagBlank(Char C) {
  return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}

// Reads a caption's content up to its end tag, which may have blanks after "</" and before ">"
// and any letter case ("</Caption >"), and consumes that tag. The caption is not escaped when
// written, so it runs up to its own end tag whatever it holds (">" and other tags included). At
// the end of the file Content holds everything read.
//
// The end tag is recognised as it arrives, one character at a time, from the last "<": a "<"
// always starts a new candidate, as no end tag holds one, so nothing is ever read twice.
void ReadCaptionContent(detail::TTextFileSource& In, String& Content) {
  static constexpr StringView kName = u"caption";
  // Where the candidate stands: not in one, after "<", after "</" (and blanks), within the
  // name (kName.size() characters matched at most), after the name (and blanks).
  enum TState : uint8_t { sNone, sOpen, sSlash, sName, sAfterName };
  TState State = sNone;
  std::size_t Matched = 0;
  std::size_t TagStart = 0;
  Content.clear();
  Char C = 0;
  while (In.Next(C)) {
    Content += C;
    if (C == u'<') {
      State = sOpen;
      Matched = 0;
      TagStart = Content.size() - 1;
      continue;
    }
    switch (State) {
      case sNone:
        break;
      case sOpen:
        State = C == u'/' ? sSlash : sNone;
        break;
      case sSlash:
      case sName:
        if (State == sSlash && IsTagBlank(C)) break;
        if (AsciiLowCase(C) == kName[Matched]) {
          State = ++Matched == kName.size() ? sAfterName : sName;
        } else {
          State = sNone;
        }
        if (State != sName) Matched = 0;
        break;
      case sAfterName:
        if (C == u'>') {
          Content.resize(TagStart);
          return;
        }
        if (!IsTagBlank(C)) State = sNone;
        break;
    }
  }
}

// Reads the next element. False when the file ends before a tag text closed by ">".
bool ReadElement(detail::TTextFileSource& In, TElement& E) {
  Char C = 0;
  while (In.Next(C) && C != u'<') {
  }
  const String Tag = ReadThroughGreater(In);
  if (Tag.empty() || Tag.back() != u'>') return false;

  detail::TTagParts Parts = detail::SplitTagText(Tag);
  const bool EmptyElement = Tag.find(u"/>") != String::npos;
  // An empty element needs a blank after its name: "<layer/>" names nothing known.
  const bool Named = !EmptyElement || Tag.find(u' ') != String::npos;
  const int32_t Ix = Named ? StringIx(Parts.Name, kElementNames) : 0;
  E.Kind = Ix > 0 ? static_cast<TLabelElement>(Ix - 1) : leUnknown;
  E.Attributes = std::move(Parts.Attributes);
  E.Content.clear();
  if (EmptyElement) return true;

  if (E.Kind == leCaption) {
    ReadCaptionContent(In, E.Content);
  } else {
    // The content of any other element runs up to the next ">" and is not used. For the end
    // element this is the text a caller reading further objects from the file continues after.
    ReadThroughGreater(In);
  }
  return true;
}

// The value of attribute Name scanned from its first character.
double AttribFP(const String& Attributes, const String& Name) {
  int32_t Pos = 1;
  return ScanFPNum(ScanForXMLAttrib(Attributes, Name), true, dsBoth, Pos);
}

int32_t AttribDecimal(const String& Attributes, const String& Name) {
  int32_t Pos = 1;
  return ScanDecimal(ScanForXMLAttrib(Attributes, Name), Pos);
}

TColor AttribColor(const String& Attributes, const String& Name) {
  int32_t Pos = 1;
  return static_cast<TColor>(ScanHexNum(ScanForXMLAttrib(Attributes, Name), Pos));
}

// Sets Value to the enumeration value named by attribute Name in Names (exact letter case);
// leaves it unchanged for an unknown name.
template <class Enum, std::size_t N>
void AttribEnum(const String& Attributes, const String& Name,
                const std::array<StringView, N>& Names, Enum& Value) {
  const std::vector<String> Items(Names.begin(), Names.end());
  const int32_t Ix = StringIx(ScanForXMLAttrib(Attributes, Name), Items);
  if (Ix >= 1) Value = static_cast<Enum>(Ix - 1);
}

// Sets the font's size in points unless the font cannot hold it: a size whose height in pixels at
// the font's resolution needs more than 32 bits leaves the size as it was.
void SetFontSize(TFont& Font, int32_t Size) {
  const int64_t Pixels = std::llabs(static_cast<int64_t>(Size) * Font.PixelsPerInch()) / 72;
  if (Pixels < std::numeric_limits<int32_t>::max()) Font.SetSize(Size);
}

// The font styles named in a blank-separated list; unknown names are passed over.
TFontStyles StyleListStyles(const String& List) {
  const std::vector<String> Names(xmlFontStyle.begin(), xmlFontStyle.end());
  TOpenStringArray Words;
  Tokenize(List, u" ", Words);
  TFontStyles Styles;
  for (const String& Word : Words) {
    const int32_t Ix = StringIx(Word, Names);
    if (Ix >= 1) Styles.Include(static_cast<TFontStyle>(Ix - 1));
  }
  return Styles;
}

}  // namespace

void TCustomTextLabel::WriteToOpenXMLFile(TextFile& F, bool CreateXMLHeader, const String& DataID,
                                          int32_t Indent) const {
  const String P = MultiChar(u' ', Indent);
  if (CreateXMLHeader) F.WriteLn(P, u"<?xml version=\"1.0\"?>");
  F.WriteLn();
  F.WriteLn(P, u"<!-- TCustomTextLabel / QBL Component Suite -->");
  F.WriteLn(P, u"<custtextlbl sig=\"VAZARozaz\" vers=\"1.0\" id=\"", DataID, u"\">");
  F.WriteLn(P, u"  <posxy x=", PositionText(FPosX), u" y=", PositionText(FPosY), u" />");
  F.WriteLn(P, u"  <caption>", FCaption, u"</caption>");
  F.WriteLn(P, u"  <colors brd=$", ColorText(FColorBrd), u" bg=$", ColorText(FColorBkg), u" shdw=$",
            ColorText(FColorShadow), u" />");
  F.WriteLn(P, u"  <shadowofs dx=", FXShadow, u" dy=", FYShadow, u" />");
  F.WriteLn(P, u"  <layer val=", FLayer, u" />");
  F.WriteLn(P, u"  <transparent val=", BoolToStr(FTransPar, 3), u" />");
  F.WriteLn(P, u"  <visible val=", BoolToStr(FVisible, 3), u" />");
  F.WriteLn(P, u"  <alignment horiz=", xmlAlignment[FAlignment], u" vert=",
            xmlVerticalAlignment[FVertAlign], u" />");
  F.WriteLn(P, u"  <attachmode val=", xmlTxtLblAttachMode[FAttachDat], u" />");
  F.WriteLn(P, u"  <font name=\"", FFont.Name(), u"\" size=", FFont.Size(), u" color=$",
            ColorText(FFont.Color()), u" style=\"", StyleListText(FFont.Style()), u"\" />");
  F.WriteLn(P, u"  <style val=", xmlTxtLblMode[FMode], u" />");
  F.WriteLn(P, u"</custtextlbl>");
}

bool TCustomTextLabel::ReadFromOpenXMLFile(TextFile& F, const String& DataID) {
  if (!FindStartLine(F, DataID)) return false;
  // Read into a copy: a block cut short by the end of the file leaves this label as it was.
  TCustomTextLabel Read;
  Read.CopyFrom(*this);
  detail::TTextFileSource In(F);
  TElement E;
  for (;;) {
    if (!ReadElement(In, E)) return false;
    const String& A = E.Attributes;
    switch (E.Kind) {
      case lePosXY:
        Read.FPosX = AttribFP(A, u"x");
        Read.FPosY = AttribFP(A, u"y");
        break;
      case leColors:
        Read.FColorBrd = AttribColor(A, u"brd");
        Read.FColorBkg = AttribColor(A, u"bg");
        Read.FColorShadow = AttribColor(A, u"shdw");
        break;
      case leShadowOfs:
        Read.FXShadow = AttribDecimal(A, u"dx");
        Read.FYShadow = AttribDecimal(A, u"dy");
        break;
      case leLayer:
        Read.FLayer = AttribDecimal(A, u"val");
        break;
      case leTransparent:
        Read.FTransPar = AttribDecimal(A, u"val") == 1;
        break;
      case leVisible:
        Read.FVisible = AttribDecimal(A, u"val") == 1;
        break;
      case leAlignment:
        AttribEnum(A, u"horiz", xmlAlignment, Read.FAlignment);
        AttribEnum(A, u"vert", xmlVerticalAlignment, Read.FVertAlign);
        break;
      case leAttachMode:
        AttribEnum(A, u"val", xmlTxtLblAttachMode, Read.FAttachDat);
        break;
      case leFont:
        Read.FFont.SetName(ScanForXMLAttrib(A, u"name"));  // an empty name is ignored
        SetFontSize(Read.FFont, AttribDecimal(A, u"size"));
        Read.FFont.SetColor(AttribColor(A, u"color"));
        Read.FFont.SetStyle(StyleListStyles(ScanForXMLAttrib(A, u"style")));
        break;
      case leStyle:
        AttribEnum(A, u"val", xmlTxtLblMode, Read.FMode);
        break;
      case leCaption:
        Read.FCaption = std::move(E.Content);
        break;
      case leEnd:
        CommitFrom(Read, Read.FCaption);
        Changed();
        return true;
      case leUnknown:
        break;
    }
  }
}

}  // namespace qbl
