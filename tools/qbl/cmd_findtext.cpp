// SPDX-License-Identifier: MIT
// The findtext subcommand: the position of a text in a text file, over the whole file.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/textfiles.h"
#include "qbl/filesys/textfiles_internal.h"

namespace qbl::tool {

const char* const kFindTextHelp =
    "usage: qbl findtext [-i] [--max-chars N] FILE TEXT\n"
    "       qbl findtext --line [-i] FILE TEXT\n"
    "\n"
    "Prints the position of the first occurrence of TEXT in FILE, counted in characters of\n"
    "the file's lines joined without their line ends (1 for the first character), and exits\n"
    "with 0; prints 0 and exits with 1 when TEXT does not occur within the first N\n"
    "characters (default: all). An occurrence never spans a line end. -i ignores the case of\n"
    "ASCII letters. With --line it prints the position within the first line that holds\n"
    "TEXT and that line; -i then ignores the case of every letter. The file is read as\n"
    "Windows-1252; positions go beyond 2^31. On a terminal a progress bar shows for files of\n"
    "64 MiB and more. Exit status 2 when the output could not be written.\n"
    "Example: qbl findtext -i --max-chars 100000 server.log 'timeout'\n";

int RunFindText(TArgs& A, std::ostream& Out) {
  const bool IgnoreCase = A.Flag("-i");
  const bool InLine = A.Flag("--line");
  const std::optional<std::string> Max = A.Option("--max-chars");
  const std::vector<std::string> P = A.Positionals();
  if (P.size() != 2) throw EUsageError("expects FILE and TEXT");
  // The two options are refused together because --line uses a different search,
  // FindFirstMatchInTextFile, that takes no limit.
  if (InLine && Max) throw EUsageError("--line and --max-chars do not go together");
  const String File = PathArg(P[0]);
  // TEXT is converted from the UTF-8 command line into the library's String before searching.
  const String Text = FromUtf8(P[1]);
  int64_t Pos = 0;
  if (InLine) {
    String Line;
    Pos = FindFirstMatchInTextFile(File, Text, IgnoreCase, Line);
    // The space appears only when a match was found. A miss prints "0" followed by whatever Line
    // holds.
    Out << Pos << (Pos > 0 ? " " : "") << Line << "\n";
  } else {
    // Without --max-chars the limit is INT64_MAX, which in effect means the whole file.
    // ParseNumber is given the option name for its error message.
    const int64_t MaxChars = Max ? ParseNumber<int64_t>(*Max, "--max-chars") : INT64_MAX;
    const int64_t Size = GetFileSize(File);
    // A zero or negative size gives the bar a total of 0.
    TProgressBar Bar(Size > 0 ? static_cast<uint64_t>(Size) : 0);
    // The callback passes the bytes read so far to the bar.
    Pos = detail::FindStringInFile(File, Text, IgnoreCase, MaxChars,
                                   [&](uint64_t Bytes) { Bar.Update(Bytes); });
    Out << Pos << "\n";
  }
  FinishOutput(Out);
  // Exit status 1 when TEXT was not found, that is when Pos is 0.
  return Pos > 0 ? 0 : 1;
}

}  // namespace qbl::tool
