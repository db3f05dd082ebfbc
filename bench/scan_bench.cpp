// Speed of ScanFPNum and ScanDecimal against strtod and strtol on the same 100 000 numbers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/rtl/text.h"

namespace {

constexpr int kCount = 100000;

// The same numbers as 8-bit text (for the C library) and as UTF-16 (for qbl).
struct NumberTexts {
  std::vector<std::string> Narrow;
  std::vector<qbl::String> Wide;
};

NumberTexts MakeTexts(bool Floating) {
  std::mt19937 Gen(12345);
  std::uniform_int_distribution<int32_t> Int(-2000000000, 2000000000);
  std::uniform_real_distribution<double> Mantissa(-1000.0, 1000.0);
  std::uniform_int_distribution<int> Exponent(-30, 30);
  NumberTexts T;
  T.Narrow.reserve(kCount);
  T.Wide.reserve(kCount);
  char Buf[64];
  for (int I = 0; I < kCount; ++I) {
    if (Floating)
      std::snprintf(Buf, sizeof Buf, "%.9ge%d", Mantissa(Gen), Exponent(Gen));
    else
      std::snprintf(Buf, sizeof Buf, "%d", Int(Gen));
    T.Narrow.emplace_back(Buf);
    T.Wide.push_back(qbl::FromUtf8(Buf));
  }
  return T;
}

const NumberTexts& FloatTexts() {
  static const NumberTexts T = MakeTexts(true);
  return T;
}

const NumberTexts& IntTexts() {
  static const NumberTexts T = MakeTexts(false);
  return T;
}

void BM_ScanFPNum(benchmark::State& State) {
  const NumberTexts& T = FloatTexts();
  for (auto _ : State) {
    double Sum = 0;
    for (const qbl::String& S : T.Wide) {
      int32_t Pos = 1;
      Sum += qbl::ScanFPNum(S, true, 3, Pos);
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * kCount);
}

void BM_strtod(benchmark::State& State) {
  const NumberTexts& T = FloatTexts();
  for (auto _ : State) {
    double Sum = 0;
    for (const std::string& S : T.Narrow) Sum += std::strtod(S.c_str(), nullptr);
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * kCount);
}

void BM_ScanDecimal(benchmark::State& State) {
  const NumberTexts& T = IntTexts();
  for (auto _ : State) {
    int64_t Sum = 0;
    for (const qbl::String& S : T.Wide) {
      int32_t Pos = 1;
      Sum += qbl::ScanDecimal(S, Pos);
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * kCount);
}

void BM_strtol(benchmark::State& State) {
  const NumberTexts& T = IntTexts();
  for (auto _ : State) {
    int64_t Sum = 0;
    for (const std::string& S : T.Narrow) Sum += std::strtol(S.c_str(), nullptr, 10);
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * kCount);
}

BENCHMARK(BM_ScanFPNum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strtod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanDecimal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strtol)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's CPU time per iteration for the ratios (CPU time,
// so that other load on the machine does not skew them).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs) Times[R.benchmark_name()] = R.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(Runs);
  }
  std::map<std::string, double> Times;
};

void PrintRatio(const RatioReporter& R, const std::string& Ours, const std::string& Peer) {
  const auto A = R.Times.find(Ours);
  const auto B = R.Times.find(Peer);
  if (A == R.Times.end() || B == R.Times.end() || B->second <= 0) return;
  std::printf("%s / %s CPU time ratio: %.2f\n", Ours.c_str(), Peer.c_str(), A->second / B->second);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  PrintRatio(Reporter, "BM_ScanFPNum", "BM_strtod");
  PrintRatio(Reporter, "BM_ScanDecimal", "BM_strtol");
  return 0;
}
