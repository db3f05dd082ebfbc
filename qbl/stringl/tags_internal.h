// SPDX-License-Identifier: MIT
// The XML-like tag reader shared by the string, stream and text-file tag functions.
//
// Internal to the library. The reader works on any character source with the member
// `bool Next(Char& C)` (false, and nothing read, at the end of the input), so the string
// readers of stringl and the stream and text-file readers of streams run the same steps:
//
//   1. `ReadTagText` skips text up to a "<", collects the tag text up to and including the
//      first ">" (or the end of the input), and skips tags whose text starts with "!".
//   2. `SplitTagText` takes the tag name and the attribute text out of the tag text.
//   3. `ReadElementContent` reads a start tag's content up to the first matching closing tag.
//   4. `TagIndex` maps the tag name onto the caller's tag list.
#ifndef QBL_STRINGL_TAGS_INTERNAL_H
#define QBL_STRINGL_TAGS_INTERNAL_H

#include <cstdint>
#include <span>

#include "qbl/rtl/text.h"

namespace qbl::detail {

// What `SplitTagText` finds in a tag text.
struct TTagParts {
  String Name;        // lower case (ASCII letters); "/x" for a closing tag
  String Attributes;  // without leading and trailing blanks, in the input's letter case
  bool HasContent;    // a start tag: not empty-element, not closing, name not empty
};

// Reads up to the next tag and returns its text (the characters after "<", up to and including
// ">"); comments and declarations ("<!...>") are skipped. Empty when the input ends before a
// tag text starts.
template <class Source>
String ReadTagText(Source& In) {
  String Tag;
  Char C = 0;
  for (;;) {
    while (In.Next(C) && C != u'<') {
    }
    Tag.clear();
    while (In.Next(C)) {
      Tag += C;
      if (C == u'>') break;
    }
    if (Tag.empty() || Tag[0] != u'!') return Tag;
  }
}

// Splits a tag text into name and attributes (see TTagParts).
TTagParts SplitTagText(const String& Tag);

// Reads the content of the element named Name (lower case): every character up to the first
// "</" Name ">" (compared in ASCII lower case). Content receives the text before that closing
// tag, Closing the closing tag as read; at the end of the input Content holds everything read
// and Closing is empty.
template <class Source>
void ReadElementContent(Source& In, const String& Name, String& Content, String& Closing) {
  const String Wanted = u"</" + Name + u">";
  String Lower;
  Content.clear();
  Closing.clear();
  Char C = 0;
  while (In.Next(C)) {
    Content += C;
    Lower += AsciiLowCase(C);
    // The first occurrence of the closing tag necessarily ends at the ">" just read.
    if (C == u'>' && Lower.size() >= Wanted.size() &&
        Lower.compare(Lower.size() - Wanted.size(), Wanted.size(), Wanted) == 0) {
      Closing = Content.substr(Content.size() - Wanted.size());
      Content.resize(Content.size() - Wanted.size());
      return;
    }
  }
}

// The index of Name in TagList (exact comparison, first match), or the last index when no entry
// is equal. TagList must not be empty.
int32_t TagIndex(const String& Name, std::span<const String> TagList);

// One step of the tag readers: reads the next element (its content only when it is a start
// tag) and returns its index in TagList.
template <class Source>
int32_t ReadNextElement(Source& In, std::span<const String> TagList, String& Attributes,
                        String& Content) {
  TTagParts Parts = SplitTagText(ReadTagText(In));
  Attributes = std::move(Parts.Attributes);
  Content.clear();
  if (Parts.HasContent) {
    String Closing;
    ReadElementContent(In, Parts.Name, Content, Closing);
  }
  return TagIndex(Parts.Name, TagList);
}

}  // namespace qbl::detail

#endif  // QBL_STRINGL_TAGS_INTERNAL_H
