// SPDX-License-Identifier: MIT
// The byte kernels of the text-file inspections: line ends counted and strings found with SSE2
// where the processor has it, and their portable forms.
#include <cstring>

#include "qbl/filesys/textfiles_internal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qbl::detail {
namespace {

bool IsLineEndByte(char C) {
  return C == '\r' || C == '\n';
}

char FoldAsciiByte(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C;
}

bool MatchesAt(const char* P, std::string_view Needle, bool FoldAscii) {
  if (!FoldAscii) return std::memcmp(P, Needle.data(), Needle.size()) == 0;
  for (std::size_t I = 0; I < Needle.size(); ++I) {
    if (FoldAsciiByte(P[I]) != Needle[I]) return false;
  }
  return true;
}

#if defined(__SSE2__)

__m128i Load(const char* P) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
}

// The sum of the 16 byte counters in Acc.
uint64_t SumBytes(__m128i Acc) {
  const __m128i Sums = _mm_sad_epu8(Acc, _mm_setzero_si128());
  return static_cast<uint64_t>(_mm_cvtsi128_si32(Sums)) +
         static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(Sums, 8)));
}

// Counts, 16 bytes at a time from Start, the bytes of P for which Marks gives 0xFF (a Marks
// that looks at the byte before starts at 1). Done receives where the whole blocks ended.
template <class TMarks>
uint64_t CountMarked(const char* P, std::size_t N, std::size_t Start, std::size_t& Done,
                     TMarks Marks) {
  uint64_t Total = 0;
  std::size_t I = Start;
  while (I + 16 <= N) {
    // Byte counters overflow after 255 rounds: fold them into Total before that.
    __m128i Acc = _mm_setzero_si128();
    for (int Round = 0; Round < 255 && I + 16 <= N; ++Round, I += 16) {
      Acc = _mm_sub_epi8(Acc, Marks(P + I));
    }
    Total += SumBytes(Acc);
  }
  Done = I;
  return Total;
}

#endif

}  // namespace

uint64_t CountLineEndsPortable(std::string_view Bytes, char Previous) noexcept {
  uint64_t Count = 0;
  for (const char C : Bytes) {
    Count += (C == '\r' || (C == '\n' && Previous != '\r')) ? 1 : 0;
    Previous = C;
  }
  return Count;
}

uint64_t CountLineEnds(std::string_view Bytes, char Previous) noexcept {
#if defined(__SSE2__)
  if (Bytes.size() < 17) return CountLineEndsPortable(Bytes, Previous);
  const __m128i Cr = _mm_set1_epi8('\r');
  const __m128i Lf = _mm_set1_epi8('\n');
  std::size_t Done = 0;
  uint64_t Count = CountLineEndsPortable(Bytes.substr(0, 1), Previous);
  Count += CountMarked(Bytes.data(), Bytes.size(), 1, Done, [&](const char* P) {
    const __m128i Cur = Load(P);
    const __m128i AfterCr = _mm_cmpeq_epi8(Load(P - 1), Cr);
    return _mm_or_si128(_mm_cmpeq_epi8(Cur, Cr),
                        _mm_andnot_si128(AfterCr, _mm_cmpeq_epi8(Cur, Lf)));
  });
  return Count + CountLineEndsPortable(Bytes.substr(Done), Bytes[Done - 1]);
#else
  return CountLineEndsPortable(Bytes, Previous);
#endif
}

uint64_t CountLineEndBytesPortable(std::string_view Bytes) noexcept {
  uint64_t Count = 0;
  for (const char C : Bytes) Count += IsLineEndByte(C) ? 1 : 0;
  return Count;
}

uint64_t CountLineEndBytes(std::string_view Bytes) noexcept {
#if defined(__SSE2__)
  const __m128i Cr = _mm_set1_epi8('\r');
  const __m128i Lf = _mm_set1_epi8('\n');
  std::size_t Done = 0;
  const uint64_t Count = CountMarked(Bytes.data(), Bytes.size(), 0, Done, [&](const char* P) {
    const __m128i Cur = Load(P);
    return _mm_or_si128(_mm_cmpeq_epi8(Cur, Cr), _mm_cmpeq_epi8(Cur, Lf));
  });
  return Count + CountLineEndBytesPortable(Bytes.substr(Done));
#else
  return CountLineEndBytesPortable(Bytes);
#endif
}

std::size_t FindBytesPortable(std::string_view Hay, std::string_view Needle,
                              bool FoldAscii) noexcept {
  if (Needle.size() > Hay.size()) return std::string_view::npos;
  const std::size_t Last = Hay.size() - Needle.size();
  if (!FoldAscii) return Hay.find(Needle);
  for (std::size_t I = 0; I <= Last; ++I) {
    if (MatchesAt(Hay.data() + I, Needle, true)) return I;
  }
  return std::string_view::npos;
}

std::size_t FindBytes(std::string_view Hay, std::string_view Needle, bool FoldAscii) noexcept {
#if defined(__SSE2__)
  // Candidates are the positions where the first and the last byte of Needle both match,
  // 16 at a time; each is then compared in full.
  const std::size_t M = Needle.size();
  if (Hay.size() < M + 16) return FindBytesPortable(Hay, Needle, FoldAscii);
  const auto Letter = [](char C) { return C >= 'a' && C <= 'z'; };
  const char First = Needle[0];
  const char Final = Needle[M - 1];
  const __m128i FirstFold = _mm_set1_epi8(FoldAscii && Letter(First) ? 0x20 : 0);
  const __m128i FinalFold = _mm_set1_epi8(FoldAscii && Letter(Final) ? 0x20 : 0);
  const __m128i FirstV = _mm_set1_epi8(First);
  const __m128i FinalV = _mm_set1_epi8(Final);
  const char* H = Hay.data();
  const std::size_t Last = Hay.size() - M;  // the last possible start
  std::size_t I = 0;
  for (; I + 16 <= Last + 1; I += 16) {
    const __m128i A = _mm_cmpeq_epi8(_mm_or_si128(Load(H + I), FirstFold), FirstV);
    const __m128i B = _mm_cmpeq_epi8(_mm_or_si128(Load(H + I + M - 1), FinalFold), FinalV);
    unsigned Mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(A, B)));
    while (Mask != 0) {
      const unsigned Bit = static_cast<unsigned>(__builtin_ctz(Mask));
      if (MatchesAt(H + I + Bit, Needle, FoldAscii)) return I + Bit;
      Mask &= Mask - 1;
    }
  }
  const std::size_t Rest = FindBytesPortable(Hay.substr(I), Needle, FoldAscii);
  return Rest == std::string_view::npos ? Rest : I + Rest;
#else
  return FindBytesPortable(Hay, Needle, FoldAscii);
#endif
}

}  // namespace qbl::detail
