// SPDX-License-Identifier: MIT
// The version and modules subcommands: what the package is.
#include <iostream>

#include "commands.h"
#include "qbl/qblbase/package.h"

namespace qbl::tool {

const char* const kVersionHelp = "usage: qbl version\n\nPrints the version of qbl.\n";

int RunVersion(TArgs& A, std::ostream& Out) {
  NoArguments(A);
  Out << "qbl " << QBL_VERSION << "\n";
  return 0;
}

const char* const kModulesHelp =
    "usage: qbl modules\n\nLists the library's modules in the order they start, one per line.\n";

int RunModules(TArgs& A, std::ostream& Out) {
  NoArguments(A);
  for (const TPackageUnit& U : GetPackageInfo()) Out << U.Name << "\n";
  return 0;
}

}  // namespace qbl::tool
