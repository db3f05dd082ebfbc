// SPDX-License-Identifier: MIT
// The CPUID leaf executor and the hardware source of CPUID results.
#include <utility>

#include "qbl/cpuid/cpuid_internal.h"

#if defined(__x86_64__) || defined(__i386__)
#define QBL_CPUID_X86 1
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace qbl::detail {
namespace {

constexpr uint32_t kFirstExtendedLeaf = 0x80000000u;

#ifdef QBL_CPUID_X86
bool HardwareIDSupport() {
  // The flags intrinsics keep the compiler aware of the stack use, unlike a hand-written
  // pushf/popf pair inside a function that may use the red zone.
  constexpr auto kIDFlag = decltype(__readeflags()){1} << 21;
  const auto Before = __readeflags();
  __writeeflags(Before ^ kIDFlag);
  const auto After = __readeflags();
  __writeeflags(Before);
  return ((Before ^ After) & kIDFlag) != 0;
}

TCPUIDRegisters HardwareExecute(uint32_t Leaf) {
  TCPUIDRegisters R;
  __cpuid_count(Leaf, 0, R.EAX, R.EBX, R.ECX, R.EDX);
  return R;
}
#else
bool HardwareIDSupport() {
  return false;
}
TCPUIDRegisters HardwareExecute(uint32_t) {
  return {};
}
#endif

TCPUIDSource& InstalledSource() {
  static TCPUIDSource Source = HardwareCPUIDSource();
  return Source;
}

}  // namespace

TCPUIDSource HardwareCPUIDSource() {
  return {HardwareIDSupport, HardwareExecute};
}

TCPUIDSource SetCPUIDSource(TCPUIDSource Source) {
  return std::exchange(InstalledSource(), std::move(Source));
}

bool CPUIDAvailable() {
  return InstalledSource().IDSupport();
}

TCPUIDRegisters ExecuteCPUIDLeaf(uint32_t Leaf) {
  const TCPUIDSource& Source = InstalledSource();
  if (!Source.IDSupport()) {
    throw EQBLCpuIdError(kCPUIDNotSupported);
  }
  // Standard and extended leaves are each checked against their own highest leaf; a processor
  // asked for a leaf it does not offer answers with unrelated data.
  const uint32_t Highest = Source.Execute(Leaf < kFirstExtendedLeaf ? 0 : kFirstExtendedLeaf).EAX;
  if (Leaf > Highest) throw EQBLCpuIdError(u"CPUID: execution level not supported");
  return Source.Execute(Leaf);
}

}  // namespace qbl::detail
