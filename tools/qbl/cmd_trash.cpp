// SPDX-License-Identifier: MIT
// The trash subcommand: files moved to the user's trash.
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "qbl/filesys/filesys.h"

namespace qbl::tool {

const char* const kTrashHelp =
    "usage: qbl trash FILE...\n"
    "\n"
    "Moves each FILE (a name or a mask) to the user's trash ($XDG_DATA_HOME/Trash, by default\n"
    "~/.local/share/Trash) with an info file that records where it came from. Directories,\n"
    "names starting with \".\" and read-only files are not moved. Across file systems a file\n"
    "is copied whole and flushed before the original is removed. A FILE of which not every\n"
    "match could be moved is reported with the reason, and the exit status is 1.\n"
    "Example: qbl trash old.log 'tmp/*.bak'\n";

int RunTrash(TArgs& A, std::ostream& Out) {
  const std::vector<std::string> P = A.Positionals();
  if (P.empty()) throw EUsageError("expects at least one FILE");
  int Status = 0;
  for (const std::string& File : P) {
    // errno is cleared before each FILE, so a nonzero value after the call comes from this FILE's
    // move and not from an earlier one.
    errno = 0;
    const int32_t Moved = MoveToRecycleBin(PathArg(File));
    const int Code = errno;
    // A count of 0 means nothing was moved. A nonzero count with errno set is a partial move: for
    // example, two files moved and then EACCES gives "not all moved: Permission denied". Either
    // way the loop goes on with the next FILE.
    if (Moved == 0 || Code != 0) {
      std::cerr << "qbl trash: " << File << ": " << (Moved == 0 ? "not moved: " : "not all moved: ")
                << SystemReason(Code) << "\n";
      Status = 1;
    }
  }
  // Nothing is written to Out here. The flush only turns an earlier stdout failure into
  // EOutputFailure before the status is returned.
  FinishOutput(Out);
  return Status;
}

}  // namespace qbl::tool
