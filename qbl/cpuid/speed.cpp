// SPDX-License-Identifier: MIT
// The number of processors and the clock-speed measurement.
#include <errno.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "qbl/cpuid/cpuid.h"
#include "qbl/cpuid/cpuid_internal.h"

#if defined(__x86_64__) || defined(__i386__)
#define QBL_CPUID_X86 1
#include <x86intrin.h>
#endif

namespace qbl {
namespace {

#ifdef QBL_CPUID_X86
// The monotonic clock in milliseconds, wrapping at 2^32 like a 32-bit tick counter.
uint32_t TickCount() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<uint32_t>(static_cast<uint64_t>(Now.tv_sec) * 1000u +
                               static_cast<uint64_t>(Now.tv_nsec) / 1000000u);
}

// Raises the calling thread to the highest priority the host grants (lowest nice value, then
// real-time FIFO scheduling) for its lifetime; whatever was refused stays as it was. The old
// settings come back in reverse order: scheduling first, then the nice value.
class TPriorityBoost {
 public:
  TPriorityBoost() {
    errno = 0;
    FNice = getpriority(PRIO_PROCESS, 0);
    FHaveNice = errno == 0;
    FPolicy = sched_getscheduler(0);
    FHaveSched = FPolicy >= 0 && sched_getparam(0, &FParam) == 0;
    if (FHaveNice) setpriority(PRIO_PROCESS, 0, PRIO_MIN);
    if (FHaveSched) {
      sched_param Top{};
      Top.sched_priority = sched_get_priority_max(SCHED_FIFO);
      sched_setscheduler(0, SCHED_FIFO, &Top);
    }
  }
  ~TPriorityBoost() {
    if (FHaveSched) sched_setscheduler(0, FPolicy, &FParam);
    if (FHaveNice) setpriority(PRIO_PROCESS, 0, FNice);
  }
  TPriorityBoost(const TPriorityBoost&) = delete;
  TPriorityBoost& operator=(const TPriorityBoost&) = delete;

 private:
  int FNice = 0;
  bool FHaveNice = false;
  int FPolicy = 0;
  sched_param FParam{};
  bool FHaveSched = false;
};

// The time-stamp counter ticks over about DelayTime milliseconds, counted from the first
// millisecond tick after the call.
uint64_t CountCycles(uint32_t DelayTime) {
  TPriorityBoost Boost;
  const uint32_t T0 = TickCount();
  while (TickCount() == T0) {
  }
  const uint64_t C1 = __rdtsc();
  // Elapsed time rather than a comparison with T0 + DelayTime, which would end at once when
  // that sum wraps around 2^32.
  while (static_cast<uint32_t>(TickCount() - T0) < DelayTime) {
  }
  return __rdtsc() - C1;
}
#endif

}  // namespace

int32_t CPU_Count() {
  const long N = sysconf(_SC_NPROCESSORS_ONLN);
  return N < 1 ? 1 : static_cast<int32_t>(N);
}

float CPU_Speed(uint32_t DelayTime) {
  if (DelayTime == 0) return 0;
#ifdef QBL_CPUID_X86
  const uint64_t Cycles = CountCycles(DelayTime);
  return static_cast<float>(static_cast<double>(Cycles) / (1000.0 * DelayTime));
#else
  throw EQBLCpuIdError(detail::kCPUIDNotSupported);
#endif
}

}  // namespace qbl
