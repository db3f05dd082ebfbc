// SPDX-License-Identifier: MIT
// Speed of ScanFPNum against fast_float on 200 000 numbers of each form that data files hold
// (and strtod on the mixed ones), and of ScanDecimal against strtol on 100 000 integers. Each
// form is read twice: one number to a string, and all of them one to a line in one text, as a
// data file holds them (each scanner starts where the last number ended).
//
// qbl reads the UTF-16 form of the text, the peers the 8-bit form (the form they take). Before
// measuring, the program checks that the peers and qbl read the same values (exit status 1 when
// not). ScanFPNum rounds the text to the extended type and that to double, so where those two
// roundings differ from a single one it is one unit in the last place away from fast_float and
// strtod; such values are counted, and must be exactly (double) strtold of the text.
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <bit>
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
#include "qbl/univconst/univconst.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kIntCount = 100000;
constexpr int kFloatCount = 200000;

// The same numbers as 8-bit text (for the C library) and as UTF-16 (for qbl).
struct NumberTexts {
  std::vector<std::string> Narrow;
  std::vector<qbl::String> Wide;
  // The same numbers one to a line in one text, as a data file holds them.
  std::string NarrowFile;
  qbl::String WideFile;
};

// The forms of number that data files hold, each its own benchmark row.
enum Form : int {
  kMixed,        // integers, two and four decimals, 9 digits e-30..30, %.17g: equal shares
  kIntegers,     // 1 to 19 digits, either sign
  kDecimals,     // up to four integer digits and 1 to 17 after the point
  kShortest,     // %.17g of doubles with random bits (every exponent)
  kExponents,    // 1 to 17 digits with an exponent from subnormals up to the largest double
  kLongDigits,   // 20 to 40 significant digits
  kUpperSigned,  // "+1.234567E+12": upper-case E, signs on number and exponent
  kFormCount
};

constexpr const char* kFormNames[kFormCount] = {"mixed",
                                                "integers <= 19 digits",
                                                "1-17 decimals",
                                                "%.17g random doubles",
                                                "exponents e-340..e308",
                                                "> 19 digits",
                                                "upper-case E, signs"};

// Random digits, Count of them, the first not zero.
std::string RandomDigits(std::mt19937& Gen, int Count) {
  std::string S(1, static_cast<char>('1' + Gen() % 9));
  for (int I = 1; I < Count; ++I) S.push_back(static_cast<char>('0' + Gen() % 10));
  return S;
}

std::string MixedText(std::mt19937& Gen, int I) {
  std::uniform_int_distribution<int32_t> Int(-2000000000, 2000000000);
  std::uniform_real_distribution<double> Mantissa(-1000.0, 1000.0);
  std::uniform_int_distribution<int> Exponent(-30, 30);
  std::uniform_int_distribution<int> Magnitude(-12, 12);
  char Buf[64];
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
  return Buf;
}

std::string FormText(Form F, std::mt19937& Gen, int I) {
  const char* const Sign = Gen() % 2 ? "-" : "";
  char Buf[96];
  switch (F) {
    case kMixed:
      return MixedText(Gen, I);
    case kIntegers:
      return Sign + RandomDigits(Gen, 1 + static_cast<int>(Gen() % 19));
    case kDecimals:
      return Sign + RandomDigits(Gen, 1 + static_cast<int>(Gen() % 4)) + "." +
             RandomDigits(Gen, 1 + static_cast<int>(Gen() % 17));
    case kShortest: {
      uint64_t Bits = 0;
      do Bits = static_cast<uint64_t>(Gen()) << 32 | Gen();
      while (!std::isfinite(std::bit_cast<double>(Bits)));
      std::snprintf(Buf, sizeof Buf, "%.17g", std::bit_cast<double>(Bits));
      return Buf;
    }
    case kExponents: {
      std::string Digits = RandomDigits(Gen, 1 + static_cast<int>(Gen() % 17));
      if (Digits.size() > 1) Digits.insert(1, ".");
      return Sign + Digits + "e" + std::to_string(static_cast<int>(Gen() % 649) - 340);
    }
    case kLongDigits: {
      std::string Digits = RandomDigits(Gen, 20 + static_cast<int>(Gen() % 21));
      Digits.insert(1 + Gen() % 10, ".");
      return Sign + Digits + "e" + std::to_string(static_cast<int>(Gen() % 61) - 30);
    }
    default: {
      std::uniform_real_distribution<double> Mantissa(-1000.0, 1000.0);
      std::snprintf(Buf, sizeof Buf, "%+.9E", Mantissa(Gen) * std::pow(10.0, Gen() % 61 - 30.0));
      return Buf;
    }
  }
}

// The numbers of one form. fast_float takes no "+" before a number: its texts leave it out.
NumberTexts MakeTexts(Form F) {
  std::mt19937 Gen(12345 + F);
  NumberTexts T;
  T.Narrow.reserve(kFloatCount);
  T.Wide.reserve(kFloatCount);
  for (int I = 0; I < kFloatCount; ++I) {
    const std::string Text = FormText(F, Gen, I);
    T.Wide.push_back(qbl::FromUtf8(Text));
    T.Narrow.push_back(Text[0] == '+' ? Text.substr(1) : Text);
    T.NarrowFile += T.Narrow.back() + "\n";
  }
  T.WideFile = qbl::FromUtf8(T.NarrowFile);
  return T;
}

NumberTexts MakeIntTexts() {
  std::mt19937 Gen(12345);
  std::uniform_int_distribution<int32_t> Int(-2000000000, 2000000000);
  NumberTexts T;
  for (int I = 0; I < kIntCount; ++I) {
    const std::string Text = std::to_string(Int(Gen));
    T.Narrow.push_back(Text);
    T.Wide.push_back(qbl::FromUtf8(Text));
  }
  return T;
}

const NumberTexts& FloatTexts(int F) {
  static const auto All = [] {
    std::vector<NumberTexts> V;
    for (int I = 0; I < kFormCount; ++I) V.push_back(MakeTexts(static_cast<Form>(I)));
    return V;
  }();
  return All[static_cast<std::size_t>(F)];
}

const NumberTexts& IntTexts() {
  static const NumberTexts T = MakeIntTexts();
  return T;
}

void BM_ScanFPNum(benchmark::State& State) {
  const NumberTexts& T = FloatTexts(static_cast<int>(State.range(0)));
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
  const NumberTexts& T = FloatTexts(static_cast<int>(State.range(0)));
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

void BM_ScanFPNumFile(benchmark::State& State) {
  const qbl::String& Text = FloatTexts(static_cast<int>(State.range(0))).WideFile;
  const auto Size = static_cast<int32_t>(Text.size());
  for (auto _ : State) {
    double Sum = 0;
    for (int32_t Pos = 1; Pos <= Size; ++Pos) Sum += qbl::ScanFPNum(Text, true, 3, Pos);
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * kFloatCount);
}

void BM_fast_floatFile(benchmark::State& State) {
  const std::string& Text = FloatTexts(static_cast<int>(State.range(0))).NarrowFile;
  const char* const End = Text.data() + Text.size();
  for (auto _ : State) {
    double Sum = 0;
    for (const char* P = Text.data(); P < End; ++P) {
      double V = 0;
      P = fast_float::from_chars(P, End, V).ptr;
      Sum += V;
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * kFloatCount);
}

void BM_strtod(benchmark::State& State) {
  const NumberTexts& T = FloatTexts(static_cast<int>(State.range(0)));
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

// Each form's pairs run one after the other, so that a slow phase of the machine falls on both
// sides of a ratio rather than on one.
void RegisterFormBenchmarks() {
  for (int Form = 0; Form < kFormCount; ++Form) {
    benchmark::RegisterBenchmark("BM_ScanFPNum", BM_ScanFPNum)
        ->Arg(Form)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_fast_float", BM_fast_float)
        ->Arg(Form)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScanFPNumFile", BM_ScanFPNumFile)
        ->Arg(Form)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_fast_floatFile", BM_fast_floatFile)
        ->Arg(Form)
        ->Unit(benchmark::kMillisecond);
  }
}

BENCHMARK(BM_strtod)->Arg(kMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanDecimal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strtol)->Unit(benchmark::kMillisecond);

// Prints what disagrees; true when the peers and qbl read the same values.
bool ResultsAgree() {
  // ScanFPNum clamps its results to +-uc_MaxDouble.
  const auto kClamp = static_cast<double>(qbl::uc_MaxDouble);
  int DoubleRounded = 0;
  int Clamped = 0;
  int Wrong = 0;
  for (int Form = 0; Form < kFormCount; ++Form) {
    const NumberTexts& F = FloatTexts(Form);
    for (std::size_t I = 0; I < F.Narrow.size(); ++I) {
      const std::string& S = F.Narrow[I];
      int32_t Pos = 1;
      const double Ours = qbl::ScanFPNum(F.Wide[I], true, 3, Pos);
      double Fast = 0;
      fast_float::from_chars(S.data(), S.data() + S.size(), Fast);
      const double Strtod = std::strtod(S.c_str(), nullptr);
      const bool Whole = Pos == static_cast<int32_t>(F.Wide[I].size()) + 1;
      if (Whole && Ours == Fast && Fast == Strtod) continue;
      if (Whole && Fast == Strtod && std::fabs(Fast) > kClamp &&
          Ours == std::copysign(kClamp, Fast)) {
        ++Clamped;
        continue;
      }
      if (Whole && Fast == Strtod &&
          Ours == static_cast<double>(std::strtold(S.c_str(), nullptr)) &&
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
        "apart through the rounding to extended, %d clamped to uc_MaxDouble) and %d integers\n",
        kFloatCount * kFormCount, DoubleRounded, Clamped, kIntCount);
  }
  return Wrong == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ResultsAgree()) return 1;
  RegisterFormBenchmarks();
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  std::printf("\nProcessor time on the same numbers (qbl in UTF-16, the peers in 8-bit text)\n");
  for (int Form = 0; Form < kFormCount; ++Form) {
    const std::string What = std::string("ScanFPNum, ") + kFormNames[Form];
    const std::string Arg = "/" + std::to_string(Form);
    Reporter.PrintSpeed(What.c_str(), "BM_ScanFPNum" + Arg, "BM_fast_float" + Arg,
                        ">= 1.0x fast_float");
  }
  for (int Form = 0; Form < kFormCount; ++Form) {
    const std::string What = std::string("in one text, ") + kFormNames[Form];
    const std::string Arg = "/" + std::to_string(Form);
    Reporter.PrintSpeed(What.c_str(), "BM_ScanFPNumFile" + Arg, "BM_fast_floatFile" + Arg,
                        ">= 1.0x fast_float");
  }
  Reporter.PrintSpeed("ScanFPNum, mixed", "BM_ScanFPNum/0", "BM_strtod/0", "none");
  Reporter.PrintSpeed("ScanDecimal, 100 000 integers", "BM_ScanDecimal", "BM_strtol", "none");
  return 0;
}
