// SPDX-License-Identifier: MIT
// Next combination, next permutation and the nearest-value search.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "qbl/dstruct/combinatorics.h"
#include "qbl/univconst/univconst.h"

namespace qbl {
namespace {

// One level of the permutation step: level a moves the value n + 1 - a one place to the right
// within positions 1..a; once it has reached position a, the level below steps and the value
// wraps to position 1. Returns false (changing nothing) when no level can step.
bool StepPermutation(TCombination& Perm, unsigned a) noexcept {
  if (a <= 1) return false;
  const unsigned n = Perm[0];
  const auto v = static_cast<uint8_t>(n + 1 - a);
  unsigned q = 1;
  while (q <= a && Perm[q] != v) ++q;
  if (q > a) return false;  // not a permutation of 1..n
  if (q != a) {
    std::swap(Perm[q], Perm[q + 1]);
    return true;
  }
  if (!StepPermutation(Perm, a - 1)) return false;
  for (unsigned i = a; i > 1; --i) Perm[i] = Perm[i - 1];
  Perm[1] = v;
  return true;
}

template <typename T, typename Distance>
int32_t NearestIndex(std::span<const T> Data, Distance Dist) noexcept {
  double Best = static_cast<double>(uc_MaxDouble);
  int32_t Result = -1;
  for (std::size_t i = 0; i < Data.size(); ++i) {
    const double d = Dist(Data[i]);
    if (d < Best) {
      Best = d;
      Result = static_cast<int32_t>(i);
    }
  }
  return Result;
}

}  // namespace

bool NextCombination(TCombination& Comb, int32_t N) noexcept {
  const int32_t k = Comb[0];
  int32_t p = k;
  while (p >= 1 && Comb[static_cast<std::size_t>(p)] >= N - k + p) --p;
  if (p < 1) return false;
  ++Comb[static_cast<std::size_t>(p)];
  for (int32_t j = p + 1; j <= k; ++j) {
    Comb[static_cast<std::size_t>(j)] =
        static_cast<uint8_t>(Comb[static_cast<std::size_t>(j - 1)] + 1);
  }
  return true;
}

bool NextPermutation(TCombination& Perm) noexcept {
  return StepPermutation(Perm, Perm[0]);
}

int32_t IndexOfNearestArrayValue(double x, std::span<const double> Data) noexcept {
  return NearestIndex(Data, [x](double v) { return std::fabs(v - x); });
}

int32_t IndexOfNearestArrayValue(double x, std::initializer_list<double> Data) noexcept {
  return IndexOfNearestArrayValue(x, std::span<const double>(Data.begin(), Data.size()));
}

int32_t IndexOfNearestArrayValue(int32_t x, std::span<const int32_t> Data) noexcept {
  return NearestIndex(
      Data, [x](int32_t v) { return static_cast<double>(std::llabs(int64_t{v} - int64_t{x})); });
}

int32_t IndexOfNearestArrayValue(int32_t x, std::initializer_list<int32_t> Data) noexcept {
  return IndexOfNearestArrayValue(x, std::span<const int32_t>(Data.begin(), Data.size()));
}

}  // namespace qbl
