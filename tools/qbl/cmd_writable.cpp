// SPDX-License-Identifier: MIT
// The writable subcommand: whether a file can be created in a directory.
#include <ostream>
#include <string>

#include "commands.h"
#include "qbl/filesys/filesys.h"

namespace qbl::tool {

const char* const kWritableHelp =
    "usage: qbl writable DIR\n"
    "\n"
    "Tests whether a file can be created in DIR by creating and removing a probe file; an\n"
    "existing file of the probe's name is never touched. Prints \"writable\" (exit status 0)\n"
    "or \"read-only\" (exit status 1: a missing directory, a file, a read-only mount, no\n"
    "permission). A probe that cannot be removed again is reported with exit status 1.\n"
    "Example: qbl writable /mnt/usb && cp data.csv /mnt/usb/\n";

int RunWritable(TArgs& A, std::ostream& Out) {
  // Exactly raises a usage error unless there is exactly one positional argument, so index 0
  // exists.
  const std::string Dir = A.Exactly(1, "one DIR")[0];
  const bool ReadOnly = DirIsReadOnly(PathArg(Dir));
  Out << (ReadOnly ? "read-only" : "writable") << "\n";
  // The answer itself is the exit status (0 writable, 1 read-only), so the command can guard a
  // shell step with && or if.
  return ReadOnly ? 1 : 0;
}

}  // namespace qbl::tool
