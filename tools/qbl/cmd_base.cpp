// SPDX-License-Identifier: MIT
// Subcommands about the package itself: version, modules, demo.
#include <iostream>

#include "command.h"
#include "qbl/qblbase/package.h"

namespace qbl::tool {
namespace {

void NoArguments(Args& A) {
  if (!A.Positionals().empty()) throw UsageError("takes no arguments");
}

int RunVersion(Args& A, std::ostream& Out) {
  NoArguments(A);
  Out << "qbl " << QBL_VERSION << "\n";
  return 0;
}

int RunModules(Args& A, std::ostream& Out) {
  NoArguments(A);
  for (const TPackageUnit& U : GetPackageInfo()) Out << U.Name << "\n";
  return 0;
}

int RunDemo(Args& A, std::ostream& Out) {
  NoArguments(A);
  Out << "qbl " << QBL_VERSION << ": a short tour\n";
  for (const DemoSection& D : DemoSections()) {
    Out << "\n== " << D.Title << " ==\n";
    D.Run(Out);
  }
  return 0;
}

QBL_TOOL_COMMAND({"version", "print the library version",
                  "usage: qbl version\n\nPrints the version of qbl.\n", RunVersion});
QBL_TOOL_COMMAND({"modules", "list the modules in start order",
                  "usage: qbl modules\n\nLists the library's modules in the order they start, "
                  "one per line.\n",
                  RunModules});
QBL_TOOL_COMMAND({"demo", "a short tour of the library",
                  "usage: qbl demo\n\nShows a few things each module does.\n", RunDemo});

void DemoPackage(std::ostream& Out) {
  Out << "modules, in start order:";
  for (const TPackageUnit& U : GetPackageInfo()) Out << " " << U.Name;
  Out << "\n";
}

QBL_TOOL_DEMO({100, "package", DemoPackage});

}  // namespace
}  // namespace qbl::tool
