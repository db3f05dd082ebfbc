// SPDX-License-Identifier: MIT
// Runs of line bytes for ReadLnStream, and bytes widened to characters: portable and SSE2 forms.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "qbl/streams/streams_internal.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define QBL_STREAMS_SSE2 1
#endif

namespace qbl::detail {
namespace {

// True when one of the 8 bytes at P is below 32.
bool HasControlByte(const uint8_t* P) {
  uint64_t W = 0;
  std::memcpy(&W, P, 8);
  return ((W - 0x2020202020202020u) & ~W & 0x8080808080808080u) != 0;
}

void WidenBytesPortable(const uint8_t* Bytes, std::size_t Count, Char* Out) noexcept {
  for (std::size_t I = 0; I < Count; ++I) Out[I] = Bytes[I];
}

}  // namespace

const uint8_t* AppendLineRunPortable(const uint8_t* P, const uint8_t* End, String& Line) {
  // Eight bytes at a time while none of them is a control byte, byte by byte around control
  // bytes (a TAB continues the run).
  const uint8_t* Run = P;
  for (;;) {
    while (End - Run >= 8 && !HasControlByte(Run)) Run += 8;
    const uint8_t* Stop = End - Run >= 8 ? Run + 8 : End;
    while (Run < Stop && IsLineByte(*Run)) ++Run;
    if (Run < Stop || Run == End) break;
  }
  const std::size_t Old = Line.size();
  Line.resize(Old + static_cast<std::size_t>(Run - P));
  WidenBytesPortable(P, static_cast<std::size_t>(Run - P), Line.data() + Old);
  return Run;
}

#ifdef QBL_STREAMS_SSE2

namespace {

// How far ahead of the scan the vector forms ask for the text. Lines are found faster than the
// processor's own prefetcher brings a text in from memory; 2 KiB ahead measured best.
constexpr std::uintptr_t kPrefetchAhead = 2048;

// Asks for the cache line kPrefetchAhead + Beyond bytes beyond P (the address may lie beyond
// the text: a prefetch never faults).
void Prefetch(const uint8_t* P, std::uintptr_t Beyond = 0) {
  const std::uintptr_t Ahead = reinterpret_cast<std::uintptr_t>(P) + kPrefetchAhead + Beyond;
  _mm_prefetch(reinterpret_cast<const char*>(Ahead), _MM_HINT_T0);
}

// Widens the 16 bytes X to the 16 characters at Out.
void Store16(__m128i X, Char* Out) {
  const __m128i Zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), _mm_unpacklo_epi8(X, Zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + 8), _mm_unpackhi_epi8(X, Zero));
}

}  // namespace

const uint8_t* AppendLineRunVector(const uint8_t* P, const uint8_t* End, String& Line) {
  // Sixteen bytes at a time: each block is widened into the buffer whole, and the part before
  // its first control byte counts. The buffer goes to the line when full and at the end, so
  // that the line is never filled twice.
  constexpr std::size_t kBuffer = 256;
  Char Buf[kBuffer + 16];
  std::size_t N = 0;
  const __m128i Limit = _mm_set1_epi8(31);
  const __m128i Tab = _mm_set1_epi8(9);
  for (; End - P >= 16; P += 16) {
    Prefetch(P);
    const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    Store16(X, Buf + N);
    // Bytes of 31 and below, less the TABs.
    const unsigned Control =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(X, Limit), X)) &
                              ~_mm_movemask_epi8(_mm_cmpeq_epi8(X, Tab)));
    if (Control != 0) {
      const int First = std::countr_zero(Control);
      Line.append(Buf, N + static_cast<std::size_t>(First));
      return P + First;
    }
    N += 16;
    if (N == kBuffer) {
      Line.append(Buf, N);
      N = 0;
    }
  }
  for (; P != End && IsLineByte(*P); ++P) Buf[N++] = *P;
  Line.append(Buf, N);
  return P;
}

namespace {

// The up to 64 bytes at P (those of them before End), loaded with zeros after them; a masked
// load reads nothing beyond the bytes it is asked for. Valid receives the mask of the bytes.
__attribute__((target("avx512f,avx512bw,bmi2"))) __m512i Load64(const uint8_t* P, std::size_t Avail,
                                                                uint64_t& Valid) {
  Valid = Avail >= 64 ? ~uint64_t{0} : _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(Avail));
  return _mm512_maskz_loadu_epi8(Valid, P);
}

// The control bytes (31 and below, less TAB) among the Valid bytes of X.
__attribute__((target("avx512f,avx512bw,bmi2"))) uint64_t ControlBytes(__m512i X, uint64_t Valid) {
  return _mm512_mask_cmple_epu8_mask(Valid, X, _mm512_set1_epi8(31)) &
         ~_mm512_cmpeq_epi8_mask(X, _mm512_set1_epi8(9));
}

// Widens the 64 bytes X to the 64 characters at Out.
__attribute__((target("avx512f,avx512bw,bmi2"))) void Store64(__m512i X, Char* Out) {
  _mm512_storeu_si512(Out, _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xF, X, 0)));
  _mm512_storeu_si512(Out + 32, _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xF, X, 1)));
}

}  // namespace

__attribute__((target("avx512f,avx512bw,bmi2"))) const uint8_t* AppendLineRunAvx512(
    const uint8_t* P, const uint8_t* End, String& Line) {
  // 128 bytes at a time, so that most lines take one round whatever their length: both blocks
  // are widened straight into the line, which is then cut back to the part before the first
  // control byte.
  constexpr std::size_t kRound = 128;
  for (;;) {
    Prefetch(P);
    Prefetch(P, 64);
    const auto Avail = static_cast<std::size_t>(End - P);
    uint64_t Valid0 = 0;
    uint64_t Valid1 = 0;
    const __m512i X0 = Load64(P, Avail, Valid0);
    const __m512i X1 =
        Load64(P + std::min<std::size_t>(Avail, 64), Avail > 64 ? Avail - 64 : 0, Valid1);
    const uint64_t Control0 = ControlBytes(X0, Valid0);
    const uint64_t Control1 = ControlBytes(X1, Valid1);
    const std::size_t Take = Control0 != 0 ? static_cast<std::size_t>(std::countr_zero(Control0))
                             : Control1 != 0
                                 ? 64 + static_cast<std::size_t>(std::countr_zero(Control1))
                                 : std::min(Avail, kRound);
    const std::size_t Old = Line.size();
    Line.resize(Old + kRound);
    Store64(X0, Line.data() + Old);
    Store64(X1, Line.data() + Old + 64);
    Line.resize(Old + Take);
    P += Take;
    if (Take < kRound || P == End) return P;
  }
}

void WidenBytes(const uint8_t* Bytes, std::size_t Count, Char* Out) noexcept {
  const auto Load = [&](std::size_t I) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes + I));
  };
  // Whole blocks, then one more that ends at the last byte (overlapping the one before).
  if (Count < 16) return WidenBytesPortable(Bytes, Count, Out);
  for (std::size_t I = 0; I + 16 <= Count; I += 16) Store16(Load(I), Out + I);
  if (Count % 16 != 0) Store16(Load(Count - 16), Out + Count - 16);
}

#else

const uint8_t* AppendLineRunVector(const uint8_t* P, const uint8_t* End, String& Line) {
  return AppendLineRunPortable(P, End, Line);
}

void WidenBytes(const uint8_t* Bytes, std::size_t Count, Char* Out) noexcept {
  WidenBytesPortable(Bytes, Count, Out);
}

#endif

}  // namespace qbl::detail
