// SPDX-License-Identifier: MIT
// Escaping, integers and start lines of the XML-like blocks of the string table and the
// associative array.
#include "qbl/dstruct/xmlblock_internal.h"
#include "qbl/streams/streams.h"

namespace qbl::detail {
namespace {

// Pairs a character with its entity name; the same table drives both EscapeBlockText and
// UnescapeBlockText, so an entry added here changes both directions.
struct TNamedEntity {
  Char Ch;
  StringView Name;  // without "&" and ";"
};
constexpr TNamedEntity kEntities[] = {
    {u'<', u"lt"}, {u'>', u"gt"}, {u'&', u"amp"}, {u'"', u"quot"}};

bool IsDigitChar(Char C) {
  return C >= u'0' && C <= u'9';
}

}  // namespace

// Characters in kEntities become named entities; any other character below 32 or above 126 becomes
// "&#N;" with N in decimal, so a TAB (9) gives "&#9;". The reserve only covers text that needs no
// escaping.
String EscapeBlockText(StringView S) {
  String Out;
  Out.reserve(S.size());
  for (const Char C : S) {
    bool Named = false;
    for (const TNamedEntity& E : kEntities) {
      if (C == E.Ch) {
        Out += u'&';
        Out += E.Name;
        Out += u';';
        Named = true;
      }
    }
    if (Named) continue;
    if (C < 32 || C > 126) {
      Out += u"&#" + IntToStr(C) + u";";
    } else {
      Out += C;
    }
  }
  return Out;
}

// Out is cleared first, so after a false result it holds the text decoded before the failing "&".
bool UnescapeBlockText(StringView S, String& Out) {
  Out.clear();
  for (std::size_t i = 0; i < S.size(); ++i) {
    if (S[i] != u'&') {
      Out += S[i];
      continue;
    }
    const std::size_t End = S.find(u';', i);
    if (End == StringView::npos) return false;
    const StringView Name = S.substr(i + 1, End - i - 1);
    bool Known = false;
    for (const TNamedEntity& E : kEntities) {
      if (Name == E.Name) {
        Out += E.Ch;
        Known = true;
      }
    }
    if (!Known) {
      int64_t Code = 0;
      // ParseBlockInteger takes a leading "-", and "-0" lies within 0..0xFFFF, so the check that
      // Name[1] is a digit is what rejects "&#-0;". The size limit allows 1 to 5 digits after "#".
      if (Name.size() < 2 || Name.size() > 6 || Name[0] != u'#' ||
          !ParseBlockInteger(Name.substr(1), 0, 0xFFFF, Code) || !IsDigitChar(Name[1])) {
        return false;
      }
      Out += static_cast<Char>(Code);
    }
    // Jumping to the ";" lets the loop's ++i resume just after the entity.
    i = End;
  }
  return true;
}

bool ParseBlockInteger(StringView S, int64_t Lo, int64_t Hi, int64_t& Value) {
  std::size_t i = 0;
  const bool Negative = !S.empty() && S[0] == u'-';
  if (Negative) ++i;
  // Capping at 18 digits keeps V * 10 + digit within int64_t: 18 nines stay below 2^63.
  if (i == S.size() || S.size() - i > 18) return false;
  int64_t V = 0;
  for (; i < S.size(); ++i) {
    if (!IsDigitChar(S[i])) return false;
    V = V * 10 + (S[i] - u'0');
  }
  if (Negative) V = -V;
  if (V < Lo || V > Hi) return false;
  Value = V;
  return true;
}

String BlockStartTag(StringView Name, StringView Sig, const String& DataID) {
  return u"<" + String(Name) + u" sig=\"" + String(Sig) + u"\" vers=\"1.0\" id=\"" +
         EscapeBlockText(DataID) + u"\">";
}

String BlockComment(StringView ClassName) {
  return u"<!-- " + String(ClassName) + u" / QBL Component Suite -->";
}

bool IsBlockStart(const String& Line, StringView Name, StringView Sig, const String& DataID) {
  const String Lower = AsciiLowerCase(Line);
  const String Open = u"<" + AsciiLowerCase(Name);
  const std::size_t At = Lower.find(Open);
  if (At == String::npos) return false;
  const std::size_t AfterName = At + Open.size();
  // The name must be followed by a blank, ">" or the line end, so a search for "<list" does not
  // match "<listx".
  if (AfterName < Line.size() && Line[AfterName] != u' ' && Line[AfterName] != u'>') return false;
  const std::size_t Close = Line.find(u'>', AfterName);
  const String Attributes =
      Line.substr(AfterName, Close == String::npos ? String::npos : Close - AfterName);
  if (AsciiLowerCase(ScanForXMLAttrib(Attributes, u"sig")) != AsciiLowerCase(Sig)) return false;
  // An empty DataID accepts a block with any id, or none.
  if (DataID.empty()) return true;
  String Id;
  return UnescapeBlockText(ScanForXMLAttrib(Attributes, u"id"), Id) &&
         AsciiLowerCase(Id) == AsciiLowerCase(DataID);
}

}  // namespace qbl::detail
