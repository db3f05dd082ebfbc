// SPDX-License-Identifier: MIT
// Tests of NextCombination, NextPermutation and IndexOfNearestArrayValue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "qbl/dstruct/dstruct.h"

namespace qbl {
namespace {

// TCombination keeps the member count in entry 0 and the members from entry 1 onward.
TCombination Make(std::initializer_list<int> Members) {
  TCombination C{};
  C[0] = static_cast<uint8_t>(Members.size());
  int i = 1;
  for (int m : Members) C[static_cast<std::size_t>(i++)] = static_cast<uint8_t>(m);
  return C;
}

std::vector<int> Members(const TCombination& C) {
  return std::vector<int>(C.begin() + 1, C.begin() + 1 + C[0]);
}

// NextCombination steps through the k-subsets of 1..N in lexicographic order and returns false at
// the last one.
TEST(Combinatorics, CombinationsOfThreeOutOfFive) {
  TCombination C = Make({1, 2, 3});
  std::vector<std::vector<int>> Seen = {Members(C)};
  while (NextCombination(C, 5)) Seen.push_back(Members(C));
  const std::vector<std::vector<int>> Expected = {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4},
                                                  {1, 3, 5}, {1, 4, 5}, {2, 3, 4}, {2, 3, 5},
                                                  {2, 4, 5}, {3, 4, 5}};
  EXPECT_EQ(Seen, Expected);
  EXPECT_EQ(Members(C), (std::vector<int>{3, 4, 5}));  // the last call changed nothing
}

TEST(Combinatorics, CombinationEdges) {
  TCombination C = Make({2, 4, 5});
  // The last member is already 5 and the middle one 4, so the first member moves up and the rest
  // follow it: {3, 4, 5}.
  EXPECT_TRUE(NextCombination(C, 5));
  EXPECT_EQ(Members(C), (std::vector<int>{3, 4, 5}));
  C = Make({1, 2, 3});
  EXPECT_FALSE(NextCombination(C, 3));  // k = N
  EXPECT_EQ(Members(C), (std::vector<int>{1, 2, 3}));
  TCombination Empty{};
  // A count of 0 has no next combination.
  EXPECT_FALSE(NextCombination(Empty, 5));
  // All 255-element subsets of 1..255: only one.
  TCombination Full{};
  Full[0] = 255;
  for (int i = 1; i <= 255; ++i) Full[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
  // With k = N = 255 there is only one subset, so the call returns false.
  EXPECT_FALSE(NextCombination(Full, 255));
}

TEST(Combinatorics, PermutationsOfThreeInOrder) {
  TCombination P = Make({1, 2, 3});
  std::vector<std::vector<int>> Seen = {Members(P)};
  while (NextPermutation(P)) Seen.push_back(Members(P));
  // The order is not lexicographic. It runs through the six orders listed and ends at the reversed
  // array.
  const std::vector<std::vector<int>> Expected = {{1, 2, 3}, {2, 1, 3}, {2, 3, 1},
                                                  {1, 3, 2}, {3, 1, 2}, {3, 2, 1}};
  EXPECT_EQ(Seen, Expected);
}

TEST(Combinatorics, PermutationsVisitEveryOrderOnce) {
  TCombination P = Make({1, 2, 3, 4, 5, 6});
  std::set<std::vector<int>> Seen = {Members(P)};
  int Steps = 0;
  while (NextPermutation(P)) {
    ++Steps;
    // insert(...).second is false for a repeat, so each of the 6! = 720 orders must appear once:
    // 719 steps after the start, ending at 6..1.
    EXPECT_TRUE(Seen.insert(Members(P)).second);
  }
  EXPECT_EQ(Steps, 719);
  EXPECT_EQ(Members(P), (std::vector<int>{6, 5, 4, 3, 2, 1}));

  TCombination Four = Make({1, 2, 3, 4});
  int Count = 0;
  while (NextPermutation(Four)) ++Count;
  // There are 4! = 24 orders, so 23 steps follow the start.
  EXPECT_EQ(Count, 23);
}

TEST(Combinatorics, PermutationEdges) {
  TCombination One = Make({1});
  // One member or none has no further permutation.
  EXPECT_FALSE(NextPermutation(One));
  TCombination Zero{};
  EXPECT_FALSE(NextPermutation(Zero));
  TCombination Bad = Make({4, 4, 4});  // not a permutation: stays as it is
  EXPECT_FALSE(NextPermutation(Bad));
  EXPECT_EQ(Members(Bad), (std::vector<int>{4, 4, 4}));
  TCombination Big{};  // n = 255 steps without leaving the array
  Big[0] = 255;
  for (int i = 1; i <= 255; ++i) Big[static_cast<std::size_t>(i)] = static_cast<uint8_t>(256 - i);
  // 255..1 is the reversed array, which the sequence ends on.
  EXPECT_FALSE(NextPermutation(Big));  // already the last one
}

TEST(Combinatorics, NearestDouble) {
  struct Case {
    double x;
    std::vector<double> Data;
    int32_t Expected;
  };
  const double Inf = std::numeric_limits<double>::infinity();
  // For 2.5, both 2 and 3 are 0.5 away and the earlier index 1 wins. For -7, the distances 10, 0.5
  // and 1 pick index 1. NaN entries are passed over.
  const Case Cases[] = {
      {2.5, {1, 2, 3, 4}, 1},  // first of two equally near
      {10, {}, -1},
      {-7, {3, -6.5, -8}, 1},
      {0, {std::nan(""), 5}, 1},
      {0, {Inf, 1.75e308}, -1},  // no distance below 1.7e308
      {0, {1.6e308}, 0},
      {Inf, {1, 2}, -1},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(IndexOfNearestArrayValue(C.x, std::span<const double>(C.Data)), C.Expected) << C.x;
  }
  // The initializer-list overload gives the same result as the span one.
  EXPECT_EQ(IndexOfNearestArrayValue(2.5, {1.0, 2.0, 3.0, 4.0}), 1);
}

TEST(Combinatorics, NearestInteger) {
  const int32_t Lo = std::numeric_limits<int32_t>::min();
  const int32_t Hi = std::numeric_limits<int32_t>::max();
  // Distances are taken wider than int32, so Lo to Hi is 4294967295 without wrapping.
  EXPECT_EQ(IndexOfNearestArrayValue(Hi, {Lo, Hi}), 1);
  EXPECT_EQ(IndexOfNearestArrayValue(Lo, {Hi, Lo + 1}), 1);
  EXPECT_EQ(IndexOfNearestArrayValue(Hi, {Lo}), 0);  // 4294967295 is still a distance
  // Distances 2, 2 and 1 pick index 2. In {1, 5} the tie at distance 2 keeps index 0.
  EXPECT_EQ(IndexOfNearestArrayValue(3, {1, 5, 2}), 2);
  EXPECT_EQ(IndexOfNearestArrayValue(3, {1, 5}), 0);
  // An empty span gives -1.
  EXPECT_EQ(IndexOfNearestArrayValue(3, std::span<const int32_t>()), -1);
}

}  // namespace
}  // namespace qbl
