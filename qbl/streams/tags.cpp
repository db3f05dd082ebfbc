// SPDX-License-Identifier: MIT
// The tag readers on streams and text files.
#include "qbl/streams/streams.h"
#include "qbl/streams/streams_internal.h"
#include "qbl/stringl/edit.h"
#include "qbl/stringl/tags_internal.h"

namespace qbl {
namespace {

// Stream bytes as characters U+0000..U+00FF.
class TStreamSource {
 public:
  // Each Next is one byte from the reader, widened to U+0000..U+00FF.
  explicit TStreamSource(TStream& S) : FReader(S) {}
  bool Next(Char& C) {
    uint8_t B = 0;
    if (!FReader.Next(B)) return false;
    C = B;
    return true;
  }

 private:
  // The reader gives back its read-ahead when the source is destroyed. So once a reader function
  // returns, the stream sits right after the last byte the tag steps took, even when a seekable
  // stream was read in blocks.
  detail::TByteReader FReader;
};

// A stream source that keeps every character it delivers.
class TRecordingSource {
 public:
  explicit TRecordingSource(TStream& S) : FIn(S) {}
  // Every character delivered is also appended to FText, so Text() ends with the tag that stopped
  // the scan.
  bool Next(Char& C) {
    if (!FIn.Next(C)) return false;
    FText += C;
    return true;
  }
  String& Text() noexcept { return FText; }

 private:
  TStreamSource FIn;
  String FText;
};

// The span views the list's own array, which lives only as long as the call that received the
// list, so the span is only passed straight on.
std::span<const String> AsSpan(std::initializer_list<String> L) {
  return std::span<const String>(L.begin(), L.size());
}

// Raises before a source is built, so an empty list leaves the stream where it was.
void CheckTagList(std::span<const String> TagList) {
  if (TagList.empty()) throw EStreamError(u"The tag list is empty");
}

}  // namespace

int32_t ReadNextTagInStream(TStream& InStream, std::span<const String> TagList, String& Attributes,
                            String& Content) {
  CheckTagList(TagList);
  TStreamSource In(InStream);
  return detail::ReadNextElement(In, TagList, Attributes, Content);
}

int32_t ReadNextTagInStream(TStream& InStream, std::initializer_list<String> TagList,
                            String& Attributes, String& Content) {
  return ReadNextTagInStream(InStream, AsSpan(TagList), Attributes, Content);
}

int32_t ReadNextTagInTextFile(TextFile& InFile, std::span<const String> TagList, String& Attributes,
                              String& Content) {
  CheckTagList(TagList);
  detail::TTextFileSource In(InFile);
  return detail::ReadNextElement(In, TagList, Attributes, Content);
}

int32_t ReadNextTagInTextFile(TextFile& InFile, std::initializer_list<String> TagList,
                              String& Attributes, String& Content) {
  return ReadNextTagInTextFile(InFile, AsSpan(TagList), Attributes, Content);
}

bool ScanStreamForXMLTag(TStream& InStream, const String& TagName, String& Attributes,
                         String& Content) {
  Attributes.clear();
  Content.clear();
  // Wanted is lowered once, in ASCII. An empty name returns false before any byte is read.
  const String Wanted = AsciiLowerCase(TagName);
  if (Wanted.empty()) return false;
  TStreamSource In(InStream);
  for (;;) {
    const String Tag = detail::ReadTagText(In);
    // An empty tag text means the stream ran out. Attributes and Content stay empty.
    if (Tag.empty()) return false;
    detail::TTagParts Parts = detail::SplitTagText(Tag);
    if (Parts.Name != Wanted) continue;
    Attributes = std::move(Parts.Attributes);
    // Only an element with content is read through to its closing tag, and that closing text is
    // dropped.
    if (Parts.HasContent) {
      String Closing;
      detail::ReadElementContent(In, Parts.Name, Content, Closing);
    }
    return true;
  }
}

String ReadStreamUntilTagList(TStream& InStream, std::span<const String> TagList,
                              int32_t& TagIndex) {
  CheckTagList(TagList);
  TRecordingSource In(InStream);
  for (;;) {
    const String Tag = detail::ReadTagText(In);
    // At the end of the stream everything read is returned with TagIndex -1.
    if (Tag.empty()) {
      TagIndex = -1;
      return std::move(In.Text());
    }
    const int32_t Ix = StringIx(detail::SplitTagText(Tag).Name, TagList);
    // StringIx is 1-based, with 0 for no match and an exact comparison. For the name "b" in {"a",
    // "b"}, Ix is 2 and TagIndex is 1.
    if (Ix > 0) {
      TagIndex = Ix - 1;
      return std::move(In.Text());
    }
  }
}

String ReadStreamUntilTagList(TStream& InStream, std::initializer_list<String> TagList,
                              int32_t& TagIndex) {
  return ReadStreamUntilTagList(InStream, AsSpan(TagList), TagIndex);
}

int32_t ExtractFromStream(TStream& InStream, TMemoryStream& OutStream, const TStrings& TagList) {
  int32_t Copied = 0;
  TStreamSource In(InStream);
  for (;;) {
    const String Tag = detail::ReadTagText(In);
    if (Tag.empty()) return Copied;
    const detail::TTagParts Parts = detail::SplitTagText(Tag);
    String Content;
    String Closing;
    // Content is read before the filter, so a skipped element's body is consumed rather than
    // scanned for further tags.
    if (Parts.HasContent) detail::ReadElementContent(In, Parts.Name, Content, Closing);
    // Closing tags (a name starting with '/') and nameless tags are never copied.
    if (Parts.Name.empty() || Parts.Name[0] == u'/' || TagList.IndexOf(Parts.Name) < 0) continue;
    // The '<' is put back in front of the tag text. The element is written as one string, one byte
    // per character.
    WriteStringStream(OutStream, u"<" + Tag + Content + Closing);
    ++Copied;
  }
}

}  // namespace qbl
