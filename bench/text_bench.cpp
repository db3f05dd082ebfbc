// SPDX-License-Identifier: MIT
// Benchmarks of the UTF-16 <-> UTF-8 conversions against the per-character loops they replace.
//
// ToUtf8 (ICU) is compared with the per-character encoding loop the library used before;
// FromUtf8 (ICU for well-formed text) with the hand-written decoder that it keeps for ill-formed
// text. Each runs on 1 MiB of ASCII and 1 MiB of mixed text (Latin-1, Cyrillic, CJK, euro
// signs and characters beyond the BMP); FromUtf8 also on the mixed text with one bad byte at
// its start, where it decodes by hand after a failed try. The ratios are printed after the
// table.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>

#include "qbl/rtl/text.h"
#include "qbl/rtl/utf8_internal.h"
#include "support/ratio_reporter.h"

namespace {

using qbl::String;
using qbl::StringView;

constexpr std::size_t kTextBytes = std::size_t{1} << 20;

enum TText : int64_t { txAscii, txMixed, txMixedBad };

std::string MakeUtf8(bool Ascii) {
  static const char* const Pieces[] = {
      "a", "b", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xD0\xB6", "\xE4\xB8\xAD"};
  std::mt19937 Gen(1);
  std::string S;
  while (S.size() < kTextBytes) {
    if (Ascii) {
      S += static_cast<char>('a' + Gen() % 26);
    } else {
      S += Pieces[Gen() % std::size(Pieces)];
    }
  }
  return S;
}

const std::string& Utf8(int64_t Kind) {
  static const std::string Ascii = MakeUtf8(true);
  static const std::string Mixed = MakeUtf8(false);
  static const std::string MixedBad = "\xFF" + Mixed;
  return Kind == txAscii ? Ascii : Kind == txMixed ? Mixed : MixedBad;
}

const String& Utf16(int64_t Kind) {
  static const String Ascii = qbl::FromUtf8(Utf8(txAscii));
  static const String Mixed = qbl::FromUtf8(Utf8(txMixed));
  return Kind == txAscii ? Ascii : Mixed;
}

// The per-character encoding loop ToUtf8 used before it went to ICU (same rule: a lone
// surrogate becomes U+FFFD).
std::string ToUtf8Loop(StringView S) {
  const auto High = [](char32_t C) { return C >= 0xD800 && C <= 0xDBFF; };
  const auto Low = [](char32_t C) { return C >= 0xDC00 && C <= 0xDFFF; };
  std::string Out;
  Out.reserve(S.size());
  for (std::size_t I = 0; I < S.size(); ++I) {
    char32_t C = S[I];
    if (High(C) && I + 1 < S.size() && Low(S[I + 1])) {
      C = 0x10000 + ((C - 0xD800) << 10) + (S[I + 1] - 0xDC00);
      ++I;
    } else if (High(C) || Low(C)) {
      C = 0xFFFD;
    }
    if (C < 0x80) {
      Out += static_cast<char>(C);
    } else if (C < 0x800) {
      Out += static_cast<char>(0xC0 | (C >> 6));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
      Out += static_cast<char>(0xE0 | (C >> 12));
      Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
      Out += static_cast<char>(0xF0 | (C >> 18));
      Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
      Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    }
  }
  return Out;
}

template <class F>
void Encode(benchmark::State& State, F&& Convert) {
  const String& In = Utf16(State.range(0));
  for (auto _ : State) {
    std::string Out = Convert(In);
    benchmark::DoNotOptimize(Out.data());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * In.size() * 2));
}

template <class F>
void Decode(benchmark::State& State, F&& Convert) {
  const std::string& In = Utf8(State.range(0));
  for (auto _ : State) {
    String Out = Convert(In);
    benchmark::DoNotOptimize(Out.data());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * In.size()));
}

void BM_ToUtf8(benchmark::State& State) {
  Encode(State, qbl::ToUtf8);
}
void BM_ToUtf8Loop(benchmark::State& State) {
  Encode(State, ToUtf8Loop);
}
void BM_FromUtf8(benchmark::State& State) {
  Decode(State, qbl::FromUtf8);
}
void BM_FromUtf8Loop(benchmark::State& State) {
  Decode(State, [](std::string_view In) {
    String Out;
    qbl::detail::Utf8ToUtf16Replacing(In, Out);
    return Out;
  });
}

BENCHMARK(BM_ToUtf8)->Arg(txAscii)->Arg(txMixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToUtf8Loop)->Arg(txAscii)->Arg(txMixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FromUtf8)->Arg(txAscii)->Arg(txMixed)->Arg(txMixedBad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FromUtf8Loop)
    ->Arg(txAscii)
    ->Arg(txMixed)
    ->Arg(txMixedBad)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  for (const char* Arg : {"/0", "/1"}) {
    Reporter.PrintRatio(std::string("BM_ToUtf8") + Arg, std::string("BM_ToUtf8Loop") + Arg);
  }
  for (const char* Arg : {"/0", "/1", "/2"}) {
    Reporter.PrintRatio(std::string("BM_FromUtf8") + Arg, std::string("BM_FromUtf8Loop") + Arg);
  }
  return 0;
}
