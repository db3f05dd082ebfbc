// SPDX-License-Identifier: MIT
// TGrep's scans for the positions where a token can pass: up to 64 characters per test with AVX2
// where the processor has it, one at a time otherwise.
#include <algorithm>
#include <bit>

#include "qbl/stringl/grep_internal.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define QBL_GREP_X86 1
#endif

namespace qbl::detail {
namespace {

// Whether an occurrence of the operand of O can start at P, by the codes (for a literal: its
// first and last characters).
bool CanStart(const GrepOp& O, const Char* P) {
  if (O.Operand == GrepOperand::kSet) return *P <= 255 && O.Member[*P] != 0;
  return O.First.Contains(*P) && (O.Len < 2 || O.Final.Contains(P[O.Len - 1]));
}

const Char* PlainFirst(const GrepOp& O, const Char*, const Char*, const Char* B, const Char* E) {
  for (; B < E; ++B) {
    if (CanStart(O, B)) return B;
  }
  return nullptr;
}

const Char* PlainLast(const GrepOp& O, const Char*, const Char*, const Char* B, const Char* E) {
  while (E > B) {
    if (CanStart(O, --E)) return E;
  }
  return nullptr;
}

const Char* PlainOut(const GrepOp& O, const Char*, const Char*, const Char* B, const Char* E) {
  for (; B < E; ++B) {
    if (*B > 255 || O.Member[*B] == 0) return B;
  }
  return nullptr;
}

const Char* Never(const GrepOp&, const Char*, const Char*, const Char*, const Char*) {
  return nullptr;
}

#ifdef QBL_GREP_X86

#define QBL_AVX2 __attribute__((target("avx2")))

constexpr std::ptrdiff_t kLanes = 16;

// A set of codes tested on 16 characters at once: lane-wise, a code C is in range I when
// C - Lo[I], taken without sign, is at most Hi[I] - Lo[I]; single codes are compared directly.
template <int N, bool Single>
struct Codes {
  __m256i Lo[N];
  __m256i Span[N];

  QBL_AVX2 explicit Codes(const GrepCodes& C) {
    for (int I = 0; I < N; ++I) {
      const auto K = static_cast<std::size_t>(I);
      Lo[I] = _mm256_set1_epi16(static_cast<short>(C.Lo[K]));
      Span[I] = _mm256_set1_epi16(static_cast<short>(C.Hi[K] - C.Lo[K]));
    }
  }

  // All ones in the lanes of V whose code is in the set.
  QBL_AVX2 __m256i Test(__m256i V) const {
    __m256i M = _mm256_setzero_si256();
    for (int I = 0; I < N; ++I) {
      if constexpr (Single) {
        M = _mm256_or_si256(M, _mm256_cmpeq_epi16(V, Lo[I]));
      } else {
        const __m256i D = _mm256_sub_epi16(V, Lo[I]);
        M = _mm256_or_si256(M, _mm256_cmpeq_epi16(_mm256_min_epu16(D, Span[I]), D));
      }
    }
    return M;
  }
};

QBL_AVX2 inline __m256i Load(const Char* P) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
}

// One bit per lane of two 16-lane results: A's lanes in bits 0 to 15, B's in bits 16 to 31.
QBL_AVX2 inline uint32_t Bits(__m256i A, __m256i B) {
  // The pack works within halves: it gives A0-7 B0-7 A8-15 B8-15; the permute sorts the halves.
  const __m256i Packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(A, B), 0xD8);
  return static_cast<uint32_t>(_mm256_movemask_epi8(Packed));
}

// The bits of the positions 0 to To - 1 (0 <= To <= 64).
inline uint64_t Below(std::ptrdiff_t To) {
  return To >= 64 ? ~uint64_t{0} : (uint64_t{1} << To) - 1;
}

// Where a set or a one-character literal can start: its codes at the position.
template <class C>
struct One {
  C Codes;
  QBL_AVX2 explicit One(const GrepOp& O) : Codes(O.First) {}
  static std::ptrdiff_t Reach() { return 0; }
  QBL_AVX2 __m256i Match(const Char* P) const { return Codes.Test(Load(P)); }
};

// Where a literal of two or more characters can start: its first character's codes at the
// position and its last character's further on.
template <class C, class D>
struct Pair {
  C First;
  D Final;
  std::ptrdiff_t Dist;
  QBL_AVX2 explicit Pair(const GrepOp& O) : First(O.First), Final(O.Final), Dist(O.Len - 1) {}
  std::ptrdiff_t Reach() const { return Dist; }
  QBL_AVX2 __m256i Match(const Char* P) const {
    return _mm256_and_si256(First.Test(Load(P)), Final.Test(Load(P + Dist)));
  }
};

// The hits among the positions B to E - 1 (16 to 64 of them), one bit per position from bit 0
// for B. Four blocks of 16, at B, B + 16, B + 32 and B + 48 or as far as they go without passing
// E, are tested whatever the length, so that no branch depends on it or on where the hits are.
// A block of 16 positions starting at S reads S to S + 15 + Reach.
template <class T>
QBL_AVX2 inline uint64_t Hits64(const T& Test, const Char* B, const Char* E) {
  const Char* S3 = E - kLanes;
  const Char* S1 = std::min(B + kLanes, S3);
  const Char* S2 = std::min(B + 2 * kLanes, S3);
  const uint32_t M01 = Bits(Test.Match(B), Test.Match(S1));
  const uint32_t M23 = Bits(Test.Match(S2), Test.Match(S3));
  return (M01 & 0xFFFFu) | uint64_t{M01 >> 16} << (S1 - B) | uint64_t{M23 & 0xFFFFu} << (S2 - B) |
         uint64_t{M23 >> 16} << (S3 - B);
}

// The hits among 1 to 15 positions B to E - 1, from one block placed inside the subject.
template <class T>
QBL_AVX2 inline uint64_t Hits16(const T& Test, const Char* End, const Char* B, const Char* E) {
  const Char* S = std::min(B, End - kLanes - Test.Reach());
  const uint32_t M = Bits(Test.Match(S), _mm256_setzero_si256()) & 0xFFFFu;
  return (M >> (B - S)) & Below(E - B);
}

// The hits among the positions B to E - 1, at most 64 of them.
template <class T>
QBL_AVX2 inline uint64_t Hits(const T& Test, const Char* End, const Char* B, const Char* E) {
  return E - B >= kLanes ? Hits64(Test, B, E) : Hits16(Test, End, B, E);
}

// The positions where a set is not matched: the other side of its test.
template <class T>
struct Outside {
  T Inside;
  QBL_AVX2 explicit Outside(const GrepOp& O) : Inside(O) {}
  static std::ptrdiff_t Reach() { return 0; }
  QBL_AVX2 __m256i Match(const Char* P) const {
    return _mm256_xor_si256(Inside.Match(P), _mm256_set1_epi16(-1));
  }
};

// Positions are taken 64 at a time, and the rest at once. A subject shorter than a block is
// left to the plain scan.
template <class T, GrepScan Plain = PlainFirst>
QBL_AVX2 const Char* Forward(const GrepOp& O, const Char* Begin, const Char* End, const Char* B,
                             const Char* E) {
  const T Test(O);
  if (End - Begin < kLanes + Test.Reach()) return Plain(O, Begin, End, B, E);
  if (B >= E) return nullptr;
  for (; E - B > 4 * kLanes; B += 4 * kLanes) {
    if (const uint64_t M = Hits64(Test, B, B + 4 * kLanes)) return B + std::countr_zero(M);
  }
  const uint64_t M = Hits(Test, End, B, E);
  return M != 0 ? B + std::countr_zero(M) : nullptr;
}

template <class T>
QBL_AVX2 const Char* Backward(const GrepOp& O, const Char* Begin, const Char* End, const Char* B,
                              const Char* E) {
  const T Test(O);
  if (End - Begin < kLanes + Test.Reach()) return PlainLast(O, Begin, End, B, E);
  if (B >= E) return nullptr;
  for (; E - B > 4 * kLanes; E -= 4 * kLanes) {
    const Char* S = E - 4 * kLanes;
    if (const uint64_t M = Hits64(Test, S, E)) return S + (63 - std::countl_zero(M));
  }
  const uint64_t M = Hits(Test, End, B, E);
  return M != 0 ? B + (63 - std::countl_zero(M)) : nullptr;
}

template <class T>
void Use(GrepOp& O) {
  O.ScanFirst = Forward<T>;
  O.ScanLast = Backward<T>;
}

template <int N>
void UseSet(GrepOp& O) {
  if (O.First.Single) {
    Use<One<Codes<N, true>>>(O);
    O.ScanOut = Forward<Outside<One<Codes<N, true>>>, PlainOut>;
  } else {
    Use<One<Codes<N, false>>>(O);
    O.ScanOut = Forward<Outside<One<Codes<N, false>>>, PlainOut>;
  }
}

template <int N>
void UseLiteral(GrepOp& O) {
  if (O.Len == 1) {
    Use<One<Codes<N, true>>>(O);
  } else if (O.Final.Count == 1) {
    Use<Pair<Codes<N, true>, Codes<1, true>>>(O);
  } else {
    Use<Pair<Codes<N, true>, Codes<2, true>>>(O);
  }
}

// Picks the vector scans for O; false when its codes do not fit them.
bool ChooseAvx2(GrepOp& O) {
  static const bool Have = __builtin_cpu_supports("avx2");
  if (!Have) return false;
  if (O.Operand == GrepOperand::kLiteral) {
    // A literal's characters have one code, or two under IgnoreCase.
    if (O.First.Count == 1) {
      UseLiteral<1>(O);
    } else {
      UseLiteral<2>(O);
    }
    return true;
  }
  switch (O.First.Count) {
    case 1:
      UseSet<1>(O);
      return true;
    case 2:
      UseSet<2>(O);
      return true;
    case 3:
      UseSet<3>(O);
      return true;
    case 4:
      UseSet<4>(O);
      return true;
    default:
      return false;
  }
}

#endif

}  // namespace

void ChooseGrepScans(GrepOp& O) {
  O.ScanOut = PlainOut;
  const bool Empty =
      O.First.Count == 0 || (O.Operand == GrepOperand::kLiteral && O.Len > 1 && O.Final.Count == 0);
  if (Empty) {
    O.ScanFirst = O.ScanLast = Never;
    return;
  }
#ifdef QBL_GREP_X86
  if (ChooseAvx2(O)) return;
#endif
  O.ScanFirst = PlainFirst;
  O.ScanLast = PlainLast;
}

}  // namespace qbl::detail
