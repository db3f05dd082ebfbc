// SPDX-License-Identifier: MIT
// TStringArray: the XML-like block in a text file, written and read.
#include <algorithm>
#include <cerrno>
#include <string>

#include "qbl/dstruct/errors.h"
#include "qbl/dstruct/strarray.h"
#include "qbl/dstruct/xmlblock_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/sysio_internal.h"
#include "qbl/streams/streams.h"

namespace qbl {
namespace {

constexpr StringView kTagName = u"strarray";
constexpr StringView kSignature = u"QBLStrArr";

// The element names of the block, the end of the file ("") and anything else, in the order of
// TElement.
const String kTags[] = {u"numcols", u"numrows",   u"colattr", u"rowattr",
                        u"cell",    u"/strarray", u"",        u"\x01"};
enum TElement : int32_t { eNumCols, eNumRows, eColAttr, eRowAttr, eCell, eEnd, eEndOfFile };

// A text as cell bytes: every character must be the image of a Windows-1252 byte, and there
// may be at most 255 of them.
bool ToCellBytes(const String& Text, ShortString& Bytes) {
  if (Text.size() > kShortStringMax) return false;
  Bytes.clear();
  for (const Char C : Text) {
    const uint8_t B = CharToAnsiChar(C);
    if (AnsiCharToChar(B) != C) return false;
    Bytes += static_cast<char>(B);
  }
  return true;
}

// What a block holds, as read and checked element by element.
struct TBlockContents {
  int64_t Columns = 0;
  int64_t Rows = 0;
  struct TCell {
    int32_t Col;
    int32_t Row;
    ShortString Text;
  };
  std::vector<TCell> Cells;
  std::vector<std::pair<int32_t, uint8_t>> ColAttribs;
  std::vector<std::pair<int32_t, uint8_t>> RowAttribs;
};

// An attribute value as an integer within Lo..Hi.
bool AttribInteger(const String& Attributes, StringView Name, int64_t Lo, int64_t Hi,
                   int64_t& Value) {
  return detail::ParseBlockInteger(ScanForXMLAttrib(Attributes, String(Name)), Lo, Hi, Value);
}

// Reads one attribute element (colattr or rowattr) into List.
bool ReadAttribElement(const String& Attributes, StringView IndexName,
                       std::vector<std::pair<int32_t, uint8_t>>& List) {
  int64_t Ix = 0;
  int64_t Value = 0;
  if (!AttribInteger(Attributes, IndexName, 1, INT32_MAX, Ix) ||
      !AttribInteger(Attributes, u"val", 0, 255, Value)) {
    return false;
  }
  List.emplace_back(static_cast<int32_t>(Ix), static_cast<uint8_t>(Value));
  return true;
}

// Reads the elements after the start line up to the end element into B, which grows only with
// what the block holds; false for a malformed block.
bool ReadBlockElements(TextFile& F, TBlockContents& B) {
  for (;;) {
    String Attributes;
    String Content;
    const int32_t Element = ReadNextTagInTextFile(F, kTags, Attributes, Content);
    switch (Element) {
      case eNumCols:
        if (!AttribInteger(Attributes, u"val", 1, INT32_MAX - 1, B.Columns)) return false;
        break;
      case eNumRows:
        if (!AttribInteger(Attributes, u"val", 1, INT32_MAX - 1, B.Rows)) return false;
        break;
      case eColAttr:
        if (!ReadAttribElement(Attributes, u"col", B.ColAttribs)) return false;
        break;
      case eRowAttr:
        if (!ReadAttribElement(Attributes, u"row", B.RowAttribs)) return false;
        break;
      case eCell: {
        int64_t Col = 0;
        int64_t Row = 0;
        String Text;
        ShortString Bytes;
        if (!AttribInteger(Attributes, u"col", 0, INT32_MAX, Col) ||
            !AttribInteger(Attributes, u"row", 1, INT32_MAX, Row) ||
            !detail::UnescapeBlockText(Content, Text) || !ToCellBytes(Text, Bytes)) {
          return false;
        }
        B.Cells.push_back({static_cast<int32_t>(Col), static_cast<int32_t>(Row), std::move(Bytes)});
        break;
      }
      case eEnd:
        return true;
      case eEndOfFile:
        return false;
      default:  // an element this version does not know is skipped
        break;
    }
  }
}

// True when the geometry is given and everything lies inside it.
bool IsConsistent(const TBlockContents& B) {
  if (B.Columns < 1 || B.Rows < 1) return false;
  const auto Inside = [](const auto& List, int64_t Limit) {
    return std::all_of(List.begin(), List.end(), [&](const auto& A) { return A.first <= Limit; });
  };
  return Inside(B.ColAttribs, B.Columns) && Inside(B.RowAttribs, B.Rows) &&
         std::all_of(B.Cells.begin(), B.Cells.end(), [&](const TBlockContents::TCell& C) {
           return C.Col <= B.Columns && C.Row <= B.Rows;
         });
}

}  // namespace

template <class PutLineFn>
void TStringArray::FormatXMLLines(bool CreateXMLHeader, const String& DataID,
                                  PutLineFn&& PutLine) const {
  const auto Element = [](StringView Name, StringView Index, int32_t Ix, int32_t Value) {
    String Line = u"  <" + String(Name) + u" ";
    if (!Index.empty()) Line += String(Index) + u"=" + IntToStr(Ix) + u" ";
    return Line + u"val=" + IntToStr(Value) + u" />";
  };
  if (CreateXMLHeader) PutLine(u"<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
  PutLine(String());
  PutLine(detail::BlockComment(u"TStringArray"));
  PutLine(detail::BlockStartTag(kTagName, kSignature, DataID));
  PutLine(Element(u"numcols", u"", 0, FNCol));
  PutLine(Element(u"numrows", u"", 0, FNRow));
  for (int32_t c = 1; c <= FNCol; ++c) {
    if (const int Attrib = GetColAttrib(c)) PutLine(Element(u"colattr", u"col", c, Attrib));
  }
  for (int32_t r = 1; r <= FNRow; ++r) {
    if (const int Attrib = GetRowAttrib(r)) PutLine(Element(u"rowattr", u"row", r, Attrib));
  }
  for (int32_t r = 1; r <= FNRow; ++r) {
    const int32_t p = StorageRow(r);
    for (int32_t c = 0; c <= FNCol; ++c) {
      const std::string_view Text = CellText(c, p);
      if (Text.empty()) continue;
      PutLine(u"  <cell col=" + IntToStr(c) + u" row=" + IntToStr(r) + u">" +
              detail::EscapeBlockText(AnsiToString(Text)) + u"</cell>");
    }
  }
  PutLine(u"</" + String(kTagName) + u">");
}

void TStringArray::WriteToOpenXMLFile(TextFile& F, bool CreateXMLHeader,
                                      const String& DataID) const {
  FormatXMLLines(CreateXMLHeader, DataID, [&F](const String& Line) { F.WriteLn(Line); });
}

bool TStringArray::ReadFromOpenXMLFile(TextFile& F, const String& DataID) {
  bool Started = false;
  String Line;
  while (!Started && !F.Eof()) {
    F.ReadLn(Line);
    Started = detail::IsBlockStart(Line, kTagName, kSignature, DataID);
  }
  TBlockContents B;
  if (!Started || !ReadBlockElements(F, B) || !IsConsistent(B)) return false;
  // The new contents are built aside and take the place of the old ones only when complete. The
  // geometry a block claims costs address space at once but memory only where cells arrive (see
  // TZeroedAllocator); a claim the address space cannot hold fails here.
  try {
    TStringArray Fresh;
    Fresh.FAllocRowsBy = FAllocRowsBy;
    if (!Fresh.Resize(static_cast<int32_t>(B.Columns), static_cast<int32_t>(B.Rows))) return false;
    for (const TBlockContents::TCell& C : B.Cells) Fresh.StoreCell(C.Col, C.Row, C.Text);
    for (const auto& [c, Value] : B.ColAttribs)
      Fresh.FColAttrib[static_cast<std::size_t>(c - 1)] = Value;
    for (const auto& [r, Value] : B.RowAttribs)
      Fresh.FRowAttrib[static_cast<std::size_t>(r - 1)] = Value;
    SwapContents(Fresh);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const EQBLDStructError&) {  // the fresh table's own storage
    return false;
  }
  Changed();
  return true;
}

void TStringArray::SaveAsXMLFile(const String& FName, const String& DataID) const {
  const std::string Path = ToHostPath(FName);
  const auto Fail = [&FName](int Code, const char* Action) {
    RaiseInOutError(Code, Action, FName);
  };
  if (IsReadOnlyFile(FName)) Fail(EACCES, "Cannot create file");
  // Written beside the file and renamed over it when complete: whatever fails, FName holds the
  // whole new block or what it held before.
  detail::TAtomicFile Out(Path);
  if (const int Code = Out.Open()) Fail(Code, "Cannot create file");
  constexpr std::size_t kBlockSize = 64 * 1024;
  std::string Block;
  const auto WriteBlock = [&] {
    if (const int Code = detail::WriteAll(Out.Fd(), Block.data(), Block.size()))
      Fail(Code, "Cannot write to file");
    Block.clear();
  };
  FormatXMLLines(true, DataID, [&](const String& Line) {
    Block += StringToAnsi(Line);
    Block += "\r\n";
    if (Block.size() >= kBlockSize) WriteBlock();
  });
  WriteBlock();
  if (const int Code = Out.Commit()) Fail(Code, "Cannot write to file");
}

bool TStringArray::LoadFromXMLFile(const String& FName, const String& DataID) {
  TextFile F;
  F.Assign(FName);
  F.Reset();
  const bool Ok = ReadFromOpenXMLFile(F, DataID);
  F.Close();
  return Ok;
}

}  // namespace qbl
