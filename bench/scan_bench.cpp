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
#include "support/ratio_reporter.h"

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



}  // namespace

int main(int argc, char** argv) {
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  Reporter.PrintRatio("BM_ScanFPNum", "BM_strtod");
  Reporter.PrintRatio("BM_ScanDecimal", "BM_strtol");
  return 0;
}
