// SPDX-License-Identifier: MIT
// The dirs subcommand: the system, Windows and temporary folders.
#include <ostream>

#include "commands.h"
#include "qbl/filesys/filesys.h"

namespace qbl::tool {

const char* const kDirsHelp =
    "usage: qbl dirs\n"
    "\n"
    "Prints the system folders: the system directory (/usr/lib), the Windows directory\n"
    "(/usr) and the temporary directory ($TMPDIR when it names a directory, else /tmp,\n"
    "resolved, with a trailing \"/\"). Exit status 1 when the temporary directory cannot be\n"
    "resolved.\n"
    "Example: TMPDIR=/var/tmp qbl dirs\n";

// Prints the system and Windows directories as returned. An empty temporary path counts as
// unresolved and raises EFailure, after the first two lines have already been written.
int RunDirs(TArgs& A, std::ostream& Out) {
  A.Exactly(0, "no arguments");
  Out << "system   " << GetSystemDir() << "\n";
  Out << "windows  " << GetWindowsDir() << "\n";
  const String Temp = GetTempDir();
  if (Temp.empty()) throw EFailure("the temporary directory cannot be resolved");
  Out << "temp     " << Temp << "\n";
  return 0;
}

}  // namespace qbl::tool
