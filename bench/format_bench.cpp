// SPDX-License-Identifier: MIT
// Speed of the number formats against snprintf with the nearest printf format on the same
// values, of strff's fixed and exponent forms also against {fmt} (runtime and compiled format
// strings), and of ReplaceStringInString and NumberedPos against a std::u16string find loop.
//
// Before measuring, the program checks that strff and {fmt} show the same numbers (exit status
// 1 when not).
#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "qbl/stringl/edit.h"
#include "qbl/stringl/format.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kCount = 10000;

// Doubles of every magnitude from 1e-4 to 1e8, half of them negative.
const std::vector<double>& Values() {
  static const std::vector<double> V = [] {
    std::mt19937_64 Gen(2024);
    std::uniform_real_distribution<double> Mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> Exponent(-4, 8);
    std::vector<double> Out(kCount);
    for (int I = 0; I < kCount; ++I) {
      Out[I] = Mantissa(Gen) * std::pow(10.0, Exponent(Gen)) * (I % 2 == 0 ? 1 : -1);
    }
    return Out;
  }();
  return V;
}

// Extended values far outside the range of a double (1e-4900 .. 1e4900).
const std::vector<qbl::Extended>& ExtremeValues() {
  static const std::vector<qbl::Extended> V = [] {
    std::mt19937_64 Gen(7);
    std::uniform_real_distribution<double> Mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> Exponent(4000, 4900);
    std::vector<qbl::Extended> Out(100);
    for (std::size_t I = 0; I < Out.size(); ++I) {
      const qbl::Extended P = std::pow(10.0L, static_cast<qbl::Extended>(Exponent(Gen)));
      Out[I] = Mantissa(Gen) * (I % 2 == 0 ? P : 1 / P);
    }
    return Out;
  }();
  return V;
}

// Runs Fn over the values and counts the characters made, so nothing is optimised away.
template <typename V, typename F>
void Run(benchmark::State& State, const std::vector<V>& Vals, F Fn) {
  for (auto _ : State) {
    std::size_t Chars = 0;
    for (const V& X : Vals) Chars += Fn(X);
    benchmark::DoNotOptimize(Chars);
  }
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Vals.size()));
}

// snprintf into a local buffer; returns the length.
template <typename... T>
std::size_t Print(const char* Format, T... Args) {
  char Buf[512];
  return static_cast<std::size_t>(std::snprintf(Buf, sizeof Buf, Format, Args...));
}

// {fmt} into a local buffer; returns the length.
template <typename F>
std::size_t FmtTo(F Format, double X) {
  char Buf[512];
  return static_cast<std::size_t>(fmt::format_to(Buf, Format, X) - Buf);
}

void BM_fmt_fixed(benchmark::State& S) {
  Run(S, Values(), [](double X) { return FmtTo(FMT_STRING("{:10.2f}"), X); });
}
void BM_fmt_compiled_fixed(benchmark::State& S) {
  Run(S, Values(), [](double X) { return FmtTo(FMT_COMPILE("{:10.2f}"), X); });
}
void BM_fmt_exponent(benchmark::State& S) {
  Run(S, Values(), [](double X) { return FmtTo(FMT_STRING("{:12.3E}"), X); });
}
void BM_fmt_compiled_exponent(benchmark::State& S) {
  Run(S, Values(), [](double X) { return FmtTo(FMT_COMPILE("{:12.3E}"), X); });
}

// Into one String, as {fmt} writes into one buffer.
void BM_strff_fixed(benchmark::State& S) {
  qbl::String Out;
  Run(S, Values(), [&](double X) {
    qbl::strff(X, 10, 2, Out);
    return Out.size();
  });
}
// A new String per value.
void BM_strff_fixed_returned(benchmark::State& S) {
  Run(S, Values(), [](double X) { return qbl::strff(X, 10, 2).size(); });
}
void BM_snprintf_fixed(benchmark::State& S) {
  Run(S, Values(), [](double X) { return Print("%10.2Lf", static_cast<long double>(X)); });
}
void BM_strff_exponent(benchmark::State& S) {
  qbl::String Out;
  Run(S, Values(), [&](double X) {
    qbl::strff(X, 12, -1, Out);
    return Out.size();
  });
}
void BM_strff_exponent_returned(benchmark::State& S) {
  Run(S, Values(), [](double X) { return qbl::strff(X, 12, -1).size(); });
}
void BM_snprintf_exponent(benchmark::State& S) {
  Run(S, Values(), [](double X) { return Print("%12.3LE", static_cast<long double>(X)); });
}
void BM_strff_compact(benchmark::State& S) {
  Run(S, Values(), [](double X) { return qbl::strff(X, 10, -2).size(); });
}
void BM_snprintf_compact(benchmark::State& S) {
  Run(S, Values(), [](double X) { return Print("%10.3LE", static_cast<long double>(X)); });
}
void BM_strff_extreme(benchmark::State& S) {
  Run(S, ExtremeValues(), [](qbl::Extended X) { return qbl::strff(X, 12, -1).size(); });
}
void BM_snprintf_extreme(benchmark::State& S) {
  Run(S, ExtremeValues(), [](qbl::Extended X) { return Print("%12.3LE", X); });
}
void BM_FormatData(benchmark::State& S) {
  Run(S, Values(), [](double X) { return qbl::FormatData(X, 10, 3).size(); });
}
void BM_snprintf_FormatData(benchmark::State& S) {
  Run(S, Values(), [](double X) { return Print("%10.3f", X); });
}
void BM_SigDigStr(benchmark::State& S) {
  Run(S, Values(), [](double X) { return qbl::SigDigStr(X, 10, 4).size(); });
}
void BM_snprintf_SigDigStr(benchmark::State& S) {
  Run(S, Values(), [](double X) { return Print("%10.4g", X); });
}
void BM_AutoFormatData(benchmark::State& S) {
  Run(S, Values(), [](double X) { return qbl::AutoFormatData(X, 4).size(); });
}
void BM_snprintf_AutoFormatData(benchmark::State& S) {
  Run(S, Values(), [](double X) { return Print("%.4g", X); });
}

BENCHMARK(BM_strff_fixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strff_fixed_returned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fmt_compiled_fixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fmt_fixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snprintf_fixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strff_exponent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strff_exponent_returned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fmt_compiled_exponent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fmt_exponent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snprintf_exponent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strff_compact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snprintf_compact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strff_extreme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snprintf_extreme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snprintf_FormatData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SigDigStr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snprintf_SigDigStr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoFormatData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snprintf_AutoFormatData)->Unit(benchmark::kMillisecond);

// A text of N characters: words of letters with "needle" every 40 characters or so.
const qbl::String& Haystack(int64_t N) {
  static std::map<int64_t, qbl::String> Cache;
  qbl::String& S = Cache[N];
  if (S.empty()) {
    std::mt19937 Gen(99);
    std::uniform_int_distribution<int> Letter('a', 'z');
    while (static_cast<int64_t>(S.size()) < N) {
      if (Gen() % 6 == 0) {
        S += u"needle ";
      } else {
        for (int I = 0; I < 5; ++I) S += static_cast<char16_t>(Letter(Gen));
        S += u' ';
      }
    }
    S.resize(static_cast<std::size_t>(N));
  }
  return S;
}

void BM_ReplaceStringInString(benchmark::State& State) {
  const qbl::String& S = Haystack(State.range(0));
  for (auto _ : State) {
    benchmark::DoNotOptimize(qbl::ReplaceStringInString(S, u"needle", u"pin", false));
  }
  State.SetBytesProcessed(State.iterations() * State.range(0) * 2);
}

// The usual linear find-and-append loop.
void BM_u16string_replace(benchmark::State& State) {
  const qbl::String& S = Haystack(State.range(0));
  const std::u16string Old = u"needle";
  const std::u16string New = u"pin";
  for (auto _ : State) {
    std::u16string Out;
    Out.reserve(S.size());
    std::size_t From = 0;
    for (std::size_t At; (At = S.find(Old, From)) != std::u16string::npos; From = At + Old.size()) {
      Out.append(S, From, At - From);
      Out += New;
    }
    Out.append(S, From, std::u16string::npos);
    benchmark::DoNotOptimize(Out);
  }
  State.SetBytesProcessed(State.iterations() * State.range(0) * 2);
}

// The number of "needle"s in the haystack, so that both searches walk the whole text.
int32_t NeedleCount(const qbl::String& S) {
  int32_t N = 0;
  for (std::size_t At = S.find(u"needle"); At != qbl::String::npos;
       At = S.find(u"needle", At + 6)) {
    ++N;
  }
  return N;
}

void BM_NumberedPos(benchmark::State& State) {
  const qbl::String& S = Haystack(State.range(0));
  const int32_t Last = NeedleCount(S);
  for (auto _ : State) benchmark::DoNotOptimize(qbl::NumberedPos(u"needle", S, 1, Last, false));
  State.SetBytesProcessed(State.iterations() * State.range(0) * 2);
}

void BM_u16string_find_nth(benchmark::State& State) {
  const qbl::String& S = Haystack(State.range(0));
  const int32_t Last = NeedleCount(S);
  const std::u16string Sub = u"needle";
  for (auto _ : State) {
    std::size_t At = S.find(Sub);
    for (int32_t I = 1; I < Last && At != std::u16string::npos; ++I) At = S.find(Sub, At + 6);
    benchmark::DoNotOptimize(At);
  }
  State.SetBytesProcessed(State.iterations() * State.range(0) * 2);
}

// 256 Ki and 1 Mi characters: the time per character stays flat when the walk is linear.
BENCHMARK(BM_ReplaceStringInString)->Arg(1 << 18)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_u16string_replace)->Arg(1 << 18)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberedPos)->Arg(1 << 18)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_u16string_find_nth)->Arg(1 << 18)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The number a text shows, read back.
double ValueOf(const std::string& Text) {
  return std::strtod(Text.c_str(), nullptr);
}

// Prints what disagrees; true when strff and {fmt} show the same numbers: the fixed texts are
// equal but for the "-" that {fmt} keeps on a negative value rounding to zero, the exponent
// texts (whose exponents differ in width) read back as the same number.
bool ResultsAgree() {
  int Wrong = 0;
  for (const double X : Values()) {
    const std::string Fixed = qbl::ToUtf8(qbl::strff(X, 10, 2));
    const std::string FmtFixed = fmt::format(FMT_COMPILE("{:10.2f}"), X);
    const std::string Exp = qbl::ToUtf8(qbl::strff(X, 12, -1));
    const std::string FmtExp = fmt::format(FMT_COMPILE("{:12.3E}"), X);
    const bool SameFixed = Fixed == FmtFixed || (ValueOf(Fixed) == 0 && ValueOf(FmtFixed) == 0);
    const bool SameExp = ValueOf(Exp) == ValueOf(FmtExp);
    if ((!SameFixed || !SameExp) && ++Wrong <= 10) {
      std::printf("DISAGREEMENT on %.17g: strff \"%s\" \"%s\", fmt \"%s\" \"%s\"\n", X,
                  Fixed.c_str(), Exp.c_str(), FmtFixed.c_str(), FmtExp.c_str());
    }
  }
  if (Wrong == 0) {
    std::printf("strff and {fmt} show the same %zu numbers in the fixed and exponent forms\n",
                Values().size());
  }
  return Wrong == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ResultsAgree()) return 1;
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  std::printf("\nProcessor time on the same %d values\n", kCount);
  Reporter.PrintSpeed("strff fixed (10, 2) into a String", "BM_strff_fixed",
                      "BM_fmt_compiled_fixed", ">= 1.0x {fmt} compiled");
  Reporter.PrintSpeed("strff fixed (10, 2) returned", "BM_strff_fixed_returned",
                      "BM_fmt_compiled_fixed", "none");
  Reporter.PrintSpeed("strff fixed (10, 2) into a String", "BM_strff_fixed", "BM_fmt_fixed",
                      "none");
  Reporter.PrintSpeed("strff exponent (12, -1) into a String", "BM_strff_exponent",
                      "BM_fmt_compiled_exponent", ">= 1.0x {fmt} compiled");
  Reporter.PrintSpeed("strff exponent (12, -1) returned", "BM_strff_exponent_returned",
                      "BM_fmt_compiled_exponent", "none");
  Reporter.PrintSpeed("strff exponent (12, -1) into a String", "BM_strff_exponent",
                      "BM_fmt_exponent", "none");
  const char* Pairs[][2] = {
      {"BM_strff_fixed", "BM_snprintf_fixed"},
      {"BM_strff_exponent", "BM_snprintf_exponent"},
      {"BM_strff_compact", "BM_snprintf_compact"},
      {"BM_strff_extreme", "BM_snprintf_extreme"},
      {"BM_FormatData", "BM_snprintf_FormatData"},
      {"BM_SigDigStr", "BM_snprintf_SigDigStr"},
      {"BM_AutoFormatData", "BM_snprintf_AutoFormatData"},
      {"BM_ReplaceStringInString/262144", "BM_u16string_replace/262144"},
      {"BM_ReplaceStringInString/1048576", "BM_u16string_replace/1048576"},
      {"BM_NumberedPos/262144", "BM_u16string_find_nth/262144"},
      {"BM_NumberedPos/1048576", "BM_u16string_find_nth/1048576"},
  };
  for (const auto& P : Pairs) Reporter.PrintRatio(P[0], P[1]);
  return 0;
}
