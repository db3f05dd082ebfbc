// SPDX-License-Identifier: MIT
// The cpu subcommand: what the processor says about itself.
#include <iomanip>
#include <ostream>
#include <sstream>

#include "commands.h"
#include "qbl/cpuid/cpuid.h"

namespace qbl::tool {

// Help text for the cpu subcommand. The range and default it states (0 to 5000, default 100) must
// stay in step with the checks in RunCpu.
const char* const kCpuHelp =
    "usage: qbl cpu [--speed-ms N]\n"
    "\n"
    "Prints the processor's vendor, market name, family, model and stepping, the feature flags\n"
    "of CPUID leaf 1 with their names, the number of processors online and the clock speed\n"
    "measured over N milliseconds (0 to 5000, default 100; 0 skips the measurement). The\n"
    "measurement busy-waits at the highest priority the system grants.\n";

namespace {

// Formats a 32-bit value as exactly eight upper-case hex digits, padded with zeros. For example,
// 0x306C3 prints as 000306C3. Eight digits always suffice, because a uint32_t has at most eight
// hex digits.
std::string Hex8(uint32_t Value) {
  std::ostringstream S;
  S << std::uppercase << std::hex << std::setw(8) << std::setfill('0') << Value;
  return S.str();
}

// Vendor, name and signature fields; nothing when the processor has no CPUID.
void PrintIdentity(std::ostream& Out) {
  Out << "vendor: " << CPU_VendorString() << "\n";
  Out << "market name: " << CPU_MarketName() << "\n";
  Out << "signature: " << Hex8(CPU_Signature()) << " (family " << CPU_Family() << ", model "
      << CPU_Model() << ", stepping " << CPU_Stepping() << ", extended family " << CPU_ExFamily()
      << ", extended model " << CPU_ExModel() << ")\n";
}

}  // namespace

// Prints the identity and feature flags only when CPUID is available, then the processor count,
// then the optional speed measurement. Returns 0. Throws EUsageError for bad arguments and
// EFailure when the measurement fails.
int RunCpu(TArgs& A, std::ostream& Out) {
  const std::optional<std::string> SpeedMs = A.Option("--speed-ms");
  if (!A.Positionals().empty()) throw EUsageError("takes no arguments");
  // Without the option the delay is 100 ms. For example, --speed-ms 0 passes the range check below
  // and skips the measurement.
  const int64_t Delay = SpeedMs ? ParseNumber<int64_t>(*SpeedMs, "--speed-ms") : 100;
  // The measurement busy-waits at the highest priority granted; longer would stall the machine.
  if (Delay < 0 || Delay > 5000) throw EUsageError("--speed-ms must be 0 to 5000");

  if (CPU_IDSupport()) {
    PrintIdentity(Out);
    const uint32_t Features = CPU_FeatureSet();
    Out << "features: " << Hex8(Features) << "\n";
    // Lists each set bit among the first kCPUFeatureCount bits with its name. For example,
    // Features 0x00000011 lists bits 0 and 4.
    for (std::size_t Bit = 0; Bit < kCPUFeatureCount; ++Bit) {
      if (Features & (uint32_t{1} << Bit))
        Out << "  " << Bit << " " << CPUFeatureNames[Bit] << "\n";
    }
  } else {
    Out << "CPUID: not supported\n";
  }
  Out << "processors: " << CPU_Count() << "\n";
  if (Delay > 0) {
    try {
      // The cast cannot lose anything here, because Delay has been checked to lie in 1..5000.
      const float Mhz = CPU_Speed(static_cast<uint32_t>(Delay));
      // std::fixed with precision 0 prints whole megahertz, so 2394.7 is shown as 2395.
      Out << "speed: " << std::fixed << std::setprecision(0) << Mhz << " MHz (over " << Delay
          << " ms)\n";
    } catch (const EQBLCpuIdError& E) {
      // The library's CPUID error leaves this function as the tool's EFailure type, carrying the
      // same message.
      throw EFailure(E.what());
    }
  }
  return 0;
}

}  // namespace qbl::tool
