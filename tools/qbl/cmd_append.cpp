// SPDX-License-Identifier: MIT
// The append subcommand: lines appended to a text file, which is created when missing.
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/textfiles.h"
#include "qbl/rtl/stringlist.h"

namespace qbl::tool {

// Joins the arguments after FILE into a list of lines, each converted from UTF-8, and passes that
// list with FILE to AppendToTextFile in one call.
const char* const kAppendHelp =
    "usage: qbl append FILE LINE...\n"
    "\n"
    "Appends each LINE to FILE, followed by CR LF, creating FILE when it does not exist.\n"
    "Characters outside Windows-1252 are written as \"?\". An existing FILE is never replaced:\n"
    "one that cannot be appended to (read-only, a directory) fails with exit status 1.\n"
    "Example: qbl append journal.txt 'run 12 done'\n";

int RunAppend(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> P = A.Positionals();
  if (P.size() < 2) throw EUsageError("expects FILE and at least one LINE");
  TStringList Lines;
  // Index 0 is FILE, so the lines start at index 1.
  for (std::size_t I = 1; I < P.size(); ++I) Lines.Add(FromUtf8(P[I]));
  AppendToTextFile(PathArg(P[0]), Lines);
  FinishOutput(Out);
  return 0;
}

}  // namespace qbl::tool
