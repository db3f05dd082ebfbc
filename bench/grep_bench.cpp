// Speed of TGrep against std::regex_search on the same 1 000 000 lines, and the time TGrep takes
// on a pattern that makes plain backtracking exponential.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "qbl/stringl/stringl.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kLines = 1000000;

// The same lines as 8-bit text (for std::regex) and as UTF-16 (for TGrep): words of lower-case
// letters and digits, 20 to 60 characters, with a "needle" in about one line in a hundred.
struct Lines {
  std::vector<std::string> Narrow;
  std::vector<qbl::String> Wide;
};

const Lines& TestLines() {
  static const Lines L = [] {
    std::mt19937 Gen(4711);
    const std::string Words[] = {"the",  "of",     "spectrum", "peak",  "b",
                                 "42",   "sample", "x7",       "and",   "baseline",
                                 "2024", "a",      "channel",  "noise", "fit"};
    Lines R;
    R.Narrow.reserve(kLines);
    R.Wide.reserve(kLines);
    for (int I = 0; I < kLines; ++I) {
      std::string S;
      const std::size_t Len = 20 + Gen() % 41;
      while (S.size() < Len) {
        if (!S.empty()) S += ' ';
        S += Gen() % 100 == 0 ? std::string("needle") : Words[Gen() % std::size(Words)];
      }
      R.Narrow.push_back(S);
      R.Wide.push_back(qbl::FromUtf8(S));
    }
    return R;
  }();
  return L;
}

// One pattern in both dialects: TGrep's inner multipliers are lazy, so ECMAScript gets "*?".
struct PatternPair {
  const char16_t* Ours;
  const char* Ecma;
};

const PatternPair kPatterns[] = {
    {u"needle", "needle"},
    {u"[0-9]+", "[0-9]+"},
    {u"a.*b", "a.*?b"},
    {u"^the [a-z]+", "^the [a-z]+"},
};

std::map<int, int64_t>& Counts(bool Ours) {
  static std::map<int, int64_t> C[2];
  return C[Ours ? 1 : 0];
}

void BM_TGrep(benchmark::State& State) {
  const auto Index = static_cast<int>(State.range(0));
  const Lines& L = TestLines();
  qbl::TGrep G;
  G.SetRegExp(kPatterns[Index].Ours);
  int64_t Found = 0;
  for (auto _ : State) {
    Found = 0;
    for (const qbl::String& S : L.Wide) {
      int32_t Pos = 0;
      Found += G.MatchString(S, Pos) ? 1 : 0;
    }
    benchmark::DoNotOptimize(Found);
  }
  Counts(true)[Index] = Found;
  State.counters["matches"] = static_cast<double>(Found);
  State.SetItemsProcessed(State.iterations() * kLines);
}

void BM_std_regex(benchmark::State& State) {
  const auto Index = static_cast<int>(State.range(0));
  const Lines& L = TestLines();
  const std::regex Re(kPatterns[Index].Ecma);
  int64_t Found = 0;
  for (auto _ : State) {
    Found = 0;
    for (const std::string& S : L.Narrow) Found += std::regex_search(S, Re) ? 1 : 0;
    benchmark::DoNotOptimize(Found);
  }
  Counts(false)[Index] = Found;
  State.counters["matches"] = static_cast<double>(Found);
  State.SetItemsProcessed(State.iterations() * kLines);
}

// «a*a*a*a*a*a*a*a*a*a*b» against 10 000 "a": no match, found out without exponential work.
void BM_TGrep_Pathological(benchmark::State& State) {
  qbl::TGrep G;
  G.SetRegExp(u"a*a*a*a*a*a*a*a*a*a*b");
  const qbl::String Subject(10000, u'a');
  for (auto _ : State) {
    int32_t Pos = 0;
    benchmark::DoNotOptimize(G.MatchString(Subject, Pos));
  }
}

BENCHMARK(BM_TGrep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_std_regex)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TGrep_Pathological)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  for (int I = 0; I < static_cast<int>(std::size(kPatterns)); ++I) {
    const std::string N = "/" + std::to_string(I);
    const auto A = Reporter.Seconds("BM_TGrep" + N);
    const auto B = Reporter.Seconds("BM_std_regex" + N);
    if (!A || !B) continue;
    std::printf("%-12s std::regex / TGrep CPU time: %6.1fx", kPatterns[I].Ecma, *B / *A);
    if (Counts(true)[I] != Counts(false)[I]) {
      std::printf("  (match counts differ: %lld vs %lld)", static_cast<long long>(Counts(true)[I]),
                  static_cast<long long>(Counts(false)[I]));
    }
    std::printf("\n");
  }
  return 0;
}
