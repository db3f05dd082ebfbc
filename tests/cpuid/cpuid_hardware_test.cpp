// SPDX-License-Identifier: MIT
// Tests of the cpuid functions on the processor the tests run on, for what is stable there.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <thread>

#include "qbl/cpuid/cpuid.h"

namespace qbl {
namespace {

#if defined(__x86_64__) || defined(__i386__)

TEST(CpuIdHardware, IdentifiesThisProcessor) {
  ASSERT_TRUE(CPU_IDSupport());
  EXPECT_EQ(CPU_VendorString().size(), 12u);
  const uint32_t Signature = CPU_Signature();
  ASSERT_NE(Signature, 0u);
  EXPECT_EQ(static_cast<uint32_t>(CPU_Stepping()), Signature & 0xF);
  EXPECT_EQ(static_cast<uint32_t>(CPU_Model()), (Signature >> 4) & 0xF);
  EXPECT_EQ(static_cast<uint32_t>(CPU_Family()), (Signature >> 8) & 0xF);
  EXPECT_EQ(static_cast<uint32_t>(CPU_ExModel()), (Signature >> 16) & 0xF);
  EXPECT_EQ(static_cast<uint32_t>(CPU_ExFamily()), (Signature >> 20) & 0xFF);
  const std::string Serial = ToUtf8(CPU_SerialNumber());
  ASSERT_EQ(Serial.size(), 24u);
  EXPECT_EQ(Serial.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(std::stoul(Serial.substr(0, 8), nullptr, 16), Signature);
  EXPECT_NE(CPU_Family(), 0);
  // Every x86-64 processor has a floating-point unit, a time-stamp counter and SSE2.
  const uint32_t Features = CPU_FeatureSet();
  EXPECT_TRUE(Features & (1u << cpuft_fpu));
  EXPECT_TRUE(Features & (1u << cpuft_tsc));
#ifdef __x86_64__
  EXPECT_TRUE(Features & (1u << cpuft_simd2));
#endif
  const String Name = CPU_MarketName();
  EXPECT_LE(Name.size(), 48u);
  if (!Name.empty()) {
    EXPECT_GT(Name.front(), u' ');
    EXPECT_GT(Name.back(), u' ');
  }
}

TEST(CpuIdHardware, SpeedIsPlausible) {
  EXPECT_EQ(CPU_Speed(0), 0.0f);
  const float Mhz = CPU_Speed(20);
  EXPECT_GT(Mhz, 50.0f);
  EXPECT_LT(Mhz, 20000.0f);
}

// Runs on a thread of its own, whose nice value and scheduling are its own on this host.
TEST(CpuIdHardware, SpeedRestoresThePriorities) {
  int NiceAfter = -100;
  int PolicyAfter = -1;
  std::thread Worker([&] {
    ASSERT_EQ(setpriority(PRIO_PROCESS, 0, 3), 0);
    CPU_Speed(5);
    NiceAfter = getpriority(PRIO_PROCESS, 0);
    PolicyAfter = sched_getscheduler(0);
  });
  Worker.join();
  EXPECT_EQ(NiceAfter, 3);
  EXPECT_EQ(PolicyAfter, SCHED_OTHER);
}

#endif

TEST(CpuIdHardware, FDIVAndCount) {
  EXPECT_FALSE(CPU_FDIVBugPresent());
  EXPECT_GE(CPU_Count(), 1);
}

}  // namespace
}  // namespace qbl
