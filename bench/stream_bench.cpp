// SPDX-License-Identifier: MIT
// Benchmarks of the stream line reader and StreamAsString against their plain peers.
//
// ReadLnStream over a 64 MiB TMemoryStream of CR LF text (read into one String, and as a new
// String per line) is compared with std::getline into one std::string on a std::istringstream
// holding the same bytes; StreamAsString with a plain copy of the bytes into
// a std::string. Before measuring, the program checks that ReadLnStream and std::getline give the
// same lines (exit status 1 when not). The ratios are printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "qbl/streams/streams.h"
#include "support/ratio_reporter.h"

namespace {

constexpr std::size_t kTextSize = std::size_t{64} << 20;

// 64 MiB of printable lines of 0..120 characters, each ended by CR LF.
const std::string& Text() {
  static const std::string T = [] {
    std::string S;
    S.reserve(kTextSize + 256);
    std::mt19937 Gen(42);
    std::uniform_int_distribution<int> Len(0, 120);
    std::uniform_int_distribution<int> Ch(32, 126);
    while (S.size() < kTextSize) {
      const int N = Len(Gen);
      for (int I = 0; I < N; ++I) S += static_cast<char>(Ch(Gen));
      S += "\r\n";
    }
    return S;
  }();
  return T;
}

qbl::TMemoryStream& Memory() {
  static qbl::TMemoryStream M = [] {
    qbl::TMemoryStream S;
    S.WriteBuffer(Text().data(), static_cast<int64_t>(Text().size()));
    return S;
  }();
  return M;
}

// Into one String, as std::getline reads into one std::string.
void BM_ReadLnStream(benchmark::State& State) {
  qbl::TMemoryStream& M = Memory();
  for (auto _ : State) {
    M.SetPosition(0);
    bool Eos = false;
    qbl::String Line;
    std::size_t Chars = 0;
    while (!Eos) {
      qbl::ReadLnStream(M, Eos, 4, Line);
      Chars += Line.size();
    }
    benchmark::DoNotOptimize(Chars);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text().size()));
}

// A new String per line.
void BM_ReadLnStream_returned(benchmark::State& State) {
  qbl::TMemoryStream& M = Memory();
  for (auto _ : State) {
    M.SetPosition(0);
    bool Eos = false;
    std::size_t Chars = 0;
    while (!Eos) Chars += qbl::ReadLnStream(M, Eos, 4).size();
    benchmark::DoNotOptimize(Chars);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text().size()));
}

void BM_StdGetline(benchmark::State& State) {
  std::istringstream In(Text());
  for (auto _ : State) {
    In.clear();
    In.seekg(0);
    std::string Line;
    std::size_t Chars = 0;
    while (std::getline(In, Line)) Chars += Line.size();
    benchmark::DoNotOptimize(Chars);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text().size()));
}

void BM_StreamAsString(benchmark::State& State) {
  qbl::TMemoryStream& M = Memory();
  for (auto _ : State) {
    M.SetPosition(0);
    qbl::String S = qbl::StreamAsString(M);
    benchmark::DoNotOptimize(S.data());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text().size()));
}

void BM_PlainCopy(benchmark::State& State) {
  for (auto _ : State) {
    std::string S(Text());
    benchmark::DoNotOptimize(S.data());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text().size()));
}

BENCHMARK(BM_ReadLnStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLnStream_returned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdGetline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamAsString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
// Prints what disagrees; true when ReadLnStream gives the lines std::getline gives (without
// their CR), and then one empty line at the end of the stream.
bool ResultsAgree() {
  qbl::TMemoryStream& M = Memory();
  M.SetPosition(0);
  std::istringstream In(Text());
  std::string Expected;
  std::size_t Lines = 0;
  bool Eos = false;
  while (std::getline(In, Expected)) {
    if (!Expected.empty() && Expected.back() == '\r') Expected.pop_back();
    const qbl::String Line = qbl::ReadLnStream(M, Eos, 4);
    if (Eos || Line != qbl::String(Expected.begin(), Expected.end())) {
      std::printf("DISAGREEMENT on line %zu\n", Lines + 1);
      return false;
    }
    ++Lines;
  }
  if (!qbl::ReadLnStream(M, Eos, 4).empty() || !Eos) {
    std::printf("DISAGREEMENT at the end of the text\n");
    return false;
  }
  std::printf("ReadLnStream and std::getline give the same %zu lines\n", Lines);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ResultsAgree()) return 1;
  qbl::bench::RatioReporter Reporter;
  if (!qbl::bench::RunBenchmarks(argc, argv, Reporter)) return 1;
  std::printf("\nProcessor time on %zu MiB of CR LF lines in memory\n", kTextSize >> 20);
  Reporter.PrintSpeed("ReadLnStream into one String", "BM_ReadLnStream", "BM_StdGetline",
                      ">= 1.0x std::getline");
  Reporter.PrintSpeed("ReadLnStream, a String per line", "BM_ReadLnStream_returned",
                      "BM_StdGetline", "none");
  Reporter.PrintSpeed("StreamAsString", "BM_StreamAsString", "BM_PlainCopy", "none");
  return 0;
}
