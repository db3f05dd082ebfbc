// SPDX-License-Identifier: MIT
// CPU identification (module cpuid).
//
// Questions about the x86 processor the program runs on: whether the identification instruction
// (CPUID) is available, the vendor, the signature and its fields, the feature flags with readable
// names, brand, market name and serial number text, the historic floating-point division flaw,
// the number of processors and an estimate of the clock speed.
//
// Every function that reads a CPUID leaf (all but `CPU_IDSupport`, `CPU_FDIVBugPresent`,
// `CPU_Count` and `CPU_Speed`) raises `EQBLCpuIdError` with
//   "Cannot acquire CPU information (CPUID not supported)" when CPUID cannot be executed (always
//   so on processors other than x86 and x86-64), and
//   "CPUID: execution level not supported" when the processor does not offer the leaf (a standard
//   leaf above the highest standard leaf, an extended leaf above the highest extended leaf).
// The signature fields propagate these errors from `CPU_Signature`.
//
//   if (qbl::CPU_IDSupport())
//     std::cout << qbl::ToUtf8(qbl::CPU_VendorString()) << " family " << qbl::CPU_Family();
//
// Thread safety: safe from several threads.
#ifndef QBL_CPUID_CPUID_H
#define QBL_CPUID_CPUID_H

#include <array>
#include <cstdint>

#include "qbl/qblbase/exceptions.h"
#include "qbl/rtl/api.h"

namespace qbl {

// Failures of the cpuid module.
// Thread safety: one thread at a time.
class QBL_API EQBLCpuIdError : public EQBLError {
 public:
  using EQBLError::EQBLError;
};

// ----------------------------------------------------------------------------------------------
// Feature flags
// ----------------------------------------------------------------------------------------------

// The features of leaf 1, EDX: the ordinal of each value is its bit number in `CPU_FeatureSet`.
enum TCPUFeatures : uint8_t {
  cpuft_fpu,
  cpuft_vme,
  cpuft_de,
  cpuft_pse,
  cpuft_tsc,
  cpuft_msr,
  cpuft_pae,
  cpuft_mce,
  cpuft_cx8,
  cpuft_apic,
  cpuft_sepamd,
  cpuft_sep,
  cpuft_mtrr,
  cpuft_pge,
  cpuft_mca,
  cpuft_cmov,
  cpuft_pat,
  cpuft_pse36,
  cpuft_serial,
  cpuft_clflush,
  cpuft_reserved1,
  cpuft_dts,
  cpuft_acpi,
  cpuft_mmx,
  cpuft_xsr,
  cpuft_simd,
  cpuft_simd2,
  cpuft_ss,
  cpuft_reserved2,
  cpuft_tm,
  cpuft_ia64,
  cpuft_3dnow,
};

// The number of `TCPUFeatures` values (one per bit of a 32-bit feature set).
inline constexpr std::size_t kCPUFeatureCount = 32;

// Readable names of the features, indexed by `TCPUFeatures`: "Floating Point Unit",
// "V86 Mode Extensions", ... ("reserved" for the two reserved bits).
QBL_API extern const std::array<StringView, kCPUFeatureCount> CPUFeatureNames;

// ----------------------------------------------------------------------------------------------
// Identification
// ----------------------------------------------------------------------------------------------

// Whether CPUID can be executed: bit 21 (the ID flag) of the flags register can be inverted.
// Always false on processors other than x86 and x86-64. Raises nothing.
QBL_API bool CPU_IDSupport();

// The vendor: the 12 characters of EBX, EDX and ECX of leaf 0 ("GenuineIntel", for example),
// each register giving its bytes from lowest to highest as characters 0..255.
QBL_API String CPU_VendorString();

// The signature: EAX of leaf 1.
QBL_API uint32_t CPU_Signature();

// The feature flags: EDX of leaf 1, bit n set when feature `TCPUFeatures(n)` is present.
QBL_API uint32_t CPU_FeatureSet();

// The extended feature flags: EDX of leaf $80000001.
QBL_API uint32_t CPU_ExtendedFeatureSet();

// The brand ID: the low byte of EBX of leaf 1 (0 on most processors of this century).
QBL_API int32_t CPU_BrandID();

// Fields of the signature; each is 0 (and `CPU_OverDrive` false) when the signature is 0.
// Stepping: bits 0-3.
QBL_API int32_t CPU_Stepping();
// Model: bits 4-7.
QBL_API int32_t CPU_Model();
// Family: bits 8-11.
QBL_API int32_t CPU_Family();
// Processor type: bits 12-13.
QBL_API int32_t CPU_Type();
// Whether the processor type is 1 (an overdrive processor).
QBL_API bool CPU_OverDrive();
// Extended model: bits 16-19.
QBL_API int32_t CPU_ExModel();
// Extended family: bits 20-27.
QBL_API int32_t CPU_ExFamily();

// 24 upper-case hexadecimal digits: the signature, then EDX and ECX of leaf 3, eight digits each.
// Processors that keep no serial number give what leaf 3 returns (typically zeros) for the last
// 16 digits; a processor whose highest standard leaf is below 3 raises the level error.
QBL_API String CPU_SerialNumber();

// The brand string of leaves $80000002 to $80000004 (48 characters), with leading and trailing
// characters of code 32 or less removed (blanks and zero bytes). "unknown" when a control
// character (code below 32) remains inside; "" when the name was all blanks and zeros.
QBL_API String CPU_MarketName();

// Whether the floating-point unit divides wrongly: (4195835 / 3145727) * 3145727 - 4195835 in
// extended precision is not 0. False on every correct processor. Raises nothing.
QBL_API bool CPU_FDIVBugPresent();

// ----------------------------------------------------------------------------------------------
// Count and speed
// ----------------------------------------------------------------------------------------------

// The number of processors online (at least 1). Raises nothing, with or without CPUID.
QBL_API int32_t CPU_Count();

// The clock rate in MHz, measured with the time-stamp counter over about DelayTime milliseconds
// of the monotonic clock. It busy-waits for that time on the calling thread, whose priority it
// raises as far as the host allows (lowest nice value, real-time scheduling) and always
// restores. The counted interval starts at the first tick after the call and the rate is divided
// by the full DelayTime, so the estimate is low by up to one millisecond in DelayTime.
// CPU_Speed(0) returns 0 without measuring. Raises the "not supported" error on processors other
// than x86 and x86-64, which have no time-stamp counter to read. With real-time scheduling
// granted (as root), a long DelayTime keeps one processor fully busy at a priority above every
// ordinary process for the whole time, stalling other work on it: a few hundred milliseconds
// give a good estimate.
QBL_API float CPU_Speed(uint32_t DelayTime);

}  // namespace qbl

#endif  // QBL_CPUID_CPUID_H
