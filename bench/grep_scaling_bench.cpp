// SPDX-License-Identifier: MIT
// How TGrep's time grows with the subject on patterns that make a backtracking search quadratic
// or exponential: one line of n "a" from 100 000 to 1 000 000 characters. After the table the
// program prints the time per character at each length; linear growth keeps it level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "qbl/stringl/stringl.h"
#include "support/ratio_reporter.h"

namespace {

struct Hostile {
  const char* Name;
  const char16_t* Pattern;
  bool Fold;
  // Walk every match from behind the last one (as `qbl grep -o` does) instead of one search.
  bool EveryMatch;
};

const Hostile kCases[] = {
    {"any_then_b", u".*b", false, false},
    {"ten_any_then_b", u".*.*.*.*.*.*.*.*.*.*b", false, false},
    {"ten_a_then_b", u"a*a*a*a*a*a*a*a*a*a*b", false, false},
    {"every_a_folded", u"a", true, true},
};

const int64_t kLengths[] = {100000, 200000, 500000, 1000000};

void BM_Hostile(benchmark::State& State) {
  const Hostile& C = kCases[State.range(0)];
  const qbl::String Subject(static_cast<std::size_t>(State.range(1)), u'a');
  qbl::TGrep G;
  G.SetIgnoreCase(C.Fold);
  G.SetRegExp(C.Pattern);
  int64_t Matches = 0;
  for (auto _ : State) {
    int32_t Pos = 0;
    G.SetSearchStartPos(1);
    Matches = 0;
    while (G.MatchString(Subject, Pos) && Pos >= G.SearchStartPos()) {
      ++Matches;
      if (!C.EveryMatch) break;
      G.SetSearchStartPos(std::max(G.MatchEndPos(), Pos) + 1);
    }
  }
  State.counters["matches"] = static_cast<double>(Matches);
  State.SetItemsProcessed(State.iterations() * State.range(1));
}

void Lengths(benchmark::internal::Benchmark* B) {
  for (int I = 0; I < static_cast<int>(std::size(kCases)); ++I) {
    for (const int64_t N : kLengths) B->Args({I, N});
  }
}

BENCHMARK(BM_Hostile)->Apply(Lengths)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  std::printf("\nnanoseconds per character (linear growth keeps a row level):\n%-16s", "case");
  for (const int64_t N : kLengths) std::printf(" %10lld", static_cast<long long>(N));
  std::printf("  1M/100k\n");
  for (int I = 0; I < static_cast<int>(std::size(kCases)); ++I) {
    std::printf("%-16s", kCases[I].Name);
    double First = 0;
    double Last = 0;
    for (const int64_t N : kLengths) {
      const auto T = Reporter.Seconds("BM_Hostile/" + std::to_string(I) + "/" + std::to_string(N));
      const double PerChar = T ? *T * 1e9 / static_cast<double>(N) : 0;
      if (First == 0) First = PerChar;
      Last = PerChar;
      std::printf(" %10.2f", PerChar);
    }
    std::printf("  %6.2f\n", First > 0 ? Last / First : 0);
  }
  return 0;
}
