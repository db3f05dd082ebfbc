// SPDX-License-Identifier: MIT
// Helpers of the allocation-failure tests: directory listings and the table of sweeps.
#ifndef QBL_TESTS_ALLOC_ALLOC_SUPPORT_H
#define QBL_TESTS_ALLOC_ALLOC_SUPPORT_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "failing_new.h"
#include "support/testutil.h"

namespace qbl::test {

// The names in a directory, sorted: a stray temporary file shows as an extra name.
inline std::vector<std::string> ListDir(const std::filesystem::path& Dir) {
  std::vector<std::string> Names;
  for (const auto& E : std::filesystem::directory_iterator(Dir)) {
    Names.push_back(E.path().filename().string());
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

// Prints one row of the reliability table for a sweep (shown with the test's output).
inline void RecordSweep(const std::string& Operation, const TSweepReport& R) {
  std::printf("| %s | %lld | %lld | %lld | %lld |\n", Operation.c_str(),
              static_cast<long long>(R.Points), static_cast<long long>(R.Trials),
              static_cast<long long>(R.Failures), static_cast<long long>(R.Absorbed));
}

}  // namespace qbl::test

#endif  // QBL_TESTS_ALLOC_ALLOC_SUPPORT_H
