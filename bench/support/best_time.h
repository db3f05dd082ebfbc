// SPDX-License-Identifier: MIT
// Best wall times for benchmarks of work on files, where the file system's writeback and other
// load on the machine only ever add time, so the best iteration is the one to compare.
#ifndef QBL_BENCH_SUPPORT_BEST_TIME_H
#define QBL_BENCH_SUPPORT_BEST_TIME_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

namespace qbl::bench {

// The best time in seconds of each name's iterations.
inline std::map<std::string, double>& BestSeconds() {
  static std::map<std::string, double> Best;
  return Best;
}

// Times one iteration's work (a manual-time benchmark) and keeps the best time under Name.
template <typename F>
void TimeIteration(benchmark::State& State, const std::string& Name, F&& Work) {
  const auto Start = std::chrono::steady_clock::now();
  Work();
  const double Seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  State.SetIterationTime(Seconds);
  double& Best = BestSeconds().try_emplace(Name, Seconds).first->second;
  Best = std::min(Best, Seconds);
}

}  // namespace qbl::bench

#endif  // QBL_BENCH_SUPPORT_BEST_TIME_H
