// SPDX-License-Identifier: MIT
// The replaced global operator new and delete of the allocation-failure tests, and the sweep.
#include "failing_new.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "support/testutil.h"

namespace qbl::test {
namespace {

// The plan of the armed failure. Plain globals: the tests run on one thread.
int64_t gFailAt = -1;  // -1: unarmed
// When true, every allocation after the gFailAt-th fails too.
bool gSticky = false;
// Counts allocations since arming, failed ones included; its value at disarm becomes the trial's
// allocation count.
int64_t gCount = 0;
bool gFired = false;

// True when this allocation is to fail; counts it.
bool NextFails() noexcept {
  // Unarmed calls are not counted at all.
  if (gFailAt < 0) return false;
  ++gCount;
  // N = 0 only counts: this is how the clean run learns the number of injection points.
  if (gFailAt == 0) return false;
  // Example: armed with 3, calls 1 and 2 succeed and call 3 fails; non-sticky, call 4 succeeds
  // again, sticky, calls 4, 5 and on fail as well.
  if (gCount == gFailAt || (gSticky && gCount > gFailAt)) {
    gFired = true;
    return true;
  }
  return false;
}

void* Allocate(std::size_t Size, std::size_t Align) noexcept {
  if (NextFails()) return nullptr;
  // A zero size is raised to 1 because malloc(0) may return null, which the callers would take for
  // a failure.
  if (Size == 0) Size = 1;
  if (Align <= alignof(std::max_align_t)) return std::malloc(Size);
  // aligned_alloc needs a size that is a multiple of the alignment: a size of 40 at alignment 64
  // is rounded to 64.
  return std::aligned_alloc(Align, (Size + Align - 1) / Align * Align);
}

void* AllocateOrThrow(std::size_t Size, std::size_t Align) {
  void* P = Allocate(Size, Align);
  if (P == nullptr) throw std::bad_alloc();
  return P;
}

}  // namespace

void ArmAllocFailure(int64_t N, bool Sticky) {
  gCount = 0;
  gFired = false;
  gSticky = Sticky;
  gFailAt = N;
}

int64_t DisarmAllocFailure() {
  gFailAt = -1;
  return gCount;
}

bool AllocFailureFired() {
  return gFired;
}

void TAllocTrial::Run(const std::function<void()>& Op) {
  // Disarming happens before the rethrow and after a normal return, so the trial's own checks and
  // handlers allocate without failing and without being counted.
  ArmAllocFailure(FN, FSticky);
  try {
    Op();
  } catch (...) {
    FFired = AllocFailureFired();
    FAllocations = DisarmAllocFailure();
    throw;
  }
  FFired = AllocFailureFired();
  FAllocations = DisarmAllocFailure();
}

std::string TAllocTrial::Label() const {
  // N = 0 is the counting run of SweepAllocations, which never fails an allocation.
  if (FN == 0) return "clean run";
  return FSticky ? "allocations " + std::to_string(FN) + " on fail"
                 : "allocation " + std::to_string(FN) + " fails";
}

TSweepReport SweepAllocations(const std::function<TTrialOutcome(TAllocTrial&)>& Trial,
                              int64_t MaxPoints) {
  TSweepReport Report;
  TAllocTrial Clean(0, false);
  // The clean run must succeed; its allocation count is the number of injection points.
  EXPECT_EQ(Trial(Clean), toSucceeded) << "the clean run fails";
  Report.Points = Clean.Allocations();
  const int64_t Limit = RandomCases(MaxPoints);
  // Example: 1000 points with a limit of 400 give a step of (1000 + 399) / 400 = 3, so N = 1, 4,
  // ..., 1000: 334 points, each tried once and sticky.
  const int64_t Step = Report.Points <= Limit ? 1 : (Report.Points + Limit - 1) / Limit;
  for (int64_t N = 1; N <= Report.Points; N += Step) {
    for (const bool Sticky : {false, true}) {
      TAllocTrial T(N, Sticky);
      const TTrialOutcome Outcome = Trial(T);
      ++Report.Trials;
      // A failure reported with nothing injected is an error; a success despite an injected
      // failure counts as absorbed.
      if (Outcome == toFailed) {
        ++Report.Failures;
        EXPECT_TRUE(T.Fired()) << T.Label() << ": a failure reported with none injected";
      } else if (T.Fired()) {
        ++Report.Absorbed;
      }
      // HasFailure covers the whole test, so a failure from an earlier sweep of the same test also
      // ends this one after its first trial.
      if (::testing::Test::HasFailure()) return Report;  // one broken trial is enough to see
    }
  }
  return Report;
}

}  // namespace qbl::test

// The replaced global allocation functions.
void* operator new(std::size_t Size) {
  // Alignment 0 is below alignof(std::max_align_t), so the plain forms always go to malloc.
  return qbl::test::AllocateOrThrow(Size, 0);
}
void* operator new[](std::size_t Size) {
  return qbl::test::AllocateOrThrow(Size, 0);
}
void* operator new(std::size_t Size, std::align_val_t Align) {
  return qbl::test::AllocateOrThrow(Size, static_cast<std::size_t>(Align));
}
void* operator new[](std::size_t Size, std::align_val_t Align) {
  return qbl::test::AllocateOrThrow(Size, static_cast<std::size_t>(Align));
}
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
  // The nothrow forms return the null pointer of a failed allocation instead of raising.
  return qbl::test::Allocate(Size, 0);
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept {
  return qbl::test::Allocate(Size, 0);
}
void* operator new(std::size_t Size, std::align_val_t Align, const std::nothrow_t&) noexcept {
  return qbl::test::Allocate(Size, static_cast<std::size_t>(Align));
}
void* operator new[](std::size_t Size, std::align_val_t Align, const std::nothrow_t&) noexcept {
  return qbl::test::Allocate(Size, static_cast<std::size_t>(Align));
}
void operator delete(void* P) noexcept {
  // free releases memory from both malloc and aligned_alloc, so every delete form can use it.
  std::free(P);
}
void operator delete[](void* P) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::size_t) noexcept {
  std::free(P);
}
void operator delete(void* P, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::size_t, std::align_val_t) noexcept {
  std::free(P);
}
