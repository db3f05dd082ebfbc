// SPDX-License-Identifier: MIT
// The tag reader steps shared by every tag function, and the string tag readers.
#include "qbl/stringl/tags.h"

#include "qbl/stringl/edit.h"
#include "qbl/stringl/errors.h"
#include "qbl/stringl/tags_internal.h"

namespace qbl {
namespace detail {

// Example: the tag text u"a x=\"1\">" has its blank at 1, so Attributes is the 5 characters
// u"x=\"1\"" and the name is u"a>" with the \">\" popped. The empty-element branch instead cuts
// the name at the blank or at the \"/>\", so u"br/>" gives the name u"br".
TTagParts SplitTagText(const String& Tag) {
  TTagParts Parts;
  const std::size_t Space = Tag.find(u' ');
  const std::size_t EmptyEnd = Tag.find(u"/>");
  if (EmptyEnd != String::npos) {
    // "/>" can only be the last two characters: the tag text ends at the first ">".
    if (Space != String::npos) {
      Parts.Attributes = StripLTBlanks(Tag.substr(Space + 1, EmptyEnd - Space - 1));
      Parts.Name = AsciiLowerCase(Tag.substr(0, Space));
    } else {
      Parts.Name = AsciiLowerCase(Tag.substr(0, EmptyEnd));
    }
    Parts.HasContent = false;
    return Parts;
  }
  String Name = Tag;
  if (Space != String::npos) {
    // Everything from the blank up to the last character (normally the ">").
    Parts.Attributes = StripLTBlanks(Tag.substr(Space + 1, Tag.size() - 1 - (Space + 1)));
    // Removes the blank and the attributes but keeps the final character, so the name alone is
    // left with it for pop_back.
    Name.erase(Space, Tag.size() - 1 - Space);
  }
  // Drops the last character, normally the ">". An empty tag text, as at the end of the input,
  // stays empty.
  if (!Name.empty()) Name.pop_back();
  Parts.Name = AsciiLowerCase(Name);
  // An empty name (end of input or "<>") and a closing tag "/x" both read no content.
  Parts.HasContent = !Parts.Name.empty() && Parts.Name[0] != u'/';
  return Parts;
}

int32_t TagIndex(const String& Name, std::span<const String> TagList) {
  const int32_t Ix = StringIx(Name, TagList);
  // A positive result of StringIx becomes 0-based by subtracting 1. Any other result picks the
  // last entry, which is why the list must not be empty.
  return Ix > 0 ? Ix - 1 : static_cast<int32_t>(TagList.size()) - 1;
}

}  // namespace detail

namespace {

// A string read from a 1-based position that the caller sees move.
class TStringSource {
 public:
  // Pos is first brought into 1..length(S) + 1.
  TStringSource(const String& S, int32_t& Pos) : FS(S), FPos(Pos) {
    // The end position is computed in 64 bits, so size() + 1 cannot wrap before the comparison.
    const auto End = static_cast<int64_t>(FS.size()) + 1;
    if (FPos < 1) FPos = 1;
    if (FPos > End) FPos = static_cast<int32_t>(End);
  }
  // At the end of S, C is left untouched. Otherwise each character read also moves the caller's
  // Pos, through the FPos reference.
  bool Next(Char& C) {
    if (FPos > static_cast<int64_t>(FS.size())) return false;
    C = FS[static_cast<std::size_t>(FPos - 1)];
    ++FPos;
    return true;
  }

 private:
  const String& FS;
  // Refers to the caller's variable, so a TStringSource must not outlive either S or Pos.
  int32_t& FPos;
};

void CheckTagList(std::span<const String> TagList) {
  // The check runs before the TStringSource is built, so Pos is not clamped when it raises.
  if (TagList.empty()) throw EQBLStringlError(u"The tag list is empty");
}

}  // namespace

int32_t ReadNextTagInString(const String& S, int32_t& Pos, std::span<const String> TagList,
                            String& Attributes, String& Content) {
  CheckTagList(TagList);
  TStringSource In(S, Pos);
  const int32_t Ix = detail::ReadNextElement(In, TagList, Attributes, Content);
  return Ix;
}

int32_t ReadNextTagInString(const String& S, int32_t& Pos, std::initializer_list<String> TagList,
                            String& Attributes, String& Content) {
  // The span points into the initializer list's storage, which lives until the end of this call
  // expression.
  return ReadNextTagInString(S, Pos, std::span<const String>(TagList.begin(), TagList.size()),
                             Attributes, Content);
}

int32_t DetectNextTagInString(const String& S, int32_t& Pos, int32_t& TagStart,
                              std::span<const String> TagList, String& Attributes,
                              bool& EndOfString) {
  CheckTagList(TagList);
  TStringSource In(S, Pos);
  const String Tag = detail::ReadTagText(In);
  EndOfString = Tag.empty();
  // Pos is now one past the ">", and the tag text holds the characters after "<". For example, in
  // u"ab<x>" the text u"x>" (size 2) leaves Pos at 6, so TagStart is 6 - 2 - 1 = 3. Skipped
  // "<!...>" tags do not affect this, because ReadTagText clears the text before each tag.
  TagStart = EndOfString ? 0 : Pos - static_cast<int32_t>(Tag.size()) - 1;
  detail::TTagParts Parts = detail::SplitTagText(Tag);
  Attributes = std::move(Parts.Attributes);
  // At the end of S the name is empty, so TagIndex maps it like an "" entry.
  return detail::TagIndex(Parts.Name, TagList);
}

int32_t DetectNextTagInString(const String& S, int32_t& Pos, int32_t& TagStart,
                              std::initializer_list<String> TagList, String& Attributes,
                              bool& EndOfString) {
  return DetectNextTagInString(S, Pos, TagStart,
                               std::span<const String>(TagList.begin(), TagList.size()), Attributes,
                               EndOfString);
}

}  // namespace qbl
