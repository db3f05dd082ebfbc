// SPDX-License-Identifier: MIT
// The qbl command-line tool: dispatches to the registered subcommands.
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

#include "commands.h"

namespace {

void PrintUsage(std::ostream& Out) {
  Out << "usage: qbl COMMAND [ARGS...]\n       qbl COMMAND --help\n       qbl --version\n\n"
         "commands:\n";
  for (const auto& C : qbl::tool::Commands()) {
    Out << "  " << C.Name
        << std::string(C.Name[0] != 0 && std::strlen(C.Name) < 12 ? 12 - std::strlen(C.Name) : 1,
                       ' ')
        << C.Summary << "\n";
  }
}

// Runs the command line; the exit status.
int Run(int argc, char** argv) {
  using namespace qbl::tool;
  if (argc < 2) {
    PrintUsage(std::cerr);
    return 2;
  }
  const std::string Name = argv[1];
  if (Name == "--help" || Name == "-h" || Name == "help") {
    PrintUsage(StdOut());
    return 0;
  }
  if (Name == "--version") {
    StdOut() << "qbl " << QBL_VERSION << "\n";
    return 0;
  }
  const TCommand* Found = nullptr;
  for (const auto& C : Commands()) {
    if (Name == C.Name) Found = &C;
  }
  if (Found == nullptr) {
    std::cerr << "qbl: unknown command '" << Shown(Name, IsTerminal(std::cerr))
              << "' (see qbl --help)\n";
    return 2;
  }
  std::vector<std::string> Items(argv + 2, argv + argc);
  for (const auto& Item : Items) {
    if (Item == "--") break;
    if (Item == "--help" || Item == "-h") {
      StdOut() << Found->Help;
      return 0;
    }
  }
  TArgs A(std::move(Items));
  try {
    const int Status = Found->Run(A, StdOut());
    // Output that never reached its destination is a failure, whatever the command found.
    FinishOutput(StdOut());
    return Status;
  } catch (const EUsageError& E) {
    std::cerr << "qbl " << Name << ": " << Shown(E.what(), IsTerminal(std::cerr)) << "\n(see qbl "
              << Name << " --help)\n";
    return 2;
  } catch (const EOutputFailure& E) {
    std::cerr << "qbl " << Name << ": " << Shown(E.what(), IsTerminal(std::cerr)) << "\n";
    return Found->OutputFailureStatus;
  } catch (const std::bad_alloc&) {
    std::cerr << "qbl " << Name << ": out of memory\n";
    return 1;
  } catch (const std::exception& E) {
    // A EFailure, a qbl::Exception from the library or anything else that went wrong.
    std::cerr << "qbl " << Name << ": " << Shown(E.what(), IsTerminal(std::cerr)) << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int Status = Run(argc, argv);
  // What a failed command printed before it failed still goes out, as far as it can.
  qbl::tool::StdOut().flush();
  if (Status != 0 || qbl::tool::StdOut()) return Status;
  try {
    qbl::tool::FinishOutput(qbl::tool::StdOut());
  } catch (const qbl::tool::EFailure& E) {
    std::cerr << "qbl: " << E.what() << "\n";
  }
  return 1;
}
