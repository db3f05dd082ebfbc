// SPDX-License-Identifier: MIT
// The `tags` and `lines` subcommands: the stream tag and line readers on a file.
#include <charconv>
#include <exception>
#include <iostream>
#include <limits>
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

const char* const kLinesHelp =
    "usage: qbl lines FILE [--mode M]\n"
    "\n"
    "Prints the lines that the stream line reader reads from FILE (\"-\" for standard\n"
    "input), one per output line. Control bytes other than TAB never reach a line; M picks\n"
    "what ends a line:\n"
    "  0  LF (default; a CR before it vanishes)   3  the pair LF CR\n"
    "  1  CR                                     4  the pair CR LF\n"
    "  2  CR or LF (CR LF gives an empty line)   other  nothing: one single line\n"
    "An empty piece after the last line end is not printed.\n"
    "\n"
    "Bytes are shown as the characters U+0000..U+00FF.\n"
    "Example: qbl lines data.asc --mode 4\n";

namespace {

// The file (or standard input) in a memory stream, positioned at 0; EFailure when it cannot be
// read.
void LoadInput(const std::string& Path, TMemoryStream& M) {
  // The whole input is read into memory. After WriteBuffer the position is at the end, so it is
  // set back to 0 for the readers.
  const std::string Bytes = ReadInput(Path);
  M.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  M.SetPosition(0);
}

std::string OneFile(TArgs& A) {
  const std::vector<std::string> Files = A.Positionals();
  // Any number of positionals other than one, including none, is a usage error.
  if (Files.size() != 1) throw EUsageError("takes exactly one FILE");
  return Files[0];
}

// "a,B,/c," -> "a", "b", "/c", "".
std::vector<String> ParseTagList(const std::string& Text) {
  std::vector<String> List;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t Comma = Text.find(',', Start);
    // At the last piece Comma is npos, and substr clamps the oversized length to the end of the
    // text. A trailing comma thus leaves an empty last entry, and empty text yields one empty
    // entry.
    List.push_back(AsciiLowerCase(FromUtf8(Text.substr(Start, Comma - Start))));
    if (Comma == std::string::npos) return List;
    Start = Comma + 1;
  }
}

}  // namespace

int RunTags(TArgs& A, std::ostream& Out) {
  const auto TagText = A.Option("--tags");
  // --tags is required, and it is read before the FILE check.
  if (!TagText) throw EUsageError("needs --tags LIST");
  const std::vector<String> TagList = ParseTagList(*TagText);
  const std::string File = OneFile(A);
  TMemoryStream M;
  LoadInput(File, M);
  TProgressBar Bar(static_cast<uint64_t>(M.Size()));
  // The loop ends when the read position reaches the input size, not on any particular return
  // value of the reader.
  while (M.Position() < M.Size()) {
    Bar.Update(static_cast<uint64_t>(M.Position()));
    String Attributes;
    String Content;
    const int32_t Ix = ReadNextTagInStream(M, TagList, Attributes, Content);
    // The returned index picks the list entry shown next to it. The content's length is counted in
    // String units, not in bytes.
    Out << Ix << "  \"" << TagList[static_cast<std::size_t>(Ix)] << "\"  attributes: " << Attributes
        << "  content: " << Content.size() << "\n";
  }
  return 0;
}

namespace {

int32_t ModeOption(TArgs& A) {
  const auto Text = A.Option("--mode");
  if (!Text) return 0;
  const int64_t Mode = ParseNumber<int64_t>(*Text, "--mode");
  // Parsed as a 64-bit number so that an out-of-range value is rejected instead of cut down. Every
  // 32-bit mode is accepted, because modes other than 0 to 4 mean "no line end".
  if (Mode < std::numeric_limits<int32_t>::min() || Mode > std::numeric_limits<int32_t>::max())
    throw EUsageError("--mode is out of range: " + *Text);
  return static_cast<int32_t>(Mode);
}

}  // namespace

int RunLines(TArgs& A, std::ostream& Out) {
  const int32_t Mode = ModeOption(A);
  const std::string File = OneFile(A);
  TMemoryStream M;
  LoadInput(File, M);
  TProgressBar Bar(static_cast<uint64_t>(M.Size()));
  bool EndOfStream = false;
  while (!EndOfStream) {
    Bar.Update(static_cast<uint64_t>(M.Position()));
    const String Line = ReadLnStream(M, EndOfStream, Mode);
    // The piece returned with the end of the stream is printed only when it is not empty. A
    // trailing line end thus adds no blank output line.
    if (!EndOfStream || !Line.empty()) Out << Line << "\n";
  }
  return 0;
}

}  // namespace qbl::tool
