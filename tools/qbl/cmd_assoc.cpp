// SPDX-License-Identifier: MIT
// The assoc subcommand: the open command of a file extension.
#include <ostream>
#include <string>

#include "commands.h"
#include "qbl/filesys/filesys.h"

namespace qbl::tool {

// Strips one leading dot from EXT, converts it from UTF-8 and prints the command GetProgAssoc
// returns; an empty answer becomes an EFailure naming the extension.
const char* const kAssocHelp =
    "usage: qbl assoc EXT\n"
    "\n"
    "Prints the open command registered for files with extension EXT (a leading \".\" may be\n"
    "given): the command line of the default application of its MIME type, field codes such\n"
    "as %f kept; else, when the type has no application, the MIME type's name. Exit status 1\n"
    "when the shared MIME database knows no type for EXT.\n"
    "Example: qbl assoc pdf\n";

int RunAssoc(TArgs& A, std::ostream& Out) {
  std::string Ext = A.Exactly(1, "one EXT")[0];
  // Only one dot goes: ".pdf" and "pdf" ask the same, while "..pdf" asks for ".pdf".
  if (!Ext.empty() && Ext[0] == '.') Ext.erase(0, 1);
  const String Command = GetProgAssoc(FromUtf8(Ext));
  if (Command.empty()) throw EFailure("no file type known for '." + Ext + "'");
  Out << Command << "\n";
  return 0;
}

}  // namespace qbl::tool
