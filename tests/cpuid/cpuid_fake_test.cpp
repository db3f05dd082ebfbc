// SPDX-License-Identifier: MIT
// Tests of the cpuid functions against processors played through the CPUID source seam.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "qbl/cpuid/cpuid.h"
#include "qbl/cpuid/cpuid_internal.h"

namespace qbl {
namespace {

using detail::TCPUIDRegisters;

// A played processor, installed for the lifetime of the object. A leaf it does not list
// answers with the data of its highest standard leaf, as real processors do, so a missing range
// check shows up as wrong data instead of zeros.
class FakeCPU {
 public:
  // The lambdas capture this, so the object must stay where it was built for as long as it is
  // installed; copying is therefore deleted. SetCPUIDSource hands back the source that was active
  // before, kept in FOld until destruction.
  explicit FakeCPU(bool Supported = true) : FSupported(Supported) {
    FOld = detail::SetCPUIDSource(
        {[this] { return FSupported; }, [this](uint32_t Leaf) { return Answer(Leaf); }});
  }
  // Putting the earlier source back makes each fake last only as long as its scope, so one test's
  // processor never leaks into the next.
  ~FakeCPU() { detail::SetCPUIDSource(std::move(FOld)); }
  // A copy would share the installed lambdas, which still point at the original object.
  FakeCPU(const FakeCPU&) = delete;
  FakeCPU& operator=(const FakeCPU&) = delete;

  // Replaces any earlier registers of the same leaf, which lets a test change leaf 1 between cases
  // without building a new fake.
  void Set(uint32_t Leaf, TCPUIDRegisters R) { FLeaves[Leaf] = R; }

  // Leaf 0 with the given highest standard leaf and vendor text (12 bytes).
  void SetVendor(uint32_t Highest, const char* Vendor) {
    uint32_t Words[3];
    // Vendor must supply at least 12 readable bytes; on a little-endian host byte 0 of each group
    // of four becomes the low byte of its word.
    std::memcpy(Words, Vendor, 12);
    // Bytes 0-3, 4-7 and 8-11 go into the second, fourth and third register fields, the order in
    // which the vendor text is read back, as VendorBytesAreCharactersUpTo255 shows.
    Set(0, {Highest, Words[0], Words[2], Words[1]});
  }

  // Leaves $80000002-$80000004 holding the 48 bytes of Brand.
  void SetBrand(const std::string& Brand) {
    // On failure the ASSERT returns from this function at once and no brand leaf is set.
    ASSERT_EQ(Brand.size(), 48u);
    for (uint32_t I = 0; I < 3; ++I) {
      uint32_t Words[4];
      // Each leaf holds 16 bytes, four words in register-field order, so $80000002 carries bytes
      // 0-15 and $80000004 bytes 32-47.
      std::memcpy(Words, Brand.data() + 16 * I, 16);
      Set(0x80000002u + I, {Words[0], Words[1], Words[2], Words[3]});
    }
  }

  // Incremented on every query, so a test can prove that no leaf was read at all.
  int Calls = 0;

 private:
  // Looks up the leaf; if it is not listed, falls back to the leaf named by leaf 0's first
  // register, the highest standard leaf. With no leaf 0, or a highest leaf that is itself
  // unlisted, all four registers are zero.
  TCPUIDRegisters Answer(uint32_t Leaf) {
    ++Calls;
    auto It = FLeaves.find(Leaf);
    if (It != FLeaves.end()) return It->second;
    auto Top = FLeaves.find(0);
    // Without leaf 0 It keeps its end value and the next line returns zeros.
    if (Top != FLeaves.end()) It = FLeaves.find(Top->second.EAX);
    return It != FLeaves.end() ? It->second : TCPUIDRegisters{};
  }

  bool FSupported;
  std::map<uint32_t, TCPUIDRegisters> FLeaves;
  detail::TCPUIDSource FOld;
};

// A modern processor: highest standard leaf 13, extended leaves up to $80000008.
void SetModern(FakeCPU& Cpu) {
  Cpu.SetVendor(13, "GenuineIntel");
  // Signature 000306A9 gives stepping 9, model 10, family 6 and extended model 3; the low byte of
  // the second word, 2A, is the brand ID.
  Cpu.Set(1, {0x000306A9, 0x00100800 | 0x2A, 0x7FBAE3FF, 0xBFEBFBFF});
  // The serial number reads the fourth field and then the third field, giving AABBCCDD11223344
  // after the signature.
  Cpu.Set(3, {0, 0, 0x11223344, 0xAABBCCDD});
  // Listed so that any unlisted standard leaf answers with this distinct data instead of zeros.
  Cpu.Set(13, {0x1D, 0, 0, 0});
  Cpu.Set(0x80000000u, {0x80000008u, 0, 0, 0});
  Cpu.Set(0x80000001u, {0, 0, 1, 0x28100800});
  // The 21 visible characters plus 27 zero bytes make the 48 bytes SetBrand demands.
  Cpu.SetBrand(std::string("Test(R) CPU @ 3.40GHz") + std::string(27, '\0'));
}

// Only EQBLCpuIdError is caught; any other exception escapes and fails the test, and a call that
// returns normally is reported by name.
template <typename F>
void ExpectCpuIdError(F Fn, const char* Message, const char* Name) {
  try {
    Fn();
    ADD_FAILURE() << Name << " raised nothing";
  } catch (const EQBLCpuIdError& E) {
    EXPECT_STREQ(E.what(), Message) << Name;
  }
}

// Every function that reads a leaf, by name.
const std::vector<std::pair<const char*, std::function<void()>>>& LeafReaders() {
  // Built once on first use as a function-local static and shared by every test.
  static const std::vector<std::pair<const char*, std::function<void()>>> Readers = {
      {"CPU_VendorString", [] { CPU_VendorString(); }},
      {"CPU_Signature", [] { CPU_Signature(); }},
      {"CPU_FeatureSet", [] { CPU_FeatureSet(); }},
      {"CPU_ExtendedFeatureSet", [] { CPU_ExtendedFeatureSet(); }},
      {"CPU_BrandID", [] { CPU_BrandID(); }},
      {"CPU_Stepping", [] { CPU_Stepping(); }},
      {"CPU_Model", [] { CPU_Model(); }},
      {"CPU_Family", [] { CPU_Family(); }},
      {"CPU_Type", [] { CPU_Type(); }},
      {"CPU_OverDrive", [] { CPU_OverDrive(); }},
      {"CPU_ExModel", [] { CPU_ExModel(); }},
      {"CPU_ExFamily", [] { CPU_ExFamily(); }},
      {"CPU_SerialNumber", [] { CPU_SerialNumber(); }},
      {"CPU_MarketName", [] { CPU_MarketName(); }},
  };
  return Readers;
}

TEST(CpuIdFake, WithoutCpuidEveryLeafReaderRaisesAndTheRestAnswer) {
  FakeCPU Cpu(false);
  SetModern(Cpu);
  EXPECT_FALSE(CPU_IDSupport());
  for (const auto& [Name, Fn] : LeafReaders()) {
    ExpectCpuIdError(Fn, "Cannot acquire CPU information (CPUID not supported)", Name);
  }
  // No leaf reader may query the source once support is reported missing, so the error has to come
  // before any leaf is read.
  EXPECT_EQ(Cpu.Calls, 0);
  // These two answers do not depend on CPUID, so they must still succeed.
  EXPECT_GE(CPU_Count(), 1);
  EXPECT_FALSE(CPU_FDIVBugPresent());
}

TEST(CpuIdFake, LeavesAboveTheHighestRaiseTheLevelError) {
  FakeCPU Cpu;
  Cpu.SetVendor(1, "AuthenticAMD");
  Cpu.Set(1, {0x00000F4A, 0, 0, 0x0183FBFF});
  // Extended range ends at $80000001, so the brand leaves above it are out of range.
  Cpu.Set(0x80000000u, {0x80000001u, 0, 0, 0});
  Cpu.Set(0x80000001u, {0, 0, 0, 0xC0000000u});
  EXPECT_TRUE(CPU_IDSupport());
  EXPECT_EQ(CPU_Signature(), 0x00000F4Au);
  EXPECT_EQ(CPU_ExtendedFeatureSet(), 0xC0000000u);
  const char* Level = "CPUID: execution level not supported";
  ExpectCpuIdError([] { CPU_SerialNumber(); }, Level, "CPU_SerialNumber");
  ExpectCpuIdError([] { CPU_MarketName(); }, Level, "CPU_MarketName");
  // Leaf 2 lies above the highest standard leaf, 1, and must raise even though the fake would have
  // answered with leaf 1's data.
  ExpectCpuIdError([] { detail::ExecuteCPUIDLeaf(2); }, Level, "leaf 2");
  ExpectCpuIdError([] { detail::ExecuteCPUIDLeaf(0x80000002u); }, Level, "leaf $80000002");
}

TEST(CpuIdFake, NoExtendedLeavesAtAll) {
  FakeCPU Cpu;
  Cpu.SetVendor(2, "GenuineIntel");
  Cpu.Set(1, {0x00000652, 0, 0, 0});
  // When $80000000 is queried, the fallback returns this leaf; its first register, 03020101, is
  // below $80000000, so the extended range counts as absent.
  Cpu.Set(2, {0x03020101, 0, 0, 0x0C040843});
  // Such a processor answers leaf $80000000 with the data of its highest standard leaf.
  ExpectCpuIdError([] { CPU_ExtendedFeatureSet(); }, "CPUID: execution level not supported",
                   "CPU_ExtendedFeatureSet");
}

TEST(CpuIdFake, VendorSignatureAndFields) {
  FakeCPU Cpu;
  SetModern(Cpu);
  EXPECT_EQ(CPU_VendorString(), u"GenuineIntel");
  EXPECT_EQ(CPU_Signature(), 0x000306A9u);
  EXPECT_EQ(CPU_Stepping(), 9);
  EXPECT_EQ(CPU_Model(), 10);
  EXPECT_EQ(CPU_Family(), 6);
  EXPECT_EQ(CPU_Type(), 0);
  EXPECT_EQ(CPU_ExModel(), 3);
  EXPECT_EQ(CPU_ExFamily(), 0);
  EXPECT_FALSE(CPU_OverDrive());
  EXPECT_EQ(CPU_FeatureSet(), 0xBFEBFBFFu);
  EXPECT_EQ(CPU_ExtendedFeatureSet(), 0x28100800u);
  EXPECT_EQ(CPU_BrandID(), 0x2A);
  EXPECT_EQ(CPU_SerialNumber(), u"000306A9AABBCCDD11223344");
  EXPECT_EQ(CPU_MarketName(), u"Test(R) CPU @ 3.40GHz");
}

TEST(CpuIdFake, SignatureFieldsTakeTheirOwnBitsOnly) {
  struct Case {
    uint32_t Signature;
    int32_t Stepping, Model, Family, Type, ExModel, ExFamily;
    bool OverDrive;
  };
  // 1633 has type bits 12-13 equal to 1, the only type that sets OverDrive; 0FFF3FFF gives type 3
  // and extended family FF; A20F10 gives model 1, family 15, extended model 2 and extended family
  // 10.
  const Case Cases[] = {
      {0x00000000, 0, 0, 0, 0, 0, 0, false},
      {0x00001633, 3, 3, 6, 1, 0, 0, true},
      {0x0FFF3FFF, 15, 15, 15, 3, 15, 255, false},
      {0xF000C000, 0, 0, 0, 0, 0, 0, false},  // reserved bits 14-15 and 28-31
      {0x00A20F10, 0, 1, 15, 0, 2, 10, false},
  };
  FakeCPU Cpu;
  Cpu.SetVendor(1, "AuthenticAMD");
  for (const Case& C : Cases) {
    // Each case overwrites leaf 1, so these expectations pass only if every reader queries the
    // leaf afresh on each call.
    Cpu.Set(1, {C.Signature, 0, 0, 0});
    EXPECT_EQ(CPU_Stepping(), C.Stepping) << std::hex << C.Signature;
    EXPECT_EQ(CPU_Model(), C.Model) << std::hex << C.Signature;
    EXPECT_EQ(CPU_Family(), C.Family) << std::hex << C.Signature;
    EXPECT_EQ(CPU_Type(), C.Type) << std::hex << C.Signature;
    EXPECT_EQ(CPU_ExModel(), C.ExModel) << std::hex << C.Signature;
    EXPECT_EQ(CPU_ExFamily(), C.ExFamily) << std::hex << C.Signature;
    EXPECT_EQ(CPU_OverDrive(), C.OverDrive) << std::hex << C.Signature;
  }
}

TEST(CpuIdFake, VendorBytesAreCharactersUpTo255) {
  FakeCPU Cpu;
  // Highest leaf 1; the words carry bytes 0, 7F, FF, 80 and control codes to check that each byte
  // maps to the character of the same value.
  Cpu.Set(0, {1, 0x00FF7F41, 0x20202020, 0x80000001u});
  // The explicit length keeps the embedded zero characters in the expected text.
  EXPECT_EQ(CPU_VendorString(), String(u"A\u007F\u00FF\0\u0001\0\0\u0080    ", 12));
}

TEST(CpuIdFake, MarketNameTrimmingAndUnknown) {
  struct Case {
    std::string Brand;  // padded to 48 bytes with zero bytes
    String Expected;
  };
  // Code units up to 32 are trimmed at both ends, a control code or zero byte between visible text
  // turns the name into "unknown", and the last case fills all 48 bytes with no trailing zero; the
  // split literal stops the hex escape from taking the "d".
  const Case Cases[] = {
      {"       Padded(R) Name  CPU   ", u"Padded(R) Name  CPU"},
      {std::string("\x01\x1F Lead\t", 8), u"Lead"},  // codes up to 32 go at either end
      {"Mid\x07"
       "dle",
       u"unknown"},
      {std::string("Zero\0In The Middle", 18), u"unknown"},
      {"                                                ", u""},
      {"", u""},
      {"\xA9 Caf\xE9", u"\u00A9 Caf\u00E9"},  // bytes above 127 are characters 128..255
      {std::string(19, ' ') + "All 48 characters used here!!", u"All 48 characters used here!!"},
  };
  FakeCPU Cpu;
  SetModern(Cpu);
  for (const Case& C : Cases) {
    std::string Brand = C.Brand;
    // Pads with zero bytes to the 48 that SetBrand asserts.
    Brand.resize(48, '\0');
    Cpu.SetBrand(Brand);
    EXPECT_EQ(CPU_MarketName(), C.Expected) << C.Brand;
  }
}

TEST(CpuIdFake, SerialNumberDigits) {
  FakeCPU Cpu;
  SetModern(Cpu);
  Cpu.Set(1, {0x00000F4A, 0, 0, 0});
  // The first two fields of leaf 3 are all ones to show they play no part in the serial number.
  Cpu.Set(3, {0xFFFFFFFF, 0xFFFFFFFF, 0x0000000A, 0x00000001});
  // The signature 00000F4A, then the fourth field, then the third, each as eight upper-case hex
  // digits with leading zeros.
  EXPECT_EQ(CPU_SerialNumber(), u"00000F4A000000010000000A");
}

TEST(CpuIdFake, FeatureNamesFollowTheBitNumbers) {
  // Indexed by feature bit number, so the table must have exactly one entry per bit of the 32-bit
  // feature word, with cpuft_3dnow on bit 31.
  EXPECT_EQ(CPUFeatureNames.size(), 32u);
  EXPECT_EQ(CPUFeatureNames[cpuft_fpu], u"Floating Point Unit");
  EXPECT_EQ(CPUFeatureNames[cpuft_tsc], u"Time Stamp Counter and RDTSC instruction are available");
  EXPECT_EQ(CPUFeatureNames[cpuft_reserved1], u"reserved");
  EXPECT_EQ(CPUFeatureNames[cpuft_simd2], u"SSE2 (WNI) instructions");
  EXPECT_EQ(CPUFeatureNames[cpuft_reserved2], u"reserved");
  EXPECT_EQ(CPUFeatureNames[cpuft_3dnow], u"3DNow! instructions available");
  EXPECT_EQ(static_cast<int>(cpuft_3dnow), 31);
  for (StringView Name : CPUFeatureNames) EXPECT_FALSE(Name.empty());
}

}  // namespace
}  // namespace qbl
