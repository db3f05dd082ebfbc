// SPDX-License-Identifier: MIT
// Natural numbers of fixed capacity: the power-of-five table and the long division.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "qbl/qblbase/pow10_table_internal.h"
#include "qbl/stringl/bignum_internal.h"

namespace qbl::detail {
namespace {

// 5^(2^I) for I = 0 .. 12, enough for every exponent below 8192; entry I is
// Limbs[Start[I] .. Start[I + 1]).
constexpr int kFivePowerCount = 13;
// Limbs of the working buffers that build the table: 5^4096 has 298.
constexpr int kFivePowerBuffer = 300;

template <int Capacity>
struct PackedPowers {
  std::array<uint32_t, Capacity> Limbs{};
  std::array<int, kFivePowerCount + 1> Start{};
};

// Squares its way up from 5 at compile time; Capacity may be too small to hold the limbs, in
// which case only Start is meaningful (used to size the real table).
template <int Capacity>
constexpr PackedPowers<Capacity> BuildFivePowers() {
  PackedPowers<Capacity> T;
  std::array<uint32_t, kFivePowerBuffer> Cur{};
  Cur[0] = 5;
  int N = 1;
  int At = 0;
  for (int I = 0; I < kFivePowerCount; ++I) {
    T.Start[I] = At;
    for (int J = 0; J < N; ++J, ++At) {
      if (At < Capacity) T.Limbs[At] = Cur[J];
    }
    if (I + 1 == kFivePowerCount) break;
    std::array<uint32_t, kFivePowerBuffer> Square{};
    const std::span<const uint32_t> F(Cur.data(), static_cast<std::size_t>(N));
    N = Mul(F, F, Square.data());
    Cur = Square;
  }
  T.Start[kFivePowerCount] = At;
  return T;
}

constexpr int kFivePowerLimbs = BuildFivePowers<1>().Start[kFivePowerCount];
constexpr PackedPowers<kFivePowerLimbs> kFivePowers = BuildFivePowers<kFivePowerLimbs>();

// 5^(2^I).
std::span<const uint32_t> FivePower(int I) {
  const int From = kFivePowers.Start[I];
  return {kFivePowers.Limbs.data() + From,
          static_cast<std::size_t>(kFivePowers.Start[I + 1] - From)};
}

// The powers of five that fit one limb: 5^0 .. 5^13.
constexpr int kLimbFivePowers = 14;
static_assert(kPow5[kLimbFivePowers - 1] <= UINT32_MAX && kPow5[kLimbFivePowers] > UINT32_MAX);

// 5^P for P < kLimbFivePowers.
uint32_t LimbFivePower(int P) {
  return static_cast<uint32_t>(kPow5[static_cast<std::size_t>(P)]);
}

}  // namespace

void MulPowerOfFive(Nat& A, int P) {
  if (P < kLimbFivePowers) {
    MulLimb(A, LimbFivePower(P));
    return;
  }
  Nat Product;
  for (int I = 0; P != 0; ++I, P >>= 1) {
    if ((P & 1) == 0) continue;
    Product.N = Mul(Limbs(A), FivePower(I), Product.L.data());
    std::copy_n(Product.L.data(), Product.N, A.L.data());
    A.N = Product.N;
  }
}

// Each quotient limb is estimated from the top two limbs of the remainder and the top limb of
// the divisor, lowered at most twice by the next limbs, and corrected by one when the
// subtraction still goes below zero.
void Div(Nat& A, const Nat& B) {
  const int M = A.N;
  const int N = B.N;
  if (M < N) {
    A.N = 0;
    return;
  }
  const int S = std::countl_zero(B.L[N - 1]);
  const auto Hi = [S](uint32_t X) { return S == 0 ? 0u : X >> (32 - S); };
  std::array<uint32_t, kMaxLimbs> V;
  std::array<uint32_t, kMaxLimbs + 1> U;
  for (int I = N - 1; I > 0; --I) V[I] = (B.L[I] << S) | Hi(B.L[I - 1]);
  V[0] = B.L[0] << S;
  U[M] = Hi(A.L[M - 1]);
  for (int I = M - 1; I > 0; --I) U[I] = (A.L[I] << S) | Hi(A.L[I - 1]);
  U[0] = A.L[0] << S;

  constexpr uint64_t Base = uint64_t{1} << 32;
  for (int J = M - N; J >= 0; --J) {
    const uint64_t Top = (uint64_t{U[J + N]} << 32) | U[J + N - 1];
    uint64_t QHat = Top / V[N - 1];
    uint64_t RHat = Top % V[N - 1];
    while (QHat >= Base || QHat * V[N - 2] > ((RHat << 32) | U[J + N - 2])) {
      --QHat;
      RHat += V[N - 1];
      if (RHat >= Base) break;
    }
    // U[J .. J+N] -= QHat * V.
    int64_t Borrow = 0;
    uint64_t Carry = 0;
    for (int I = 0; I < N; ++I) {
      const uint64_t P = QHat * V[I] + Carry;
      Carry = P >> 32;
      const int64_t T = int64_t{U[I + J]} - Borrow - static_cast<int64_t>(P & 0xFFFFFFFFu);
      U[I + J] = static_cast<uint32_t>(T);
      Borrow = T < 0 ? 1 : 0;
    }
    const int64_t T = int64_t{U[J + N]} - Borrow - static_cast<int64_t>(Carry);
    U[J + N] = static_cast<uint32_t>(T);
    if (T < 0) {  // QHat was one too large: add V back
      --QHat;
      uint64_t C = 0;
      for (int I = 0; I < N; ++I) {
        const uint64_t Sum = uint64_t{U[I + J]} + V[I] + C;
        U[I + J] = static_cast<uint32_t>(Sum);
        C = Sum >> 32;
      }
      U[J + N] += static_cast<uint32_t>(C);
    }
    A.L[J] = static_cast<uint32_t>(QHat);
  }
  A.N = M - N + 1;
  Trim(A);
}

void DivPowerOfFive(Nat& A, int P) {
  if (P < kLimbFivePowers) {
    DivLimb(A, LimbFivePower(P));
    return;
  }
  Nat Divisor;
  Set(Divisor, 0, 1);
  MulPowerOfFive(Divisor, P);
  Div(A, Divisor);
}

}  // namespace qbl::detail
