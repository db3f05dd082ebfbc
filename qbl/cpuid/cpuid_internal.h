// SPDX-License-Identifier: MIT
// The leaf executor of the cpuid module and the replaceable source of CPUID results behind it.
//
// Every cpuid function reads the processor through `ExecuteCPUIDLeaf`, which asks the installed
// `TCPUIDSource`. The library installs the processor itself; tests install a source of their
// own to play processors they do not have.
#ifndef QBL_CPUID_CPUID_INTERNAL_H
#define QBL_CPUID_CPUID_INTERNAL_H

#include <cstdint>
#include <functional>

#include "qbl/cpuid/cpuid.h"

namespace qbl::detail {

// The message of the error raised when CPUID cannot be executed.
inline constexpr const char16_t* kCPUIDNotSupported =
    u"Cannot acquire CPU information (CPUID not supported)";

// The four registers one CPUID leaf yields.
struct TCPUIDRegisters {
  uint32_t EAX = 0;
  uint32_t EBX = 0;
  uint32_t ECX = 0;
  uint32_t EDX = 0;
};

// Where CPUID results come from: whether the instruction can run, and running it for one leaf
// without any check (a processor answers leaves it does not offer with data of some other leaf).
struct TCPUIDSource {
  std::function<bool()> IDSupport;
  std::function<TCPUIDRegisters(uint32_t Leaf)> Execute;
};

// The processor the program runs on. On processors other than x86 and x86-64, IDSupport is
// false and Execute returns zeros.
TCPUIDSource HardwareCPUIDSource();

// Installs Source for every cpuid function and returns the source it replaces. Not thread-safe:
// install before the functions are called and restore afterwards.
TCPUIDSource SetCPUIDSource(TCPUIDSource Source);

// Whether the installed source can execute CPUID.
bool CPUIDAvailable();

// Executes one leaf through the installed source. Raises EQBLCpuIdError "Cannot acquire CPU
// information (CPUID not supported)" when CPUID is not available, and "CPUID: execution level not
// supported" when Leaf is a standard leaf above the highest standard leaf (EAX of leaf 0) or an
// extended leaf (from $80000000) above the highest extended leaf (EAX of leaf $80000000).
TCPUIDRegisters ExecuteCPUIDLeaf(uint32_t Leaf);

}  // namespace qbl::detail

#endif  // QBL_CPUID_CPUID_INTERNAL_H
