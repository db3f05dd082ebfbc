// SPDX-License-Identifier: MIT
// Benchmark of the associative array TAssocArray against std::unordered_map<std::u16string,
// Variant>: 1 000 000 Add calls and 1 000 000 Resolve calls over 100 000 distinct keys, with
// exact keys (IgnoreCase off) and with keys compared without regard to case (IgnoreCase on,
// the map keyed by the lower-case form). The ratios are printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "qbl/dstruct/dstruct.h"
#include "support/ratio_reporter.h"
#include "support/workload.h"

namespace {

using qbl::String;
using qbl::Variant;
using qbl::bench::NextRandom;

// Keys are picked by index from 0 to kKeys - 1; each benchmark makes kCalls Add calls and then
// kCalls Resolve calls.
constexpr std::size_t kKeys = 100000;
constexpr std::size_t kCalls = 1000000;

// 100 000 distinct keys of 6 to 16 characters of both cases, and the sequences of keys the
// calls use.
struct TWorkload {
  std::vector<String> Keys;
  // Indices into Keys, one per call. The Add and Resolve sequences are drawn independently, so a
  // Resolve may ask for a key that no Add used.
  std::vector<uint32_t> AddOrder;
  std::vector<uint32_t> ResolveOrder;
};

const TWorkload& Workload() {
  // Built once, on first use. RunQbl and RunMap call this before their timed loop, so building the
  // workload is never timed.
  static const TWorkload W = [] {
    TWorkload W;
    uint64_t State = 0x243F6A8885A308D3ull;
    static const char16_t kChars[] =
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    for (std::size_t i = 0; i < kKeys; ++i) {
      String K = u"k" + qbl::IntToStr(static_cast<int64_t>(i));  // distinct in any case
      const std::size_t Extra = 4 + NextRandom(State) % 8;
      // kChars holds 63 characters plus the terminating null, so % 63 never picks the terminator.
      for (std::size_t k = 0; k < Extra; ++k) K += kChars[NextRandom(State) % 63];
      W.Keys.push_back(K);
    }
    for (std::size_t i = 0; i < kCalls; ++i) {
      W.AddOrder.push_back(static_cast<uint32_t>(NextRandom(State) % kKeys));
      W.ResolveOrder.push_back(static_cast<uint32_t>(NextRandom(State) % kKeys));
    }
    return W;
  }();
  return W;
}

void RunQbl(benchmark::State& State, bool IgnoreCase) {
  const TWorkload& W = Workload();
  for (auto _ : State) {
    // A fresh array each iteration, with the case rule set before the first Add, so the array's
    // growth is part of the timed work.
    qbl::TAssocArray A;
    A.SetIgnoreCase(IgnoreCase);
    for (std::size_t i = 0; i < kCalls; ++i) {
      A.Add(W.Keys[W.AddOrder[i]], static_cast<int32_t>(i));
    }
    for (std::size_t i = 0; i < kCalls; ++i) {
      Variant V = A.Resolve(W.Keys[W.ResolveOrder[i]]);
      benchmark::DoNotOptimize(V);
    }
  }
}

void RunMap(benchmark::State& State, bool LowerCase) {
  const TWorkload& W = Workload();
  for (auto _ : State) {
    std::unordered_map<String, Variant> M;
    const auto Key = [&](uint32_t k) {
      // Both branches yield a String by value. The exact case therefore copies the key, just as
      // the lower-case case builds one, and the conversion is timed on every insertion and every
      // find.
      return LowerCase ? qbl::AsciiLowerCase(W.Keys[k]) : W.Keys[k];
    };
    for (std::size_t i = 0; i < kCalls; ++i)
      M[Key(W.AddOrder[i])] = Variant(static_cast<int32_t>(i));
    for (std::size_t i = 0; i < kCalls; ++i) {
      const auto It = M.find(Key(W.ResolveOrder[i]));
      // A key that no Add used gives Variant::Null().
      Variant V = It == M.end() ? Variant::Null() : It->second;
      benchmark::DoNotOptimize(V);
    }
  }
}

void BM_Assoc_qbl_exact(benchmark::State& State) {
  RunQbl(State, false);
}
void BM_Assoc_unordered_map_exact(benchmark::State& State) {
  RunMap(State, false);
}
void BM_Assoc_qbl_ignorecase(benchmark::State& State) {
  RunQbl(State, true);
}
void BM_Assoc_unordered_map_lowercase(benchmark::State& State) {
  RunMap(State, true);
}

BENCHMARK(BM_Assoc_qbl_exact)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_Assoc_unordered_map_exact)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_Assoc_qbl_ignorecase)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_Assoc_unordered_map_lowercase)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
  qbl::bench::RatioReporter Reporter;
  // When the run fails, no ratio is printed and the exit status is 1.
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  std::printf("\n%zu Add and %zu Resolve calls over %zu keys (goal: ratio at most 1):\n", kCalls,
              kCalls, kKeys);
  // The names must match the registered benchmark functions: the first is ours, the second the
  // peer.
  Reporter.PrintRatio("BM_Assoc_qbl_exact", "BM_Assoc_unordered_map_exact");
  Reporter.PrintRatio("BM_Assoc_qbl_ignorecase", "BM_Assoc_unordered_map_lowercase");
  return 0;
}
