// SPDX-License-Identifier: MIT
// The filetype subcommand: the encoding of text files by their byte-order mark.
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/textfiles.h"

namespace qbl::tool {

const char* const kFileTypeHelp =
    "usage: qbl filetype FILE...\n"
    "\n"
    "Prints for each FILE the encoding its byte-order mark tells and its size in bytes:\n"
    "UTF-8, UTF-16LE, UTF-16BE, UTF-32LE, UTF-32BE, RTF (the file starts with \"{\\r\"), or\n"
    "unknown (no mark: plain text of any encoding). Only the first four bytes are read, the\n"
    "missing ones of a shorter file counting as zero (so a file of just FF FE is UTF-32LE).\n"
    "A FILE that cannot be read is reported and the exit status is 1.\n"
    "Example: qbl filetype notes.txt report.rtf\n";

namespace {

// Maps each detected type to its printed name. Any value not listed prints "unknown".
const char* TypeName(TTextfileType T) {
  switch (T) {
    case tftUnicode_le:
      return "UTF-16LE";
    case tftUnicode_be:
      return "UTF-16BE";
    case tftUnicode4_le:
      return "UTF-32LE";
    case tftUnicode4_be:
      return "UTF-32BE";
    case tftRTF:
      return "RTF";
    case tftUTF8:
      return "UTF-8";
    default:
      return "unknown";
  }
}

}  // namespace

int RunFileType(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> Files = A.Positionals();
  if (Files.empty()) throw EUsageError("expects at least one FILE");
  // ForEachFile runs the lambda for each name. Its result is the exit status returned below.
  const int Status = ForEachFile("filetype", Files, [&](const std::string& File) {
    const String Name = PathArg(File);
    // The encoding comes from CheckTextFileType, and the size from a separate GetFileSize call on
    // the same name.
    const TTextfileType Type = CheckTextFileType(Name);
    Out << Shown(File, IsTerminal(Out)) << ": " << TypeName(Type) << ", " << GetFileSize(Name)
        << " bytes\n";
  });
  FinishOutput(Out);
  return Status;
}

}  // namespace qbl::tool
