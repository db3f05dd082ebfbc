// SPDX-License-Identifier: MIT
// Speed of ScanFPNum against fast_float and strtod on the same 200 000 mixed numbers, and of
// ScanDecimal against strtol on 100 000 integers.
//
// qbl reads the UTF-16 form of the text, the peers the 8-bit form (the form they take). Before
// measuring, the program checks that the peers and qbl read the same values (exit status 1 when
// not). ScanFPNum rounds the text to the extended type and that to double, so where those two
// roundings differ from a single one it is one unit in the last place away from fast_float and
// strtod; such values are counted, and must be exactly (double) strtold of the text.
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/rtl/text.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kIntCount = 100000;
constexpr int kFloatCount = 200000;

// The same numbers as 8-bit text (for the C library) and as UTF-16 (for qbl).
struct NumberTexts {
  std::vector<std::string> Narrow;
  std::vector<qbl::String> Wide;
};

// Integers, or a mix of the forms numbers take in data files, in equal shares: integers,
// two- and four-decimal fixed texts, nine significant digits with an exponent of -30..30, and
// the 17 significant digits that keep a double exactly.
NumberTexts MakeTexts(bool Floating) {
  std::mt19937 Gen(12345);
  std::uniform_int_distribution<int32_t> Int(-2000000000, 2000000000);
  std::uniform_real_distribution<double> Mantissa(-1000.0, 1000.0);
  std::uniform_int_distribution<int> Exponent(-30, 30);
  std::uniform_int_distribution<int> Magnitude(-12, 12);
  const int Count = Floating ? kFloatCount : kIntCount;
  NumberTexts T;
  T.Narrow.reserve(Count);
  T.Wide.reserve(Count);
  char Buf[64];
  for (int I = 0; I < Count; ++I) {
    if (!Floating) {
      std::snprintf(Buf, sizeof Buf, "%d", Int(Gen));
    } else {
      switch (I % 5) {
        case 0:
          std::snprintf(Buf, sizeof Buf, "%d", Int(Gen) / 1000);
          break;
        case 1:
          std::snprintf(Buf, sizeof Buf, "%.2f", Mantissa(Gen) * 10);
          break;
        case 2:
          std::snprintf(Buf, sizeof Buf, "%.4f", Mantissa(Gen) / 10);
          break;
        case 3:
          std::snprintf(Buf, sizeof Buf, "%.9ge%d", Mantissa(Gen), Exponent(Gen));
          break;
        default:
          std::snprintf(Buf, sizeof Buf, "%.17g", Mantissa(Gen) * std::pow(10.0, Magnitude(Gen)));
      }
    }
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
  State.SetItemsProcessed(State.iterations() * kFloatCount);
}

void BM_fast_float(benchmark::State& State) {
  const NumberTexts& T = FloatTexts();
  for (auto _ : State) {
    double Sum = 0;
    for (const std::string& S : T.Narrow) {
      double V = 0;
      fast_float::from_chars(S.data(), S.data() + S.size(), V);
      Sum += V;
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * kFloatCount);
}

void BM_strtod(benchmark::State& State) {
  const NumberTexts& T = FloatTexts();
  for (auto _ : State) {
    double Sum = 0;
    for (const std::string& S : T.Narrow) Sum += std::strtod(S.c_str(), nullptr);
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * kFloatCount);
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
  State.SetItemsProcessed(State.iterations() * kIntCount);
}

void BM_strtol(benchmark::State& State) {
  const NumberTexts& T = IntTexts();
  for (auto _ : State) {
    int64_t Sum = 0;
    for (const std::string& S : T.Narrow) Sum += std::strtol(S.c_str(), nullptr, 10);
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * kIntCount);
}

BENCHMARK(BM_ScanFPNum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fast_float)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strtod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanDecimal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strtol)->Unit(benchmark::kMillisecond);

// Prints what disagrees; true when the peers and qbl read the same values.
bool ResultsAgree() {
  const NumberTexts& F = FloatTexts();
  int DoubleRounded = 0;
  int Wrong = 0;
  for (std::size_t I = 0; I < F.Narrow.size(); ++I) {
    const std::string& S = F.Narrow[I];
    int32_t Pos = 1;
    const double Ours = qbl::ScanFPNum(F.Wide[I], true, 3, Pos);
    double Fast = 0;
    fast_float::from_chars(S.data(), S.data() + S.size(), Fast);
    const double Strtod = std::strtod(S.c_str(), nullptr);
    const bool Whole = Pos == static_cast<int32_t>(S.size()) + 1;
    if (Whole && Ours == Fast && Fast == Strtod) continue;
    if (Whole && Fast == Strtod && Ours == static_cast<double>(std::strtold(S.c_str(), nullptr)) &&
        std::nextafter(Fast, Ours) == Ours) {
      ++DoubleRounded;
      continue;
    }
    if (++Wrong <= 10) {
      std::printf(
          "DISAGREEMENT on \"%s\": ScanFPNum %.17g (to %d), fast_float %.17g, strtod %.17g\n",
          S.c_str(), Ours, Pos, Fast, Strtod);
    }
  }
  const NumberTexts& N = IntTexts();
  for (std::size_t I = 0; I < N.Narrow.size(); ++I) {
    int32_t Pos = 1;
    if (qbl::ScanDecimal(N.Wide[I], Pos) != std::strtol(N.Narrow[I].c_str(), nullptr, 10) &&
        ++Wrong <= 10) {
      std::printf("DISAGREEMENT on \"%s\": ScanDecimal and strtol\n", N.Narrow[I].c_str());
    }
  }
  if (Wrong == 0) {
    std::printf(
        "qbl and the peers read the same %d numbers (%d of them one unit in the last place "
        "apart through the rounding to extended) and %d integers\n",
        kFloatCount, DoubleRounded, kIntCount);
  }
  return Wrong == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ResultsAgree()) return 1;
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  std::printf("\nProcessor time on the same numbers (qbl in UTF-16, the peers in 8-bit text)\n");
  Reporter.PrintSpeed("ScanFPNum, 200 000 mixed", "BM_ScanFPNum", "BM_fast_float",
                      ">= 1.0x fast_float");
  Reporter.PrintSpeed("ScanFPNum, 200 000 mixed", "BM_ScanFPNum", "BM_strtod", "none");
  Reporter.PrintSpeed("ScanDecimal, 100 000 integers", "BM_ScanDecimal", "BM_strtol", "none");
  return 0;
}
