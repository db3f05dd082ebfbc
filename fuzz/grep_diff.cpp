// SPDX-License-Identifier: MIT
// Differential fuzzing of the regular-expression matcher: MatchString, the plain search (no vector
// scans, no searches of their own for simple shapes, failures remembered from the start) and the
// plain reference of tests/support must leave the same result, match positions and ValidFrom of
// every token; a search that need not leave the state of a failed search must find the same
// match. The first byte chooses IgnoreCase and SearchStartPos, the rest up to the first LF
// is the pattern, then a first subject up to the next LF (searched first, so that ValidFrom has a
// history), and the rest is the subject compared on.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/support/grep_reference.h"
#include "fuzz_input.h"
#include "qbl/stringl/grep_internal.h"
#include "qbl/stringl/stringl.h"

namespace {

// The reference tries every path; past this many token tests an input is not compared.
constexpr int64_t kReferenceSteps = 50000;
constexpr std::size_t kMaxSubject = 512;

std::string Describe(const qbl::test::GrepOutcome& O) {
  std::string S = (O.Found ? "found" : "not found") + std::string(" pos ") +
                  std::to_string(O.MatchPos) + " start " + std::to_string(O.MatchStartPos) +
                  " end " + std::to_string(O.MatchEndPos) + " validfrom";
  for (const int32_t V : O.ValidFrom) S += " " + std::to_string(V);
  return S;
}

void Expect(const qbl::test::GrepOutcome& Want, const qbl::test::GrepOutcome& Got,
            const char* What) {
  if (Want == Got) return;
  std::fprintf(stderr, "%s differs:\n  expected %s\n  got      %s\n", What, Describe(Want).c_str(),
               Describe(Got).c_str());
  std::abort();
}

// A matcher with the pattern compiled and the history of one search.
struct Prepared {
  qbl::TGrep Grep;
  int32_t Pos = 0;
  Prepared(const qbl::String& Pattern, bool Fold, int32_t Start, const qbl::String& First) {
    Grep.SetStopOnError(false);
    Grep.SetIgnoreCase(Fold);
    Grep.SetRegExp(Pattern);
    Grep.SetSearchStartPos(Start);
    Grep.MatchString(First, Pos);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Flags = Data[0];
  const qbl::String Input = qbl::fuzz::BytesAsText(Data + 1, Size - 1);
  const std::size_t Cut = Input.find(u'\n');
  if (Cut == qbl::String::npos) return 0;
  const std::size_t Cut2 = Input.find(u'\n', Cut + 1);
  const qbl::String Pattern = Input.substr(0, Cut);
  const qbl::String First = Input.substr(Cut + 1, Cut2 == qbl::String::npos ? 0 : Cut2 - Cut - 1);
  const qbl::String Subject =
      Cut2 == qbl::String::npos ? Input.substr(Cut + 1) : Input.substr(Cut2 + 1);
  if (Subject.size() > kMaxSubject) return 0;
  const bool Fold = (Flags & 1) != 0;
  const int32_t Start = (Flags >> 1) % 8;

  Prepared Ref(Pattern, Fold, Start, First);
  const auto Want = qbl::test::GrepReference::Run(Ref.Grep, Subject, Ref.Pos, kReferenceSteps);

  Prepared Fast(Pattern, Fold, Start, First);
  const bool FastFound = Fast.Grep.MatchString(Subject, Fast.Pos);
  const auto FastGot = qbl::test::ObserveGrep(Fast.Grep, FastFound, Fast.Pos);

  Prepared Plain(Pattern, Fold, Start, First);
  qbl::detail::GrepSearchMode Mode;
  Mode.FastPaths = false;
  Mode.MemoryAfter = 0;
  const bool PlainFound = qbl::detail::GrepSearch(Plain.Grep, Subject, Plain.Pos, Mode);
  const auto PlainGot = qbl::test::ObserveGrep(Plain.Grep, PlainFound, Plain.Pos);

  Expect(PlainGot, FastGot, "MatchString against the plain search");
  // A search that need not leave the state of a failed search finds the same match.
  Prepared Skipping(Pattern, Fold, Start, First);
  Mode = qbl::detail::GrepSearchMode{};
  Mode.KeepFailureState = false;
  const bool SkippingFound = qbl::detail::GrepSearch(Skipping.Grep, Subject, Skipping.Pos, Mode);
  if (SkippingFound != FastFound || FastFound) {
    Expect(FastGot, qbl::test::ObserveGrep(Skipping.Grep, SkippingFound, Skipping.Pos),
           "a search that skips starts");
  }
  if (Want) Expect(*Want, FastGot, "MatchString against the reference");
  return 0;
}
