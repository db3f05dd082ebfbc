// SPDX-License-Identifier: MIT
// TAssocArray: the XML-like block on a stream, and entries from an attribute string.
#include <charconv>
#include <string>

#include "qbl/dstruct/assocarray.h"
#include "qbl/dstruct/xmlblock_internal.h"
#include "qbl/streams/streams.h"
#include "qbl/streams/streams_internal.h"

namespace qbl {
namespace {

constexpr StringView kTagName = u"assocarray";
constexpr StringView kSignature = u"QBLAssoc";

// The names of the value kinds, in the order of TVariantKind.
constexpr StringView kKindNames[] = {
    u"empty",    u"null",   u"shortint", u"smallint", u"integer",  u"int64", u"byte",    u"word",
    u"longword", u"uint64", u"single",   u"double",   u"currency", u"date",  u"boolean", u"string"};

// The element names of the block, the end of the stream ("") and anything else, in the order
// of TElement.
const String kTags[] = {u"numentries", u"assoc", u"/assocarray", u"", u"\x01"};
enum TElement : int32_t { eNumEntries, eAssoc, eEnd, eEndOfStream };

String AsciiText(const char* First, const char* Last) {
  return String(First, Last);
}

// The shortest decimal text that reads back as Value.
template <class T>
String RealText(T Value) {
  char Buf[64];
  const auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value);
  return AsciiText(Buf, Res.ptr);
}

// The whole of Text as a number of type T (the forms std::from_chars reads); false otherwise.
template <class T>
bool ParseNumberText(const String& Text, T& Value) {
  std::string Ascii;
  for (const Char C : Text) {
    if (C > 127) return false;
    Ascii += static_cast<char>(C);
  }
  const char* End = Ascii.data() + Ascii.size();
  const auto [Ptr, Ec] = std::from_chars(Ascii.data(), End, Value);
  return !Ascii.empty() && Ec == std::errc() && Ptr == End;
}

template <class T>
bool ParseInto(const String& Text, Variant& V) {
  T Value{};
  if (!ParseNumberText(Text, Value)) return false;
  V = Variant(Value);
  return true;
}

// The value of an entry as the block holds it.
String ValueText(const Variant& V) {
  switch (V.ExactKind()) {
    case vkEmpty:
    case vkNull:
      return String();
    case vkShortInt:
    case vkSmallInt:
    case vkInteger:
    case vkInt64:
      return IntToStr(V.AsInt64());
    case vkByte:
    case vkWord:
    case vkLongWord:
    case vkUInt64: {
      const std::string S = std::to_string(V.AsUInt64());
      return AsciiText(S.data(), S.data() + S.size());
    }
    case vkSingle:
      return RealText(static_cast<float>(V.AsDouble()));
    case vkDouble:
      return RealText(V.AsDouble());
    case vkDate:
      return RealText(V.AsDate());
    case vkCurrency:
      return IntToStr(V.AsCurrency());
    case vkBoolean:
      return V.AsBool() ? u"True" : u"False";
    case vkString:
      return detail::EscapeBlockText(V.AsString());
  }
  return String();
}

// Reads a value of kind Kind from the element content Text; false when Text is not one.
bool ParseValue(TVariantKind Kind, const String& Text, Variant& V) {
  switch (Kind) {
    case vkEmpty:
      V = Variant();
      return Text.empty();
    case vkNull:
      V = Variant::Null();
      return Text.empty();
    case vkShortInt:
      return ParseInto<int8_t>(Text, V);
    case vkSmallInt:
      return ParseInto<int16_t>(Text, V);
    case vkInteger:
      return ParseInto<int32_t>(Text, V);
    case vkInt64:
      return ParseInto<int64_t>(Text, V);
    case vkByte:
      return ParseInto<uint8_t>(Text, V);
    case vkWord:
      return ParseInto<uint16_t>(Text, V);
    case vkLongWord:
      return ParseInto<uint32_t>(Text, V);
    case vkUInt64:
      return ParseInto<uint64_t>(Text, V);
    case vkSingle:
      return ParseInto<float>(Text, V);
    case vkDouble:
      return ParseInto<double>(Text, V);
    case vkCurrency: {
      int64_t Units = 0;
      if (!ParseNumberText(Text, Units)) return false;
      V = Variant::FromCurrency(Units);
      return true;
    }
    case vkDate: {
      double Days = 0;
      if (!ParseNumberText(Text, Days)) return false;
      V = Variant::FromDate(Days);
      return true;
    }
    case vkBoolean: {
      const String Lower = AsciiLowerCase(Text);
      if (Lower != u"true" && Lower != u"false") return false;
      V = Variant(Lower == u"true");
      return true;
    }
    case vkString: {
      String S;
      if (!detail::UnescapeBlockText(Text, S)) return false;
      V = Variant(std::move(S));
      return true;
    }
  }
  return false;
}

// One assoc element: its key, its kind and its value.
bool ReadEntry(const String& Attributes, const String& Content, String& Key, Variant& Value) {
  const String KindName = AsciiLowerCase(ScanForXMLAttrib(Attributes, u"kind"));
  const auto* Kind = std::find(std::begin(kKindNames), std::end(kKindNames), KindName);
  return Kind != std::end(kKindNames) &&
         detail::UnescapeBlockText(ScanForXMLAttrib(Attributes, u"key"), Key) &&
         ParseValue(static_cast<TVariantKind>(Kind - std::begin(kKindNames)), Content, Value);
}

}  // namespace

void TAssocArray::WriteToXMLStream(TStream& OutStream, bool CreateHeader,
                                   const String& DataID) const {
  if (CreateHeader) WriteLnStream(OutStream, u"<?xml version=\"1.0\" encoding=\"us-ascii\"?>");
  WriteLnStream(OutStream, String());
  WriteLnStream(OutStream, detail::BlockComment(u"TAssocArray"));
  WriteLnStream(OutStream, detail::BlockStartTag(kTagName, kSignature, DataID));
  WriteLnStream(OutStream, u"  <numentries val=" + IntToStr(FNEntries) + u" />");
  for (std::size_t e = 0; e < static_cast<std::size_t>(FNEntries); ++e) {
    const Variant& V = FDataArray[e];
    WriteLnStream(OutStream, u"  <assoc key=\"" + detail::EscapeBlockText(FKeyArray[e]) +
                                 u"\" kind=" + String(kKindNames[V.ExactKind()]) + u">" +
                                 ValueText(V) + u"</assoc>");
  }
  WriteLnStream(OutStream, u"</" + String(kTagName) + u">");
}

bool TAssocArray::ReadFromXMLStream(TStream& InStream, const String& DataID) {
  bool Started = false;
  bool EndOfStream = false;
  while (!Started && !EndOfStream) {
    const String Line = ReadLnStream(InStream, EndOfStream, 2);
    Started = detail::IsBlockStart(Line, kTagName, kSignature, DataID);
  }
  if (!Started) return false;
  // The entries are collected aside and take the place of the old ones only when the block is
  // complete; their number grows with what is read, never with what numentries claims.
  std::vector<String> Keys;
  std::vector<Variant> Values;
  int64_t Declared = -1;
  for (bool Done = false; !Done;) {
    String Attributes;
    String Content;
    switch (ReadNextTagInStream(InStream, kTags, Attributes, Content)) {
      case eNumEntries:
        if (!detail::ParseBlockInteger(ScanForXMLAttrib(Attributes, u"val"), 0, INT32_MAX,
                                       Declared)) {
          return false;
        }
        break;
      case eAssoc: {
        String Key;
        Variant Value;
        if (Keys.size() >= INT32_MAX || !ReadEntry(Attributes, Content, Key, Value)) return false;
        Keys.push_back(std::move(Key));
        Values.push_back(std::move(Value));
        break;
      }
      case eEnd:
        Done = true;
        break;
      case eEndOfStream:
        return false;
      default:  // an element this version does not know is skipped
        break;
    }
  }
  if (Declared != static_cast<int64_t>(Keys.size())) return false;
  // The arrays get the length that adding the entries one by one to a cleared array gives.
  const auto n = Keys.size();
  const auto S = static_cast<std::size_t>(Step());
  const std::size_t Length = n <= S ? S : S + (n - S + S) / (S + 1) * (S + 1);
  Keys.resize(Length);
  Values.resize(Length);
  bool HasDuplicates = false;
  std::vector<TSlot> Slots = BuildIndex(Keys, n, SlotsFor(n), HasDuplicates);
  FKeyArray.swap(Keys);
  FDataArray.swap(Values);
  FSlots.swap(Slots);
  FHasDuplicates = HasDuplicates;
  FNEntries = static_cast<int32_t>(n);
  return true;
}

int32_t TAssocArray::AddXMLAttributes(const String& Attributes) {
  int32_t Added = 0;
  std::size_t Index = 0;
  String Name;
  String Value;
  while (detail::ReadAttribute(Attributes, Index, Name, Value) == detail::acRead) {
    if (Name.empty()) continue;
    Add(Name, Variant(Value));
    ++Added;
  }
  return Added;
}

}  // namespace qbl
