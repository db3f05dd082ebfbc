// SPDX-License-Identifier: MIT
// Vendor, signature, feature flags, brand, serial number and market name from the CPUID leaves.
#include "qbl/cpuid/cpuid.h"
#include "qbl/cpuid/cpuid_internal.h"
#include "qbl/qblbase/scan_internal.h"

namespace qbl {
namespace {

using detail::ExecuteCPUIDLeaf;

// A register as text: its bytes from the lowest to the highest, each as the character 0..255.
void AppendRegisterText(String& Out, uint32_t Register) {
  // Takes the bytes at shifts 0, 8, 16 and 24, so the lowest byte comes first; for example
  // 0x00000201 appends the characters 1, 2, 0 and 0.
  for (int Shift = 0; Shift < 32; Shift += 8) Out += static_cast<Char>((Register >> Shift) & 0xFF);
}

// Each call executes leaf 1 anew through CPU_Signature, so it can raise EQBLCpuIdError. Example: a
// signature of 0x00012345 with Shift 4 and Mask 0xF gives 0x1234 & 0xF = 4.
int32_t SignatureBits(int Shift, uint32_t Mask) {
  return static_cast<int32_t>((CPU_Signature() >> Shift) & Mask);
}

}  // namespace

constinit const std::array<StringView, kCPUFeatureCount> CPUFeatureNames = {
    u"Floating Point Unit",
    u"V86 Mode Extensions",
    u"Debug Extensions - I/O breakpoints supported",
    u"Page Size Extensions (4 MB pages supported)",
    u"Time Stamp Counter and RDTSC instruction are available",
    u"Model Specific Registers",
    u"Physical Address Extensions (36-bit address, 2MB pages)",
    u"Machine Check Exception supported",
    u"Compare Exchange Eight Byte instruction available",
    u"Local APIC present (multiprocessor operation support)",
    u"Fast system calls (AMD only)",
    u"Fast system calls",
    u"Memory Type Range Registers",
    u"Page Global Enable",
    u"Machine Check Architecture",
    u"Conditional MOVe instructions",
    u"Page Attribute Table",
    u"36 bit Page Size Extensions",
    u"Processor Serial Number",
    u"Cache Flush",
    u"reserved",
    u"Debug Trace Store",
    u"ACPI support",
    u"MultiMedia Extensions",
    u"FXSAVE and FXRSTOR instructions",
    u"SSE instructions",
    u"SSE2 (WNI) instructions",
    u"self snoop",
    u"reserved",
    u"Automatic clock control",
    u"IA64 instructions",
    u"3DNow! instructions available",
};

bool CPU_IDSupport() {
  return detail::CPUIDAvailable();
}

// The twelve characters come from EBX, then EDX, then ECX, in that order and not in register
// order.
String CPU_VendorString() {
  const detail::TCPUIDRegisters R = ExecuteCPUIDLeaf(0);
  String Vendor;
  AppendRegisterText(Vendor, R.EBX);
  AppendRegisterText(Vendor, R.EDX);
  AppendRegisterText(Vendor, R.ECX);
  return Vendor;
}

uint32_t CPU_Signature() {
  return ExecuteCPUIDLeaf(1).EAX;
}

uint32_t CPU_FeatureSet() {
  return ExecuteCPUIDLeaf(1).EDX;
}

uint32_t CPU_ExtendedFeatureSet() {
  return ExecuteCPUIDLeaf(0x80000001u).EDX;
}

// Only the low byte of EBX counts, so the result is in 0..255.
int32_t CPU_BrandID() {
  return static_cast<int32_t>(ExecuteCPUIDLeaf(1).EBX & 0xFF);
}

int32_t CPU_Stepping() {
  return SignatureBits(0, 0xF);
}
int32_t CPU_Model() {
  return SignatureBits(4, 0xF);
}
int32_t CPU_Family() {
  return SignatureBits(8, 0xF);
}
// Two bits, 12 and 13, so the result is in 0..3. CPU_OverDrive tests for the value 1.
int32_t CPU_Type() {
  return SignatureBits(12, 0x3);
}
bool CPU_OverDrive() {
  return CPU_Type() == 1;
}
int32_t CPU_ExModel() {
  return SignatureBits(16, 0xF);
}
int32_t CPU_ExFamily() {
  // Eight bits, 20 to 27, unlike the four-bit fields above, so the result is in 0..255.
  return SignatureBits(20, 0xFF);
}

// Gives 24 hex digits: the signature, then EDX, then ECX of leaf 3, each padded to 8. It raises
// the level error when the highest standard leaf is below 3.
String CPU_SerialNumber() {
  const uint32_t Signature = CPU_Signature();
  const detail::TCPUIDRegisters R = ExecuteCPUIDLeaf(3);
  return IntToHexStr(Signature, 8) + IntToHexStr(R.EDX, 8) + IntToHexStr(R.ECX, 8);
}

String CPU_MarketName() {
  String Name;
  // Three extended leaves of 16 characters each give 48 characters. Any one of them above the
  // highest extended leaf raises the level error.
  for (uint32_t Leaf = 0x80000002u; Leaf <= 0x80000004u; ++Leaf) {
    const detail::TCPUIDRegisters R = ExecuteCPUIDLeaf(Leaf);
    AppendRegisterText(Name, R.EAX);
    AppendRegisterText(Name, R.EBX);
    AppendRegisterText(Name, R.ECX);
    AppendRegisterText(Name, R.EDX);
  }
  // Drops everything at or below a space from both ends, padding NULs included. For example, "
  // Name \0\0" becomes "Name".
  std::size_t First = 0;
  std::size_t Last = Name.size();
  while (First < Last && Name[First] <= u' ') ++First;
  while (Last > First && Name[Last - 1] <= u' ') --Last;
  Name = Name.substr(First, Last - First);
  // A control character that is still inside the trimmed text makes the whole name "unknown".
  for (const Char C : Name) {
    if (C < u' ') return u"unknown";
  }
  return Name;
}

bool CPU_FDIVBugPresent() {
  // volatile keeps the compiler from folding the test at build time, on the build machine.
  volatile Extended X = 4195835.0L;
  volatile Extended Y = 3145727.0L;
  const Extended Quotient = X / Y;
  // Returns true whenever the quotient times Y does not give back X exactly.
  const Extended Rest = Quotient * Y - X;
  return Rest != 0;
}

}  // namespace qbl
