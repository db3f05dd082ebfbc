// SPDX-License-Identifier: MIT
// Picking one attribute value out of an XML-like attribute string.
#include "qbl/streams/streams.h"
#include "qbl/streams/streams_internal.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace detail {

// Reads one attribute from Index and leaves Index past it, so repeated calls walk the string. Name
// gathers everything before '=', blanks included. For a="1" b=2 the first call gives a and 1, the
// second b and 2, the third acEnd.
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
        // Blanks between '=' and the value are skipped.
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
  // A name without '=' therefore comes back as acRead with an empty value.
  return acRead;
}

}  // namespace detail

String ScanForXMLAttrib(const String& AttribString, const String& AttribName) {
  const String Wanted = AsciiLowerCase(AttribName);
  std::size_t Index = 0;
  String Name;
  String Value;
  // The loop stops at the first code other than acRead, so an ill-formed attribute hides every
  // later one. Names match ignoring ASCII case, and the first match wins.
  while (detail::ReadAttribute(AttribString, Index, Name, Value) == detail::acRead) {
    if (AsciiLowerCase(Name) == Wanted) return Value;
  }
  return String();
}

}  // namespace qbl
