// SPDX-License-Identifier: MIT
// Benchmarks of the string table TStringArray against what a user would write otherwise: its
// sort of 1 000 000 rows against std::sort of a std::vector<std::string> with the same
// case-insensitive comparison, and its memory per cell against a
// std::vector<std::vector<std::string>>. The ratios are printed after the table.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qbl/dstruct/dstruct.h"
#include "support/ratio_reporter.h"
#include "support/workload.h"

namespace {

using qbl::bench::NextRandom;
// One million rows, shared by the texts and the table, so both sort benchmarks sort the same
// number of rows; main also prints it in the goal line.
constexpr int32_t kSortRows = 1000000;
constexpr int32_t kMemoryRows = 1000000;
constexpr int32_t kMemoryColumns = 4;

// Texts of 8 to 20 letters of both cases.
const std::vector<std::string>& SortTexts() {
  // Built once, on first use, from a fixed seed, so every run and both sort benchmarks get
  // identical texts.
  static const std::vector<std::string> Texts = [] {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> T(kSortRows);
    uint64_t State = 0x9E3779B97F4A7C15ull;
    for (std::string& S : T) {
      // The length is 8 plus a remainder of 0..12, so 8..20; a draw of 25 gives 8 + 12 = 20
      // letters.
      S.resize(8 + NextRandom(State) % 13);
      // kLetters holds 52 letters before its terminating NUL, so indices 0..51 never pick the NUL.
      for (char& C : S) C = kLetters[NextRandom(State) % 52];
    }
    return T;
  }();
  return Texts;
}

char Lower(char C) {
  // Only 'A'..'Z' change: adding 32 maps 'A' (65) to 'a' (97); every other byte is returned as is.
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C;
}

// The table's key order for ASCII texts: lower case, byte by byte, a prefix first.
bool CaseInsensitiveLess(const std::string& A, const std::string& B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char a, char b) {
    // Comparing as unsigned char ranks bytes of 0x80 and above after ASCII rather than before it.
    return static_cast<unsigned char>(Lower(a)) < static_cast<unsigned char>(Lower(b));
  });
}

void BM_Sort_qbl(benchmark::State& State) {
  qbl::TStringArray T;
  // Row and column indices start at 1 in the loops that follow.
  T.Resize(1, kSortRows);
  const auto& Texts = SortTexts();
  for (int32_t r = 1; r <= kSortRows; ++r)
    T.SetString(1, r, Texts[static_cast<std::size_t>(r - 1)]);
  for (auto _ : State) {
    // UnSort runs with timing paused, so each measured iteration covers Sort alone.
    State.PauseTiming();
    T.UnSort();
    State.ResumeTiming();
    T.Sort(1, 0, true);
  }
  // The result is the order std::sort gives (the texts differ in lower case almost always).
  std::vector<std::string> Check(Texts);
  std::sort(Check.begin(), Check.end(), CaseInsensitiveLess);
  // Samples 101 rows, 9973 apart, and compares only their lengths with std::sort's result.
  for (int32_t r = 1; r < kSortRows; r += 9973) {
    if (T.GetString(1, r).size() != Check[static_cast<std::size_t>(r - 1)].size()) {
      State.SkipWithError("the table's order differs from std::sort's");
      break;
    }
  }
}

void BM_Sort_std_sort(benchmark::State& State) {
  const auto& Texts = SortTexts();
  std::vector<std::string> V;
  for (auto _ : State) {
    State.PauseTiming();
    // The copy is made with timing paused, so each iteration sorts the unsorted texts and the
    // copy's cost is left out.
    V = Texts;
    State.ResumeTiming();
    std::sort(V.begin(), V.end(), CaseInsensitiveLess);
    benchmark::DoNotOptimize(V.data());
  }
}

// ---------------------------------------------------------------------------------------------
// Memory: heap bytes in use (allocator overhead included) per cell of a filled table.

std::size_t HeapInUse() {
  // glibc's counters: uordblks counts bytes in ordinary allocated chunks and hblkhd bytes in
  // separately mapped blocks, so large allocations are counted too.
  const struct mallinfo2 M = mallinfo2();
  return M.uordblks + M.hblkhd;
}

std::map<std::string, double>& BytesPerCell() {
  // Filled by the memory benchmarks under "qbl/N" and "peer/N", where N is the text length; main
  // reads it after all runs.
  static std::map<std::string, double> Measured;
  return Measured;
}

void BM_Memory_qbl(benchmark::State& State) {
  const std::string Text(static_cast<std::size_t>(State.range(0)), 'x');
  for (auto _ : State) {
    const std::size_t Before = HeapInUse();
    {
      qbl::TStringArray T;
      T.Resize(kMemoryColumns, kMemoryRows);
      for (int32_t c = 1; c <= kMemoryColumns; ++c) {
        for (int32_t r = 1; r <= kMemoryRows; ++r) T.SetString(c, r, Text);
      }
      const double PerCell =
          static_cast<double>(HeapInUse() - Before) / (double{kMemoryRows} * kMemoryColumns);
      State.counters["bytes_per_cell"] = PerCell;
      BytesPerCell()["qbl/" + std::to_string(State.range(0))] = PerCell;
    }
  }
}

void BM_Memory_vector_of_vectors(benchmark::State& State) {
  const std::string Text(static_cast<std::size_t>(State.range(0)), 'x');
  for (auto _ : State) {
    const std::size_t Before = HeapInUse();
    {
      std::vector<std::vector<std::string>> T(kMemoryRows);
      for (auto& Row : T) Row.assign(kMemoryColumns, Text);
      const double PerCell =
          static_cast<double>(HeapInUse() - Before) / (double{kMemoryRows} * kMemoryColumns);
      State.counters["bytes_per_cell"] = PerCell;
      BytesPerCell()["peer/" + std::to_string(State.range(0))] = PerCell;
      benchmark::DoNotOptimize(T.data());
    }
  }
}

BENCHMARK(BM_Sort_qbl)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Sort_std_sort)->Unit(benchmark::kMillisecond)->MinTime(2);
// A single iteration per text length, since each one fills four million cells.
BENCHMARK(BM_Memory_qbl)->Arg(8)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_vector_of_vectors)
    ->Arg(8)
    ->Arg(40)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  std::printf("\n");
  // A ratio below 1 means the table sorted faster than std::sort.
  Reporter.PrintRatio("BM_Sort_qbl", "BM_Sort_std_sort");
  std::printf("(goal: the sort of %d rows of 8..20 letters takes at most the time of std::sort)\n",
              kSortRows);
  // These lengths match the Arg values registered for both memory benchmarks.
  for (const int Len : {8, 40}) {
    const auto& M = BytesPerCell();
    const auto Ours = M.find("qbl/" + std::to_string(Len));
    const auto Peer = M.find("peer/" + std::to_string(Len));
    // A pair is skipped when either benchmark did not run, for example when a filter left it out.
    if (Ours == M.end() || Peer == M.end()) continue;
    std::printf(
        "%d x %d table of %2d-character texts: %6.1f bytes per cell, vector<vector<string>> "
        "%6.1f: ratio %.2f (goal: at most 0.5)\n",
        kMemoryRows, kMemoryColumns, Len, Ours->second, Peer->second, Ours->second / Peer->second);
  }
  return 0;
}
