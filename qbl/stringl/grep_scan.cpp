// TGrep's scans for the next position where a token can pass: 16 characters at a time with AVX2
// where the processor has it, one at a time otherwise.
#include <bit>

#include "qbl/stringl/grep_internal.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define QBL_GREP_X86 1
#endif

namespace qbl::detail {

const Char* GrepFindCodesPlain(const Char* B, const Char* E, const GrepCodes& C) {
  while (B < E && !C.Contains(*B)) ++B;
  return B;
}

const Char* GrepFindPairPlain(const Char* B, const Char* E, const GrepCodes& A, const GrepCodes& Z,
                              int32_t Dist) {
  while (B < E && !(A.Contains(*B) && Z.Contains(B[Dist]))) ++B;
  return B;
}

#ifdef QBL_GREP_X86
namespace {

#define QBL_AVX2 __attribute__((target("avx2")))

constexpr std::ptrdiff_t kLanes = 16;

bool HaveAvx2() {
  static const bool Have = __builtin_cpu_supports("avx2");
  return Have;
}

// The ranges of a set of codes as vectors: lane-wise, C is in range I when C - Lo[I], taken
// without sign, is at most Span[I].
template <int N>
struct Ranges {
  __m256i Lo[N];
  __m256i Span[N];

  QBL_AVX2 explicit Ranges(const GrepCodes& C) {
    for (int I = 0; I < N; ++I) {
      Lo[I] = _mm256_set1_epi16(static_cast<short>(C.Lo[static_cast<std::size_t>(I)]));
      Span[I] = _mm256_set1_epi16(static_cast<short>(C.Hi[static_cast<std::size_t>(I)] -
                                                     C.Lo[static_cast<std::size_t>(I)]));
    }
  }

  // All ones in the lanes of V that are in the set.
  QBL_AVX2 __m256i Test(__m256i V) const {
    __m256i M = _mm256_setzero_si256();
    for (int I = 0; I < N; ++I) {
      const __m256i D = _mm256_sub_epi16(V, Lo[I]);
      M = _mm256_or_si256(M, _mm256_cmpeq_epi16(_mm256_min_epu16(D, Span[I]), D));
    }
    return M;
  }
};

QBL_AVX2 inline __m256i Load(const Char* P) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
}

// Two bits per character, the lowest for the first character.
QBL_AVX2 inline uint32_t Bits(__m256i M) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(M));
}

// The position of the first set bit pair, counted from Base.
inline const Char* At(const Char* Base, uint32_t M) {
  return Base + std::countr_zero(M) / 2;
}

// Finds the first position in [B, E) where Hit(P) has its lowest lane set, 16 positions a time.
// The last block is the one that ends at E, read from before B where needed (E - Begin >= 16)
// with the positions before B left out.
template <typename F>
QBL_AVX2 inline const Char* Blocks(const Char* B, const Char* E, const F& Hit) {
  const Char* P = B;
  for (; E - P >= kLanes; P += kLanes) {
    if (const uint32_t M = Hit(P)) return At(P, M);
  }
  if (P == E) return E;
  const Char* T = E - kLanes;
  const uint32_t M = Hit(T) & (~0u << (2 * (P - T)));
  return M != 0 ? At(T, M) : E;
}

// Hits of one set of codes.
template <int N>
struct OneSet {
  Ranges<N> R;
  QBL_AVX2 uint32_t operator()(const Char* P) const { return Bits(R.Test(Load(P))); }
};

// Hits of a pair: a code of A, and Dist positions further a code of Z.
template <int NA, int NZ>
struct Pair {
  Ranges<NA> RA;
  Ranges<NZ> RZ;
  int32_t Dist;
  QBL_AVX2 uint32_t operator()(const Char* P) const {
    return Bits(_mm256_and_si256(RA.Test(Load(P)), RZ.Test(Load(P + Dist))));
  }
};

template <int N>
QBL_AVX2 const Char* FindCodesAvx2(const Char* B, const Char* E, const GrepCodes& C) {
  return Blocks(B, E, OneSet<N>{Ranges<N>(C)});
}

template <int NA, int NZ>
QBL_AVX2 const Char* FindPairAvx2(const Char* B, const Char* E, const GrepCodes& A,
                                  const GrepCodes& Z, int32_t Dist) {
  return Blocks(B, E, Pair<NA, NZ>{Ranges<NA>(A), Ranges<NZ>(Z), Dist});
}

}  // namespace
#endif

const Char* GrepFindCodes(const Char* Begin, const Char* B, const Char* E, const GrepCodes& C) {
#ifdef QBL_GREP_X86
  if (E - Begin >= kLanes && HaveAvx2()) {
    switch (C.Count) {
      case 0:
        return E;
      case 1:
        return FindCodesAvx2<1>(B, E, C);
      case 2:
        return FindCodesAvx2<2>(B, E, C);
      case 3:
        return FindCodesAvx2<3>(B, E, C);
      case 4:
        return FindCodesAvx2<4>(B, E, C);
      default:
        break;
    }
  }
#endif
  (void)Begin;
  return GrepFindCodesPlain(B, E, C);
}

const Char* GrepFindPair(const Char* Begin, const Char* B, const Char* E, const GrepCodes& A,
                         const GrepCodes& Z, int32_t Dist) {
#ifdef QBL_GREP_X86
  if (E - Begin >= kLanes && HaveAvx2()) {
    if (A.Count == 0 || Z.Count == 0) return E;
    if (A.Count == 1 && Z.Count == 1) return FindPairAvx2<1, 1>(B, E, A, Z, Dist);
    if (A.Count == 1 && Z.Count == 2) return FindPairAvx2<1, 2>(B, E, A, Z, Dist);
    if (A.Count == 2 && Z.Count == 1) return FindPairAvx2<2, 1>(B, E, A, Z, Dist);
    if (A.Count == 2 && Z.Count == 2) return FindPairAvx2<2, 2>(B, E, A, Z, Dist);
  }
#endif
  (void)Begin;
  return GrepFindPairPlain(B, E, A, Z, Dist);
}

}  // namespace qbl::detail
