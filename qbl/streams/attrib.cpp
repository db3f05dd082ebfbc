// Picking one attribute value out of an XML-like attribute string.
#include "qbl/streams/streams.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

// How one step of the attribute scanner ended.
enum TAttribCode : uint8_t {
  acRead = 0,          // an attribute was read
  acQuoteInName = 1,   // a double quote before any "="
  acSecondEqual = 2,   // "=" right after "="
  acEqualInValue = 3,  // "=" inside an unquoted value
  acEnd = 4            // nothing left
};

// Reads one attribute starting at the 0-based Index, which moves past every character looked at,
// the one that stopped the step included.
TAttribCode ReadAttribute(const String& S, std::size_t& Index, String& Name, String& Value) {
  Name.clear();
  Value.clear();
  if (Index >= S.size()) return acEnd;
  enum { sName, sAfterEqual, sQuoted, sUnquoted } State = sName;
  while (Index < S.size()) {
    const Char C = S[Index++];
    switch (State) {
      case sName:
        if (C == u'"') return acQuoteInName;
        if (C == u'=') {
          State = sAfterEqual;
        } else {
          Name += C;
        }
        break;
      case sAfterEqual:
        if (C == u' ') break;
        if (C == u'"') {
          State = sQuoted;
        } else if (C == u'=') {
          return acSecondEqual;
        } else {
          Value += C;
          State = sUnquoted;
        }
        break;
      case sQuoted:
        if (C == u'"') {
          Name = StripLTBlanks(Name);
          return acRead;
        }
        Value += C;
        break;
      case sUnquoted:
        if (C == u' ' || C == u'"') {
          Name = StripLTBlanks(Name);
          return acRead;
        }
        if (C == u'=') return acEqualInValue;
        Value += C;
        break;
    }
  }
  // The end of the string ends the attribute with what was collected.
  Name = StripLTBlanks(Name);
  return acRead;
}

}  // namespace

String ScanForXMLAttrib(const String& AttribString, const String& AttribName) {
  const String Wanted = AsciiLowerCase(AttribName);
  std::size_t Index = 0;
  String Name;
  String Value;
  while (ReadAttribute(AttribString, Index, Name, Value) == acRead) {
    if (AsciiLowerCase(Name) == Wanted) return Value;
  }
  return String();
}

}  // namespace qbl
