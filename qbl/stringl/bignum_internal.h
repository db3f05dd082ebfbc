// SPDX-License-Identifier: MIT
// Natural numbers of fixed capacity: the exact arithmetic behind the decimal conversions.
//
// Internal to the library: the header is not installed, but the functions defined in bignum.cpp
// are exported from the shared library so that the tests link them.
//
// A `Nat` holds up to `kMaxLimbs` 32-bit limbs, least significant first, and never has leading
// zero limbs (no limbs at all is zero). No operation checks the capacity: the caller keeps every
// result within `kMaxLimbs` limbs, with room for one limb more in `ShiftLeft` and for the sum of
// the factors' lengths in a multiplication (both write those limbs before trimming).
//
// `Mul` is constexpr: the power-of-five table is built with it at compile time. The other short
// operations are inline, so that a conversion runs them without calls; the powers of five and
// the long division are in bignum.cpp.
#ifndef QBL_STRINGL_BIGNUM_INTERNAL_H
#define QBL_STRINGL_BIGNUM_INTERNAL_H

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qbl::detail {

// The capacity of a `Nat` in limbs: 17 920 bits. The largest number the decimal conversions
// reach, the largest 128-bit quad value times 10^256, has 17 235 bits.
inline constexpr int kMaxLimbs = 560;

// A natural number of up to kMaxLimbs limbs.
struct Nat {
  std::array<uint32_t, kMaxLimbs> L;  // least significant first; only [0, N) is defined
  int N = 0;                          // no leading zero limbs: N = 0 is the number 0
};

// The defined limbs of A, least significant first.
inline std::span<const uint32_t> Limbs(const Nat& A) {
  return {A.L.data(), static_cast<std::size_t>(A.N)};
}

// Writes A * B (schoolbook) to Out[0 .. A.size() + B.size()) and returns the product's length
// without leading zero limbs (0 when a factor is zero). A and B may have leading zero limbs and
// may be the same limbs; Out shares no storage with either.
constexpr int Mul(std::span<const uint32_t> A, std::span<const uint32_t> B, uint32_t* Out) {
  const std::size_t NA = A.size();
  const std::size_t NB = B.size();
  std::fill_n(Out, NA + NB, 0u);
  for (std::size_t I = 0; I < NA; ++I) {
    uint64_t Carry = 0;
    for (std::size_t J = 0; J < NB; ++J) {
      const uint64_t T = uint64_t{A[I]} * B[J] + Out[I + J] + Carry;
      Out[I + J] = static_cast<uint32_t>(T);
      Carry = T >> 32;
    }
    Out[I + NB] = static_cast<uint32_t>(Carry);
  }
  int N = static_cast<int>(NA + NB);
  while (N > 0 && Out[N - 1] == 0) --N;
  return N;
}

// Drops leading zero limbs.
inline void Trim(Nat& A) {
  while (A.N > 0 && A.L[A.N - 1] == 0) --A.N;
}

// A = Hi * 2^64 + Lo.
inline void Set(Nat& A, uint64_t Hi, uint64_t Lo) {
  A.L[0] = static_cast<uint32_t>(Lo);
  A.L[1] = static_cast<uint32_t>(Lo >> 32);
  A.L[2] = static_cast<uint32_t>(Hi);
  A.L[3] = static_cast<uint32_t>(Hi >> 32);
  A.N = 4;
  Trim(A);
}

// A = A * F for F > 0.
inline void MulLimb(Nat& A, uint32_t F) {
  uint64_t Carry = 0;
  for (int I = 0; I < A.N; ++I) {
    const uint64_t T = uint64_t{A.L[I]} * F + Carry;
    A.L[I] = static_cast<uint32_t>(T);
    Carry = T >> 32;
  }
  if (Carry != 0) A.L[A.N++] = static_cast<uint32_t>(Carry);
}

// A = A * 2^Bits for Bits >= 0.
inline void ShiftLeft(Nat& A, int Bits) {
  if (A.N == 0) return;
  const int Whole = Bits / 32;
  const int Sh = Bits % 32;
  if (Sh != 0) {
    A.L[A.N] = 0;
    for (int I = A.N; I > 0; --I) A.L[I] = (A.L[I] << Sh) | (A.L[I - 1] >> (32 - Sh));
    A.L[0] <<= Sh;
    ++A.N;
  }
  std::copy_backward(A.L.data(), A.L.data() + A.N, A.L.data() + A.N + Whole);
  std::fill_n(A.L.data(), Whole, 0);
  A.N += Whole;
  Trim(A);
}

// A = floor(A / 2^Bits) for Bits >= 0; zero once Bits reaches A's width.
inline void ShiftRight(Nat& A, int Bits) {
  const int Whole = Bits / 32;
  const int Sh = Bits % 32;
  if (Whole >= A.N) {
    A.N = 0;
    return;
  }
  std::copy(A.L.data() + Whole, A.L.data() + A.N, A.L.data());
  A.N -= Whole;
  if (Sh != 0) {
    for (int I = 0; I + 1 < A.N; ++I) A.L[I] = (A.L[I] >> Sh) | (A.L[I + 1] << (32 - Sh));
    A.L[A.N - 1] >>= Sh;
  }
  Trim(A);
}

// A = floor(A / D) for D > 0; returns the remainder A mod D.
inline uint32_t DivLimb(Nat& A, uint32_t D) {
  uint64_t Rem = 0;
  for (int I = A.N - 1; I >= 0; --I) {
    const uint64_t Cur = (Rem << 32) | A.L[I];
    A.L[I] = static_cast<uint32_t>(Cur / D);
    Rem = Cur % D;
  }
  Trim(A);
  return static_cast<uint32_t>(Rem);
}

// The decimal digits of A, without leading zeros; empty for zero. A is destroyed.
inline std::string ToDecimal(Nat& A) {
  constexpr uint32_t kChunk = 1000000000;  // 10^9: nine decimal digits per division
  constexpr int kChunkDigits = 9;
  // Decimal digits of the largest Nat (5 395): its bits times an upper bound of log10(2).
  constexpr int kMaxDigits = kMaxLimbs * 32 * 30103 / 100000 + 1;
  std::array<uint32_t, (kMaxDigits + kChunkDigits - 1) / kChunkDigits> Chunks;
  std::size_t NChunks = 0;
  while (A.N > 2) Chunks[NChunks++] = DivLimb(A, kChunk);
  const uint64_t Top = A.N == 0 ? 0 : A.N == 1 ? A.L[0] : (uint64_t{A.L[1]} << 32) | A.L[0];
  std::array<char, 20> TopDigits;
  const char* TopEnd = TopDigits.data();
  if (Top != 0) TopEnd = std::to_chars(TopDigits.data(), TopDigits.data() + 20, Top).ptr;
  std::string Out(TopDigits.data(), static_cast<std::size_t>(TopEnd - TopDigits.data()));
  std::size_t At = Out.size();
  Out.resize(At + NChunks * kChunkDigits);
  while (NChunks > 0) {
    uint32_t C = Chunks[--NChunks];
    for (int I = kChunkDigits - 1; I >= 0; --I) {
      Out[At + static_cast<std::size_t>(I)] = static_cast<char>('0' + C % 10);
      C /= 10;
    }
    At += kChunkDigits;
  }
  return Out;
}

// A = A * 5^P for 0 <= P < 8192 (the reach of its table of 5^(2^i), built at compile time).
void MulPowerOfFive(Nat& A, int P);

// A = floor(A / B) for a B of two limbs or more (a one-limb divisor goes to DivLimb); the
// remainder is dropped. Long division with a normalised divisor.
void Div(Nat& A, const Nat& B);

// A = floor(A / 5^P) for 0 <= P < 8192.
void DivPowerOfFive(Nat& A, int P);

}  // namespace qbl::detail

#endif  // QBL_STRINGL_BIGNUM_INTERNAL_H
