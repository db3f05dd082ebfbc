// SPDX-License-Identifier: MIT
// Benchmarks of the text-file inspections on a 1 GiB text file against the tools a user would
// run otherwise: CountLinesInTextFile against `wc -l`, and DetectStringInFile, with the only
// match in the last line, against `grep -F -c` (and both ignoring case against `grep -F -c -i`).
// Wall time (the peers run in another process), the file in the page cache after a first read;
// each benchmark keeps the best time of its iterations, and the speed ratios are printed after
// the table. The file lives in a directory under $TMPDIR (default /tmp) removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "qbl/filesys/textfiles.h"
#include "support/best_time.h"
#include "support/ratio_reporter.h"
#include "support/workload.h"

namespace {

using qbl::bench::NextRandom;
namespace fs = std::filesystem;
using qbl::FromUtf8;

constexpr std::size_t kFileSize = std::size_t{1} << 30;
constexpr const char* kNeedle = "QblNeedle";

const fs::path& WorkDir() {
  return qbl::bench::WorkDir("textfiles");
}

struct TTextFile {
  fs::path Path;
  int64_t Lines = 0;
};

// The last line: the only place of the needle (the only upper-case letters in the file).
const std::string& LastLine() {
  static const std::string L = std::string("the end ") + kNeedle + " here\n";
  return L;
}

// Appends a line of 1 to 12 lower-case words of 1 to 9 letters and its LF.
void AppendLine(std::string& Block, uint64_t& State) {
  const int Words = 1 + static_cast<int>(NextRandom(State) % 12);
  for (int W = 0; W < Words; ++W) {
    const uint64_t L = NextRandom(State);
    if (W > 0) Block += ' ';
    for (uint64_t I = 0, N = 1 + L % 9; I < N; ++I) {
      Block += static_cast<char>('a' + (L >> (8 + 4 * I)) % 26);
    }
  }
  Block += '\n';
}

// 1 GiB of such lines with LF ends; a line of "z" fills up to the last line.
const TTextFile& Text() {
  static const TTextFile T = [] {
    TTextFile R{WorkDir() / "big.txt", 0};
    std::ofstream Out(R.Path, std::ios::binary);
    uint64_t State = 0x9E3779B97F4A7C15ull;
    const std::size_t Body = kFileSize - LastLine().size();
    std::string Block;
    for (std::size_t Done = 0; Done < Body; Done += Block.size()) {
      Block.clear();
      while (Block.size() < (std::size_t{1} << 20) && Done + Block.size() + 200 < Body) {
        AppendLine(Block, State);
        ++R.Lines;
      }
      if (Done + Block.size() + 200 >= Body) {
        Block.append(Body - Done - Block.size() - 1, 'z');
        Block += '\n';
        ++R.Lines;
      }
      Out.write(Block.data(), static_cast<std::streamsize>(Block.size()));
    }
    Out << LastLine();
    ++R.Lines;
    return R;
  }();
  return T;
}

using qbl::bench::BestSeconds;
using qbl::bench::TimeIteration;

// The first line a shell command prints.
std::string Output(const std::string& Cmd) {
  std::unique_ptr<FILE, int (*)(FILE*)> P(::popen(Cmd.c_str(), "r"), ::pclose);
  char Line[256] = {};
  if (!P || std::fgets(Line, sizeof Line, P.get()) == nullptr) return std::string();
  return Line;
}

void SetBytes(benchmark::State& State) {
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * kFileSize));
}

void BM_CountLines_qbl(benchmark::State& State) {
  const qbl::String File = FromUtf8(Text().Path.string());
  int64_t Lines = 0;
  for (auto _ : State) {
    TimeIteration(State, __func__, [&] { Lines = qbl::CountLinesInTextFile(File); });
  }
  if (Lines != Text().Lines) State.SkipWithError("wrong count");
  SetBytes(State);
}

void BM_CountLines_wc_l(benchmark::State& State) {
  const std::string Cmd = "wc -l < '" + Text().Path.string() + "'";
  std::string Out;
  for (auto _ : State) TimeIteration(State, __func__, [&] { Out = Output(Cmd); });
  if (std::stoll(Out) != Text().Lines) State.SkipWithError("wrong count");
  SetBytes(State);
}

template <bool IgnoreCase>
void BM_Detect_qbl(benchmark::State& State) {
  const qbl::String File = FromUtf8(Text().Path.string());
  const qbl::String Needle =
      IgnoreCase ? qbl::AsciiLowerCase(FromUtf8(kNeedle)) : FromUtf8(kNeedle);
  int32_t Pos = 0;
  for (auto _ : State) {
    TimeIteration(State, IgnoreCase ? "BM_Detect_qbl_i" : "BM_Detect_qbl",
                  [&] { Pos = qbl::DetectStringInFile(File, Needle, IgnoreCase, INT32_MAX); });
  }
  // Every character before the last line (line ends are no characters), then 8 into it.
  const int64_t Expected =
      static_cast<int64_t>(kFileSize - LastLine().size()) - (Text().Lines - 1) + 8 + 1;
  if (Pos != Expected) State.SkipWithError("wrong position");
  SetBytes(State);
}

template <bool IgnoreCase>
void BM_Detect_grep_F_c(benchmark::State& State) {
  const std::string Cmd = std::string("grep -F -c ") + (IgnoreCase ? "-i " : "") +
                          (IgnoreCase ? "qblneedle" : kNeedle) + " '" + Text().Path.string() + "'";
  std::string Out;
  for (auto _ : State) {
    TimeIteration(State, IgnoreCase ? "BM_Detect_grep_F_c_i" : "BM_Detect_grep_F_c",
                  [&] { Out = Output(Cmd); });
  }
  if (Out != "1\n") State.SkipWithError("grep did not find the needle once");
  SetBytes(State);
}

#define QBL_BENCH_IO(...) \
  BENCHMARK(__VA_ARGS__)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7)
QBL_BENCH_IO(BM_CountLines_qbl);
QBL_BENCH_IO(BM_CountLines_wc_l);
QBL_BENCH_IO(BM_Detect_qbl<false>);
QBL_BENCH_IO(BM_Detect_grep_F_c<false>);
QBL_BENCH_IO(BM_Detect_qbl<true>);
QBL_BENCH_IO(BM_Detect_grep_F_c<true>);

}  // namespace

int main(int argc, char** argv) {
  qbl::bench::RatioReporter Reporter;
  const bool Ran = qbl::bench::RunBenchmarks(argc, argv, Reporter);
  std::error_code Ec;
  fs::remove_all(WorkDir(), Ec);
  if (!Ran) return 1;
  auto Ratio = [&](const char* What, const char* Ours, const char* Peer) {
    const auto A = BestSeconds().find(Ours);
    const auto B = BestSeconds().find(Peer);
    if (A == BestSeconds().end() || B == BestSeconds().end()) return;
    std::printf("%-36s %6.2fx the speed of %s (goal: >= 1x)\n", What, B->second / A->second, Peer);
  };
  std::printf("\nBest wall time of the iterations; 1 GiB text file in the page cache\n");
  Ratio("CountLinesInTextFile", "BM_CountLines_qbl", "BM_CountLines_wc_l");
  Ratio("DetectStringInFile", "BM_Detect_qbl", "BM_Detect_grep_F_c");
  Ratio("DetectStringInFile, ignoring case", "BM_Detect_qbl_i", "BM_Detect_grep_F_c_i");
  return 0;
}
