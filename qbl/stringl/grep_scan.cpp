// TGrep's scans for the positions where a token can pass: 16 characters at a time with AVX2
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

// Two bits per lane, the lowest for the first character.
QBL_AVX2 inline uint32_t Bits(__m256i M) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(M));
}

// The bits of the lanes From to To - 1 (0 <= From <= To <= 16).
inline uint32_t Lanes(std::ptrdiff_t From, std::ptrdiff_t To) {
  return static_cast<uint32_t>((uint64_t{1} << (2 * To)) - (uint64_t{1} << (2 * From)));
}

inline const Char* FirstLane(const Char* S, uint32_t M) {
  return S + std::countr_zero(M) / 2;
}
inline const Char* LastLane(const Char* S, uint32_t M) {
  return S + (31 - std::countl_zero(M)) / 2;
}

// Where a set or a one-character literal can start: its codes at the position.
template <class C>
struct One {
  C Codes;
  QBL_AVX2 explicit One(const GrepOp& O) : Codes(O.First) {}
  static std::ptrdiff_t Reach() { return 0; }
  QBL_AVX2 uint32_t Hits(const Char* P) const { return Bits(Codes.Test(Load(P))); }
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
  QBL_AVX2 uint32_t Hits(const Char* P) const {
    return Bits(_mm256_and_si256(First.Test(Load(P)), Final.Test(Load(P + Dist))));
  }
};

// A block of 16 positions starting at S reads S to S + 15 + Reach. Positions are taken 32 at a
// time, two blocks whose hits are merged before one test, so that the place of a hit costs few
// branches. The last stretch of 32 or fewer is covered by a block at its start and one at its
// end (which may overlap); 16 or fewer by one block placed inside the subject, with the lanes
// outside the stretch left out.
template <class T>
QBL_AVX2 const Char* Forward(const GrepOp& O, const Char* Begin, const Char* End, const Char* B,
                             const Char* E) {
  const T Test(O);
  if (End - Begin < kLanes + Test.Reach()) return PlainFirst(O, Begin, End, B, E);
  if (B >= E) return nullptr;
  for (; E - B > 2 * kLanes; B += 2 * kLanes) {
    const uint64_t M = Test.Hits(B) | uint64_t{Test.Hits(B + kLanes)} << 32;
    if (M != 0) return B + std::countr_zero(M) / 2;
  }
  uint64_t M;
  const Char* S = B;
  if (E - B > kLanes) {
    const Char* S2 = E - kLanes;
    M = Test.Hits(B) | uint64_t{Test.Hits(S2)} << (2 * (S2 - B));
  } else {
    S = std::min(B, End - kLanes - Test.Reach());
    M = Test.Hits(S) & Lanes(B - S, E - S);
  }
  return M != 0 ? S + std::countr_zero(M) / 2 : nullptr;
}

template <class T>
QBL_AVX2 const Char* Backward(const GrepOp& O, const Char* Begin, const Char* End, const Char* B,
                              const Char* E) {
  const T Test(O);
  if (End - Begin < kLanes + Test.Reach()) return PlainLast(O, Begin, End, B, E);
  if (B >= E) return nullptr;
  for (; E - B > 2 * kLanes; E -= 2 * kLanes) {
    const Char* S = E - 2 * kLanes;
    const uint64_t M = Test.Hits(S) | uint64_t{Test.Hits(S + kLanes)} << 32;
    if (M != 0) return S + (63 - std::countl_zero(M)) / 2;
  }
  uint64_t M;
  const Char* S = B;
  if (E - B > kLanes) {
    const Char* S2 = E - kLanes;
    M = Test.Hits(B) | uint64_t{Test.Hits(S2)} << (2 * (S2 - B));
  } else {
    S = std::min(B, End - kLanes - Test.Reach());
    M = Test.Hits(S) & Lanes(B - S, E - S);
  }
  return M != 0 ? S + (63 - std::countl_zero(M)) / 2 : nullptr;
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
  } else {
    Use<One<Codes<N, false>>>(O);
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
