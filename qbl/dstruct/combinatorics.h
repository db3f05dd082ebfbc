// SPDX-License-Identifier: MIT
// Combinations, permutations and the nearest-value search (part of dstruct.h).
//
// A TCombination holds its count in element 0 and its members in elements 1..count:
//   as a combination: k (1..255) and k distinct values of 1..N in strictly increasing order;
//   as a permutation: n (1..255) and the values 1..n in some order.
// The caller keeps the array between calls and steps it with NextCombination or
// NextPermutation; neither checks the layout, but neither reads or writes outside the array.
//
//   TCombination C{};
//   C[0] = 3; C[1] = 1; C[2] = 2; C[3] = 3;  // (1,2,3)
//   do { ... } while (NextCombination(C, 5));  // all 10 three-element subsets of 1..5
//
// Thread safety: safe from several threads (each call on its own arrays).
#ifndef QBL_DSTRUCT_COMBINATORICS_H
#define QBL_DSTRUCT_COMBINATORICS_H

#include "qbl/rtl/api.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace qbl {

// A combination or permutation: the count in element 0, the members in 1..count.
using TCombination = std::array<uint8_t, 256>;

// Steps Comb to the next k-element combination of 1..N (k = Comb[0]) in lexicographic order
// and returns true; returns false, leaving Comb unchanged, when Comb is the last one
// (N - k + 1, ..., N). For k = 3 and N = 5: (1,2,3), (1,2,4), (1,2,5), (1,3,4), ..., (3,4,5).
QBL_API bool NextCombination(TCombination& Comb, int32_t N) noexcept;

// Steps Perm to the next permutation of its n = Perm[0] members and returns true; returns false,
// leaving Perm unchanged, after the last one. From the identity 1..n the calls visit all n!
// permutations once, each differing from the one before by an exchange of neighbours except
// where a value wraps back to the front, and end with n, ..., 1. For n = 3: (1,2,3), (2,1,3),
// (2,3,1), (1,3,2), (3,1,2), (3,2,1). Also false for n <= 1, and for a Perm that is not a
// permutation of 1..n when a value the step has to move is missing (other such Perms step on
// to some array that is no permutation either).
QBL_API bool NextPermutation(TCombination& Perm) noexcept;

// The 0-based index of the element of Data nearest to x; the first of equally near elements;
// -1 for an empty array. Elements at a distance of uc_MaxDouble (1.7e308) or more, or at a NaN
// distance, are never chosen.
QBL_API int32_t IndexOfNearestArrayValue(double x, std::span<const double> Data) noexcept;
QBL_API int32_t IndexOfNearestArrayValue(double x, std::initializer_list<double> Data) noexcept;
// The same for integers; distances are exact (up to 4294967295).
QBL_API int32_t IndexOfNearestArrayValue(int32_t x, std::span<const int32_t> Data) noexcept;
QBL_API int32_t IndexOfNearestArrayValue(int32_t x, std::initializer_list<int32_t> Data) noexcept;

}  // namespace qbl

#endif  // QBL_DSTRUCT_COMBINATORICS_H
