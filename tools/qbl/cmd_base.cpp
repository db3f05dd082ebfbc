// SPDX-License-Identifier: MIT
// Subcommands about the package itself: version, modules, demo.
#include <iostream>

#include "commands.h"
#include "qbl/qblbase/package.h"

namespace qbl::tool {
namespace {

// Implements version, modules and demo, each of which rejects positional arguments through
// NoArguments before printing anything. The module names come from GetPackageInfo in its order,
// and demo prints a title line for every entry of DemoSections before letting that section write
// its own part to the same stream. DemoPackage writes the same module names on a single line,
// separated by blanks.
void NoArguments(TArgs& A) {
  if (!A.Positionals().empty()) throw EUsageError("takes no arguments");
}

}  // namespace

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

const char* const kDemoHelp = "usage: qbl demo\n\nShows a few things each module does.\n";

int RunDemo(TArgs& A, std::ostream& Out) {
  NoArguments(A);
  Out << "qbl " << QBL_VERSION << ": a short tour\n";
  for (const TDemoSection& D : DemoSections()) {
    Out << "\n== " << D.Title << " ==\n";
    D.Run(Out);
  }
  return 0;
}

void DemoPackage(std::ostream& Out) {
  Out << "modules, in start order:";
  for (const TPackageUnit& U : GetPackageInfo()) Out << " " << U.Name;
  Out << "\n";
}

}  // namespace qbl::tool
