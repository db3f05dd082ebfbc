// SPDX-License-Identifier: MIT
// The env subcommand: an environment variable, its name matched without regard to case.
#include <ostream>
#include <string>

#include "commands.h"
#include "qbl/filesys/filesys.h"

namespace qbl::tool {

const char* const kEnvHelp =
    "usage: qbl env NAME\n"
    "\n"
    "Prints the value of the environment variable NAME, compared without regard to case (the\n"
    "last match wins). Exit status 1 when it is not set or empty.\n"
    "Example: qbl env path\n";

int RunEnv(TArgs& A, std::ostream& Out) {
  const std::string Name = A.Exactly(1, "one NAME")[0];
  const String Value = GetEnviroVar(FromUtf8(Name));
  if (Value.empty()) throw EFailure(Name + " is not set or empty");
  Out << Value << "\n";
  return 0;
}

}  // namespace qbl::tool
