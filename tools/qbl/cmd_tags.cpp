// SPDX-License-Identifier: MIT
// The tags subcommand: steps through the XML-like tags of a file with the stream tag reader.
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/streams/streams.h"

namespace qbl::tool {

const char* const kTagsHelp =
    "usage: qbl tags FILE --tags LIST\n"
    "\n"
    "Steps through FILE (\"-\" for standard input) with the stream tag reader and prints one\n"
    "line per call until the input is used up: the index the reader returned, the list\n"
    "entry at that index, the tag's attribute text and the length of the element's content.\n"
    "\n"
    "LIST is the tag list, comma-separated, in order (names are compared in lower case).\n"
    "An entry \"/name\" matches a closing tag; a trailing comma adds an empty last entry,\n"
    "which then stands for unknown tags and the end of the input.\n"
    "\n"
    "Bytes are shown as the characters U+0000..U+00FF.\n"
    "Example: qbl tags label.xml --tags header,item,/file,\n";

namespace {

// "a,B,/c," -> "a", "b", "/c", "".
std::vector<String> ParseTagList(const std::string& Text) {
  std::vector<String> List;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t Comma = Text.find(',', Start);
    // For the last entry Comma is npos, and substr clamps the count, so the piece runs to the end;
    // "a," yields "a" and "", and an empty LIST yields one empty entry.
    List.push_back(AsciiLowerCase(FromUtf8(Text.substr(Start, Comma - Start))));
    if (Comma == std::string::npos) return List;
    Start = Comma + 1;
  }
}

}  // namespace

int RunTags(TArgs& A, std::ostream& Out) {
  const auto TagText = A.Option("--tags");
  if (!TagText) throw EUsageError("needs --tags LIST");
  const std::vector<String> TagList = ParseTagList(*TagText);
  // This is TArgs's own Exactly, not the helper of the other file.
  const std::string File = A.Exactly(1, "one FILE")[0];
  TMemoryStream M;
  ReadInputInto(File, M);
  TProgressBar Bar(static_cast<uint64_t>(M.Size()));
  // Each call moves the stream position forward; reading stops when it reaches the end of the
  // data.
  while (M.Position() < M.Size()) {
    Bar.Update(static_cast<uint64_t>(M.Position()));
    String Attributes;
    String Content;
    const int32_t Ix = ReadNextTagInStream(M, TagList, Attributes, Content);
    // The returned index is used directly into TagList to print the matched entry; the content is
    // shown only as its length in characters.
    Out << Ix << "  \"" << TagList[static_cast<std::size_t>(Ix)] << "\"  attributes: " << Attributes
        << "  content: " << Content.size() << "\n";
  }
  return 0;
}

}  // namespace qbl::tool
