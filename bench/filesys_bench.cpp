// SPDX-License-Identifier: MIT
// Benchmarks of the filesys copies and scans against what a user would pick otherwise: a 1 GiB
// file copied by FileCopyFeedBk (without and with a callback) against std::filesystem::copy_file,
// a tree of 20 000 small files copied by CopyFileTree (its worker threads) against `cp -r` (the
// copy checked against the tree), and CountFiles against
// std::filesystem::recursive_directory_iterator. Wall time (the work waits on the file system or
// runs in another process). Each run starts with the previous copy removed and pending writes
// written back; each benchmark keeps the best time of its iterations, and the speed ratios of
// those are printed after the table. The data lives in a directory under $TMPDIR
// (default /tmp) that is removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "qbl/filesys/filesys.h"
#include "support/best_time.h"
#include "support/ratio_reporter.h"
#include "support/workload.h"

namespace {

using qbl::bench::NextRandom;
namespace fs = std::filesystem;
using qbl::FromUtf8;

constexpr std::size_t kBigFile = std::size_t{1} << 30;
constexpr int kTreeDirs = 100;
constexpr int kFilesPerDir = 200;

const fs::path& WorkDir() {
  return qbl::bench::WorkDir("filesys");
}

void WriteRandom(const fs::path& Path, std::size_t Size, uint64_t Seed) {
  std::vector<uint64_t> Block(1 << 17);
  std::ofstream Out(Path, std::ios::binary);
  for (std::size_t Done = 0; Done < Size;) {
    for (uint64_t& W : Block) W = NextRandom(Seed);
    const std::size_t N = std::min(Size - Done, Block.size() * sizeof(uint64_t));
    Out.write(reinterpret_cast<const char*>(Block.data()), static_cast<std::streamsize>(N));
    Done += N;
  }
}

const fs::path& BigFile() {
  static const fs::path P = [] {
    fs::path F = WorkDir() / "big.bin";
    WriteRandom(F, kBigFile, 0x9E3779B97F4A7C15ull);
    return F;
  }();
  return P;
}

// 100 directories of 200 files of 64 to 4159 bytes: 20 000 files.
const fs::path& Tree() {
  static const fs::path P = [] {
    fs::path Root = WorkDir() / "tree";
    uint64_t Seed = 12345;
    std::string Bytes;
    for (int D = 0; D < kTreeDirs; ++D) {
      const fs::path Dir = Root / ("dir" + std::to_string(D));
      fs::create_directories(Dir);
      for (int F = 0; F < kFilesPerDir; ++F) {
        Bytes.assign(64 + NextRandom(Seed) % 4096, static_cast<char>('a' + F % 26));
        std::ofstream(Dir / ("file" + std::to_string(F) + ".dat"), std::ios::binary) << Bytes;
      }
    }
    return Root;
  }();
  return P;
}

using qbl::bench::BestSeconds;
using qbl::bench::TimeIteration;

void Remove(const fs::path& P) {
  std::error_code Ec;
  fs::remove_all(P, Ec);
}

// Removes the previous copy and writes back what is pending, so that no run pays for the
// writeback of an earlier one.
void Reset(const fs::path& P) {
  Remove(P);
  ::sync();
}

void BM_FileCopy_qbl(benchmark::State& State) {
  const fs::path Dst = WorkDir() / "copy.bin";
  const qbl::String Src = FromUtf8(BigFile().string());
  for (auto _ : State) {
    Reset(Dst);
    TimeIteration(State, __func__, [&] {
      if (qbl::FileCopyFeedBk(Src, FromUtf8(Dst.string()), false, nullptr) != 0) {
        State.SkipWithError("copy failed");
      }
    });
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * kBigFile));
  Remove(Dst);
}

void BM_FileCopy_qbl_feedback(benchmark::State& State) {
  const fs::path Dst = WorkDir() / "copy.bin";
  const qbl::String Src = FromUtf8(BigFile().string());
  int64_t Seen = 0;
  const qbl::TFileCopyFeedBack FeedBack = [&](int64_t Done, int64_t) { Seen = Done; };
  for (auto _ : State) {
    Reset(Dst);
    TimeIteration(State, __func__, [&] {
      if (qbl::FileCopyFeedBk(Src, FromUtf8(Dst.string()), false, FeedBack) != 0) {
        State.SkipWithError("copy failed");
      }
    });
  }
  benchmark::DoNotOptimize(Seen);
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * kBigFile));
  Remove(Dst);
}

void BM_FileCopy_std(benchmark::State& State) {
  const fs::path Dst = WorkDir() / "copy.bin";
  for (auto _ : State) {
    Reset(Dst);
    TimeIteration(State, __func__,
                  [&] { fs::copy_file(BigFile(), Dst, fs::copy_options::overwrite_existing); });
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * kBigFile));
  Remove(Dst);
}

std::string ReadFile(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// True when the tree Copy holds the same names with the same contents as Original.
bool SameTree(const fs::path& Original, const fs::path& Copy) {
  std::size_t Entries = 0;
  for (const fs::directory_entry& E : fs::recursive_directory_iterator(Original)) {
    const fs::path Other = Copy / fs::relative(E.path(), Original);
    ++Entries;
    if (E.is_directory() ? !fs::is_directory(Other)
                         : ReadFile(E.path()) != ReadFile(Other)) {
      return false;
    }
  }
  return Entries ==
         static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(Copy), {}));
}

// Without a callback CopyFileTree copies the files with its worker threads.
void BM_CopyFileTree_qbl(benchmark::State& State) {
  const fs::path Dst = WorkDir() / "tree-copy";
  const qbl::String Src = FromUtf8(Tree().string());
  for (auto _ : State) {
    Reset(Dst);
    TimeIteration(State, __func__, [&] {
      if (qbl::CopyFileTree(Src, FromUtf8(Dst.string()), false, nullptr) != 0) {
        State.SkipWithError("tree copy failed");
      }
    });
  }
  if (!SameTree(Tree(), Dst)) State.SkipWithError("the copy differs from the tree");
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * kTreeDirs * kFilesPerDir);
  Remove(Dst);
}

void BM_CopyFileTree_cp_r(benchmark::State& State) {
  const fs::path Dst = WorkDir() / "tree-copy";
  const std::string Cmd = "cp -r '" + Tree().string() + "' '" + Dst.string() + "'";
  for (auto _ : State) {
    Reset(Dst);
    TimeIteration(State, __func__, [&] {
      if (std::system(Cmd.c_str()) != 0) State.SkipWithError("cp -r failed");
    });
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * kTreeDirs * kFilesPerDir);
  Remove(Dst);
}

void BM_CountFiles_qbl(benchmark::State& State) {
  const qbl::String Mask = FromUtf8((Tree() / "*").string());
  int32_t Count = 0;
  for (auto _ : State)
    TimeIteration(State, __func__, [&] { Count = qbl::CountFiles(Mask, true, nullptr); });
  if (Count != kTreeDirs * kFilesPerDir) State.SkipWithError("wrong count");
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * Count);
}

void BM_CountFiles_recursive_directory_iterator(benchmark::State& State) {
  int32_t Count = 0;
  for (auto _ : State) {
    TimeIteration(State, __func__, [&] {
      Count = 0;
      for (const fs::directory_entry& E : fs::recursive_directory_iterator(Tree())) {
        if (!E.is_directory()) ++Count;
      }
    });
  }
  if (Count != kTreeDirs * kFilesPerDir) State.SkipWithError("wrong count");
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * Count);
}

#define QBL_BENCH_IO(fn, n) \
  BENCHMARK(fn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(n)
QBL_BENCH_IO(BM_FileCopy_qbl, 7);
QBL_BENCH_IO(BM_FileCopy_qbl_feedback, 7);
QBL_BENCH_IO(BM_FileCopy_std, 7);
QBL_BENCH_IO(BM_CopyFileTree_qbl, 7);
QBL_BENCH_IO(BM_CopyFileTree_cp_r, 7);
QBL_BENCH_IO(BM_CountFiles_qbl, 50);
QBL_BENCH_IO(BM_CountFiles_recursive_directory_iterator, 50);

}  // namespace

int main(int argc, char** argv) {
  qbl::bench::RatioReporter Reporter;
  const bool Ran = qbl::bench::RunBenchmarks(argc, argv, Reporter);
  Remove(WorkDir());
  if (!Ran) return 1;
  auto Ratio = [&](const char* What, const char* Ours, const char* Peer, const char* Goal) {
    const auto A = BestSeconds().find(Ours);
    const auto B = BestSeconds().find(Peer);
    if (A == BestSeconds().end() || B == BestSeconds().end()) return;
    std::printf("%-32s %6.2fx the speed of %s (goal: %s)\n", What, B->second / A->second, Peer,
                Goal);
  };
  std::printf(
      "\nBest wall time of the iterations; 1 GiB file, tree of %d files in %d directories\n",
      kTreeDirs * kFilesPerDir, kTreeDirs);
  Ratio("FileCopyFeedBk", "BM_FileCopy_qbl", "BM_FileCopy_std", ">= 1x");
  Ratio("FileCopyFeedBk with a callback", "BM_FileCopy_qbl_feedback", "BM_FileCopy_std", ">= 0.8x");
  Ratio("CopyFileTree", "BM_CopyFileTree_qbl", "BM_CopyFileTree_cp_r", ">= 2x");
  Ratio("CountFiles (recursive)", "BM_CountFiles_qbl", "BM_CountFiles_recursive_directory_iterator",
        ">= 1x");
  return 0;
}
