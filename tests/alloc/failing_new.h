// SPDX-License-Identifier: MIT
// A global operator new that fails on request, and a driver that fails each allocation of an
// operation in turn.
//
// The test program replaces every form of the global operator new and delete. Unarmed, they
// allocate with malloc. Armed with N, the N-th allocation from then on raises std::bad_alloc
// (the nothrow forms return nullptr): once, or, when sticky, every allocation from the N-th on,
// as a process whose memory stays exhausted sees it.
//
// `SweepAllocations` runs a trial once without failures to count the operation's allocations,
// then once for every allocation point, once and sticky. The trial sets up fresh objects, runs
// the operation through the injector and checks the promise: a failure is reported (the
// documented exception or result), the objects are unchanged or in their documented state and
// usable, no file is left half written.
#ifndef QBL_TESTS_ALLOC_FAILING_NEW_H
#define QBL_TESTS_ALLOC_FAILING_NEW_H

#include <cstdint>
#include <functional>
#include <string>

namespace qbl::test {

// Arms the failure: the N-th allocation from now (1-based) fails, and with Sticky every one
// after it too. N = 0 counts without failing.
void ArmAllocFailure(int64_t N, bool Sticky);
// Disarms; returns the number of allocations since ArmAllocFailure.
int64_t DisarmAllocFailure();
// True when an armed failure has been raised since ArmAllocFailure.
bool AllocFailureFired();

// What one trial of a sweep is told and reports.
class TAllocTrial {
 public:
  TAllocTrial(int64_t N, bool Sticky) : FN(N), FSticky(Sticky) {}
  // Runs Op with the failure armed; the failure is disarmed again when Op returns or raises.
  void Run(const std::function<void()>& Op);
  // "clean run", "allocation 7 fails" or "allocations 7 on fail", for messages.
  std::string Label() const;
  bool Clean() const { return FN == 0; }
  // True when the armed failure was raised during Run.
  bool Fired() const { return FFired; }
  int64_t Allocations() const { return FAllocations; }

 private:
  int64_t FN;
  bool FSticky;
  bool FFired = false;
  int64_t FAllocations = 0;
};

// Tallies of a sweep, for the reliability table.
struct TSweepReport {
  int64_t Points = 0;    // allocations of the clean run: the injection points
  int64_t Trials = 0;    // trials with a failure injected
  int64_t Failures = 0;  // trials whose operation reported the failure
  int64_t Absorbed = 0;  // trials whose operation succeeded all the same (with the clean result)
};

// The outcome a trial reports to the sweep.
enum TTrialOutcome { toSucceeded, toFailed };

// Runs Trial for the clean run and for every allocation point of it, once and sticky. With
// QBL_TEST_SCALE unset the points are all taken up to MaxPoints, and beyond that an even spread
// of MaxPoints of them; QBL_TEST_SCALE multiplies MaxPoints.
TSweepReport SweepAllocations(const std::function<TTrialOutcome(TAllocTrial&)>& Trial,
                              int64_t MaxPoints = 400);

}  // namespace qbl::test

#endif  // QBL_TESTS_ALLOC_FAILING_NEW_H
