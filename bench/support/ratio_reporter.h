// SPDX-License-Identifier: MIT
// Shared by the benchmark programs: the console table plus each run's processor time, so that a
// program can print how qbl compares with the peer it was measured against on the same input.
#ifndef QBL_BENCH_SUPPORT_RATIO_REPORTER_H
#define QBL_BENCH_SUPPORT_RATIO_REPORTER_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qbl::bench {

// Processor time rather than wall time, so that other load on the machine does not skew ratios.
// With --benchmark_repetitions, a benchmark's time is that of its fastest repetition: the one
// least disturbed by other work on the machine (the mean, median and deviation rows are shown
// but not used).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs) {
      if (R.iterations <= 0 || R.run_type != Run::RT_Iteration) continue;
      std::string Name = R.run_name.function_name;
      if (!R.run_name.args.empty()) Name += "/" + R.run_name.args;
      const double Seconds = R.cpu_accumulated_time / static_cast<double>(R.iterations);
      const auto [It, New] = FSeconds.emplace(Name, Seconds);
      if (!New && Seconds < It->second) It->second = Seconds;
    }
  }

  // Processor seconds per iteration of the benchmark Name ("BM_X" or "BM_X/arg"), if it ran.
  std::optional<double> Seconds(const std::string& Name) const {
    const auto It = FSeconds.find(Name);
    if (It == FSeconds.end() || It->second <= 0) return std::nullopt;
    return It->second;
  }

  // Prints "Ours / Peer CPU time ratio: R" when both ran (below 1: qbl is faster).
  void PrintRatio(const std::string& Ours, const std::string& Peer) const {
    const auto A = Seconds(Ours);
    const auto B = Seconds(Peer);
    if (!A || !B) return;
    std::printf("%-32s / %-32s CPU time ratio: %.2f\n", Ours.c_str(), Peer.c_str(), *A / *B);
  }

  // Prints "What  R x the speed of Peer (goal: Goal)" when both ran (above 1: qbl is faster).
  void PrintSpeed(const char* What, const std::string& Ours, const std::string& Peer,
                  const char* Goal) const {
    const auto A = Seconds(Ours);
    const auto B = Seconds(Peer);
    if (!A || !B) return;
    std::printf("%-34s %6.2fx the speed of %s (goal: %s)\n", What, *B / *A, Peer.c_str(), Goal);
  }

 private:
  std::map<std::string, double> FSeconds;
};

// Runs the registered benchmarks with the command line's options, reporting into Reporter.
// Returns false (having said why) when the command line holds arguments it does not know.
inline bool RunBenchmarks(int argc, char** argv, RatioReporter& Reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace qbl::bench

#endif  // QBL_BENCH_SUPPORT_RATIO_REPORTER_H
