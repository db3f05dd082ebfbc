// SPDX-License-Identifier: MIT
// The package frame: starts the nine modules in order when the library loads, stops them in
// reverse order when it unloads. It sits above every module, the one place that knows them all.
#include <array>

#include "qbl/qblbase/events.h"
#include "qbl/qblbase/package.h"
#include "qbl/rtl/api.h"
#include "qbl/stringl/scramble.h"

namespace qbl {
namespace {

// The start counter of one module and the work its steps do.
struct ModuleState {
  int Counter = 0;
  void (*StartWork)() = nullptr;
  void (*StopWork)() = nullptr;
};

void StartQblbase() {
  ProcStat = 0;
}
void StartStringl() {
  InitScramble(kStartupScrambleSeed);
}

// Constant tables are plain static data here, so no shutdown step has anything to release.
enum ModuleIndex {
  kUnivconst,
  kQblbase,
  kQblcolors,
  kStringl,
  kStreams,
  kHtmlsupport,
  kDstruct,
  kCpuid,
  kFilesys,
  kModuleCount
};

// Constant-initialised, so it is ready before any load hook runs.
constinit std::array<ModuleState, kModuleCount> States = [] {
  std::array<ModuleState, kModuleCount> S{};
  S[kQblbase].StartWork = StartQblbase;
  S[kStringl].StartWork = StartStringl;
  return S;
}();

template <int Index>
void InitUnit() {
  ModuleState& M = States[Index];
  if (M.Counter-- == 0 && M.StartWork != nullptr) M.StartWork();
}

template <int Index>
void FinalizeUnit() {
  ModuleState& M = States[Index];
  if (M.Counter++ == -1 && M.StopWork != nullptr) M.StopWork();
}

constexpr std::array<TPackageUnit, kModuleCount> Units = {{
    {"univconst", InitUnit<kUnivconst>, FinalizeUnit<kUnivconst>},
    {"qblbase", InitUnit<kQblbase>, FinalizeUnit<kQblbase>},
    {"qblcolors", InitUnit<kQblcolors>, FinalizeUnit<kQblcolors>},
    {"stringl", InitUnit<kStringl>, FinalizeUnit<kStringl>},
    {"streams", InitUnit<kStreams>, FinalizeUnit<kStreams>},
    {"htmlsupport", InitUnit<kHtmlsupport>, FinalizeUnit<kHtmlsupport>},
    {"dstruct", InitUnit<kDstruct>, FinalizeUnit<kDstruct>},
    {"cpuid", InitUnit<kCpuid>, FinalizeUnit<kCpuid>},
    {"filesys", InitUnit<kFilesys>, FinalizeUnit<kFilesys>},
}};

}  // namespace

std::span<const TPackageUnit> GetPackageInfo() {
  return Units;
}

void InitializePackage() {
  for (const TPackageUnit& U : Units) U.Init();
}

void FinalizePackage() {
  for (auto It = Units.rbegin(); It != Units.rend(); ++It) It->Finalize();
}

}  // namespace qbl

// Load and unload hooks. What the start-up steps touch is constant-initialised, so the order
// among static initialisers does not matter; a static client links this object through the
// anchor.
extern "C" {
[[gnu::used]] QBL_API int qbl_package_anchor = 0;
}

namespace {
[[gnu::constructor]] void QblLoad() {
  qbl::InitializePackage();
}
[[gnu::destructor]] void QblUnload() {
  qbl::FinalizePackage();
}
}  // namespace
