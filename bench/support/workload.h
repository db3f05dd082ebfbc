// SPDX-License-Identifier: MIT
// What the benchmarks make their inputs from: a fast repeatable random sequence and a scratch
// directory of their own.
#ifndef QBL_BENCH_SUPPORT_WORKLOAD_H
#define QBL_BENCH_SUPPORT_WORKLOAD_H

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace qbl::bench {

// The next value of a xorshift sequence: the same inputs in every run from the same seed
// (State must not be 0).
inline uint64_t NextRandom(uint64_t& State) {
  State ^= State << 13;
  State ^= State >> 7;
  State ^= State << 17;
  return State;
}

// A directory for the benchmark's files under the system's temporary directory, named after the
// benchmark and the process, made on first use; the benchmark removes it when it is done.
inline const std::filesystem::path& WorkDir(const std::string& Name) {
  static const std::filesystem::path Dir = [&] {
    std::filesystem::path P = std::filesystem::temp_directory_path() /
                              ("qbl-bench-" + Name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(P);
    return P;
  }();
  return Dir;
}

}  // namespace qbl::bench

#endif  // QBL_BENCH_SUPPORT_WORKLOAD_H
