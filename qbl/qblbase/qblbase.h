// Base definitions shared by every qbl module (module qblbase).
//
// The package frame that starts and stops the nine modules, the module exception base class and
// the message form of component errors.
#ifndef QBL_QBLBASE_QBLBASE_H
#define QBL_QBLBASE_QBLBASE_H

#include <span>

#include "qbl/rtl/classes.h"
#include "qbl/rtl/exception.h"
#include "qbl/univconst/univconst.h"

namespace qbl {

// ----------------------------------------------------------------------------------------------
// Package frame
// ----------------------------------------------------------------------------------------------

// One module of the package: its name and its start-up and shutdown steps.
//
// Each module keeps a start counter, 0 at first. Start-up decrements it and does its work only
// when it was 0 before; shutdown increments it and does its work only when it returns to 0. So
// nested start/stop pairs run each step once.
struct TPackageUnit {
  const char* Name;
  void (*Init)();
  void (*Finalize)();
};

// The package description: the nine modules in start order (univconst, qblbase, qblcolors,
// stringl, streams, htmlsupport, dstruct, cpuid, filesys).
std::span<const TPackageUnit> GetPackageInfo();

// Starts every module in order. The library calls this when it is loaded (shared library) or
// before main (static library); further calls only count.
void InitializePackage();

// Stops every module in reverse order. The library calls this when it is unloaded.
void FinalizePackage();

// ----------------------------------------------------------------------------------------------
// Processing-status globals
// ----------------------------------------------------------------------------------------------

// A procedure that a computation calls with its processing status.
using FeedBackProcType = void (*)(double StateCnt);

// Current processing status; 0 when the library starts.
extern double ProcStat;
// Last reported processing status; 0 at start-up.
extern double LastProcStat;
// Set by a client to ask a running computation to stop; false at start-up.
extern bool AbortMathProc;
// The procedure a computation reports its status to; null at start-up.
extern FeedBackProcType MathFeedBackProc;

// ----------------------------------------------------------------------------------------------
// Exceptions
// ----------------------------------------------------------------------------------------------

// Base of every module exception; catch it to catch any failure a qbl module reports.
class EQBLError : public Exception {
 public:
  using Exception::Exception;
};

// The message form of a component's errors: "Component \"<Name>\": <Text>".
String ComponentMessage(const TComponent& Component, StringView Text);

}  // namespace qbl

#endif  // QBL_QBLBASE_QBLBASE_H
