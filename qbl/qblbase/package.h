// SPDX-License-Identifier: MIT
// The package frame: the nine modules of qbl, started in order when the library loads and
// stopped in reverse order when it unloads.
//
// Thread safety: not synchronised (the package state).
#ifndef QBL_QBLBASE_PACKAGE_H
#define QBL_QBLBASE_PACKAGE_H

#include "qbl/rtl/api.h"

#include <span>

namespace qbl {

// One module of the package: its name and its start-up and shutdown steps.
//
// Each module keeps a start counter, 0 at first. Start-up decrements it and does its work only
// when it was 0 before; shutdown increments it and does its work only when it returns to 0. So
// nested start/stop pairs run each step once.
// Thread safety: one thread at a time.
struct TPackageUnit {
  const char* Name;
  void (*Init)();
  void (*Finalize)();
};

// The package description: the nine modules in start order (univconst, qblbase, qblcolors,
// stringl, streams, htmlsupport, dstruct, cpuid, filesys).
// Thread safety: safe from several threads (a constant table).
QBL_API std::span<const TPackageUnit> GetPackageInfo();

// Starts every module in order. The library calls this when it is loaded (shared library) or
// before main (static library); further calls only count.
// Thread safety: not synchronised.
QBL_API void InitializePackage();

// Stops every module in reverse order. The library calls this when it is unloaded.
QBL_API void FinalizePackage();

}  // namespace qbl

#endif  // QBL_QBLBASE_PACKAGE_H
