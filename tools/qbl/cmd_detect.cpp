// SPDX-License-Identifier: MIT
// The detect subcommand: the first file under a tree whose name matches a mask and that holds
// a text.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/filesys/textfiles.h"
#include "qbl/filesys/textfiles_internal.h"

namespace qbl::tool {

const char* const kDetectHelp =
    "usage: qbl detect MASK\n"
    "\n"
    "Prints the first file matching MASK (a directory part and a name mask, \"*\" and \"?\"\n"
    "matched without regard to ASCII case): in the directory itself, else in its\n"
    "subdirectories, depth first; hidden and read-only directories and links are not\n"
    "entered, at any depth; on a terminal the number of directories walked shows once it\n"
    "passes 2000. Exits with 1 when there is none, 2 when the output could not be written.\n"
    "Quote the mask so the shell does not expand it.\n"
    "Example: qbl detect 'measurements/*.csv'\n";

// Needs exactly one mask. Walks the tree with FileDetect, feeding each directory count into a
// progress display, and prints the path found. Returns 1 when nothing matches, otherwise 0.
int RunDetect(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> P = A.Positionals();
  if (P.size() != 1) throw EUsageError("expects one MASK");
  String Found;
  {
    TProgressCount Progress("directories");
    // The callback casts the signed directory count to the unsigned type that Update takes.
    Found = detail::FileDetect(PathArg(P[0]),
                               [&](int64_t N) { Progress.Update(static_cast<uint64_t>(N)); });
  }
  if (!Found.empty()) Out << Found << "\n";
  // Runs whether or not a file was found, before the exit status is chosen.
  FinishOutput(Out);
  return Found.empty() ? 1 : 0;
}

}  // namespace qbl::tool
