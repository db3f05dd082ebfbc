// SPDX-License-Identifier: MIT
// SHA-1: the portable compression, the SHA-instruction compression and the incremental hasher.
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "qbl/dstruct/checksum.h"
#include "qbl/dstruct/checksum_internal.h"
#include "qbl/qblbase/scan_internal.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define QBL_DSTRUCT_X86 1
#endif

namespace qbl {
namespace {

constexpr std::array<uint32_t, 5> kSha1Init = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u,
                                               0xC3D2E1F0u};

uint32_t LoadBE32(const uint8_t* p) noexcept {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Streams are read in blocks this large; the stream ends at its end either way.
constexpr std::size_t kStreamBlock = 1 << 20;

using Sha1Kernel = void (*)(uint32_t*, const uint8_t*, std::size_t) noexcept;

Sha1Kernel ChooseSha1Kernel() noexcept {
  return detail::HaveShaNi() ? detail::Sha1BlocksShaNi : detail::Sha1BlocksPortable;
}

void Sha1Blocks(uint32_t* State, const uint8_t* p, std::size_t nBlocks) noexcept {
  static const Sha1Kernel Kernel = ChooseSha1Kernel();
  Kernel(State, p, nBlocks);
}

// Overwrites memory in a way the optimiser may not drop.
void Wipe(void* p, std::size_t n) noexcept {
  std::memset(p, 0, n);
  __asm__ __volatile__("" : : "r"(p) : "memory");
}

}  // namespace

namespace detail {

void Sha1BlocksPortable(uint32_t State[5], const uint8_t* p, std::size_t nBlocks) noexcept {
  for (; nBlocks > 0; --nBlocks, p += 64) {
    uint32_t W[80];
    for (int t = 0; t < 16; ++t) W[t] = LoadBE32(p + 4 * t);
    for (int t = 16; t < 80; ++t) W[t] = std::rotl(W[t - 3] ^ W[t - 8] ^ W[t - 14] ^ W[t - 16], 1);
    uint32_t a = State[0], b = State[1], c = State[2], d = State[3], e = State[4];
    for (int t = 0; t < 80; ++t) {
      uint32_t f, k;
      if (t < 20) {
        f = (b & c) | (~b & d);
        k = 0x5A827999u;
      } else if (t < 40) {
        f = b ^ c ^ d;
        k = 0x6ED9EBA1u;
      } else if (t < 60) {
        f = (b & c) | (b & d) | (c & d);
        k = 0x8F1BBCDCu;
      } else {
        f = b ^ c ^ d;
        k = 0xCA62C1D6u;
      }
      const uint32_t Temp = std::rotl(a, 5) + f + e + k + W[t];
      e = d;
      d = c;
      c = std::rotl(b, 30);
      b = a;
      a = Temp;
    }
    State[0] += a;
    State[1] += b;
    State[2] += c;
    State[3] += d;
    State[4] += e;
    Wipe(W, sizeof W);
  }
}

#ifdef QBL_DSTRUCT_X86

bool HaveShaNi() noexcept {
  // CPUID leaf 7, EBX bit 29; read directly because not every compiler's
  // __builtin_cpu_supports knows "sha".
  static const bool Have = [] {
    unsigned Eax = 0, Ebx = 0, Ecx = 0, Edx = 0;
    const bool Sha = __get_cpuid_count(7, 0, &Eax, &Ebx, &Ecx, &Edx) && (Ebx & (1u << 29)) != 0;
    return Sha && __builtin_cpu_supports("sse4.1");
  }();
  return Have;
}

namespace {

// Clears the upper halves of the vector registers where the processor has them. The SHA
// instructions exist only in the legacy SSE encoding, which runs a quarter slower while code
// that ended without clearing them (some assembly routines do) has left those halves dirty.
__attribute__((target("avx"))) void ClearUpperHalves() noexcept {
  _mm256_zeroupper();
}

bool HaveAvx() noexcept {
  static const bool Have = __builtin_cpu_supports("avx");
  return Have;
}

// Group G of four rounds (G = 0..19) on the message words in W[G % 4]; E carries e (plus the
// message), Prev the state of the group before. Then the schedule moves on, spread over groups
// so that it keeps out of the rounds' way: the words of group G + 1 are finished, those of
// G + 2 take their XOR and those of G + 3 start.
template <int G>
__attribute__((target("sha,sse4.1"), always_inline)) inline void Sha1Group(__m128i& Abcd,
                                                                           __m128i& E,
                                                                           __m128i& Prev,
                                                                           __m128i (&W)[4]) {
  E = G == 0 ? _mm_add_epi32(E, W[0]) : _mm_sha1nexte_epu32(Prev, W[G % 4]);
  Prev = Abcd;
  Abcd = _mm_sha1rnds4_epu32(Abcd, E, G / 5);
  if constexpr (G >= 3 && G < 19) W[(G + 1) % 4] = _mm_sha1msg2_epu32(W[(G + 1) % 4], W[G % 4]);
  if constexpr (G >= 2 && G < 18) W[(G + 2) % 4] = _mm_xor_si128(W[(G + 2) % 4], W[G % 4]);
  if constexpr (G >= 1 && G < 17) W[(G + 3) % 4] = _mm_sha1msg1_epu32(W[(G + 3) % 4], W[G % 4]);
}

// The 80 rounds of one block.
template <int... G>
__attribute__((target("sha,sse4.1"), always_inline)) inline void Sha1Groups(
    __m128i& Abcd, __m128i& E, __m128i& Prev, __m128i (&W)[4], std::integer_sequence<int, G...>) {
  (Sha1Group<G>(Abcd, E, Prev, W), ...);
}

}  // namespace

__attribute__((target("sha,sse4.1"))) void Sha1BlocksShaNi(uint32_t State[5], const uint8_t* p,
                                                           std::size_t nBlocks) noexcept {
  if (HaveAvx()) ClearUpperHalves();
  const __m128i ByteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  __m128i Abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(State)), 0x1B);
  __m128i E0 = _mm_set_epi32(static_cast<int>(State[4]), 0, 0, 0);

  for (; nBlocks > 0; --nBlocks, p += 64) {
    const __m128i SavedAbcd = Abcd;
    const __m128i SavedE = E0;
    __m128i W[4];
    for (int i = 0; i < 4; ++i) {
      W[i] =
          _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), ByteSwap);
    }
    // Group 0 adds e directly; every later group derives e from the a of four rounds before.
    __m128i E = E0;
    __m128i Prev = Abcd;
    Sha1Groups(Abcd, E, Prev, W, std::make_integer_sequence<int, 20>());
    E0 = _mm_sha1nexte_epu32(Prev, SavedE);
    Abcd = _mm_add_epi32(Abcd, SavedAbcd);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(State), _mm_shuffle_epi32(Abcd, 0x1B));
  State[4] = static_cast<uint32_t>(_mm_extract_epi32(E0, 3));
}

#else

bool HaveShaNi() noexcept {
  return false;
}

void Sha1BlocksShaNi(uint32_t State[5], const uint8_t* p, std::size_t nBlocks) noexcept {
  Sha1BlocksPortable(State, p, nBlocks);
}

#endif

}  // namespace detail

TSHA1Hasher::~TSHA1Hasher() {
  Wipe(this, sizeof *this);
}

void TSHA1Hasher::Reset() noexcept {
  FState = kSha1Init;
  FBlock.fill(0);
  FFill = 0;
  FByteCount = 0;
}

void TSHA1Hasher::Update(std::span<const uint8_t> Data) noexcept {
  const uint8_t* p = Data.data();
  std::size_t n = Data.size();
  if (n == 0) return;  // an empty span may have no storage at all
  FByteCount += n;
  if (FFill > 0) {
    const std::size_t Take = std::min(n, 64 - FFill);
    std::memcpy(FBlock.data() + FFill, p, Take);
    FFill += Take;
    p += Take;
    n -= Take;
    if (FFill < 64) return;
    Sha1Blocks(FState.data(), FBlock.data(), 1);
    FFill = 0;
  }
  Sha1Blocks(FState.data(), p, n / 64);
  p += n / 64 * 64;
  n %= 64;
  std::memcpy(FBlock.data(), p, n);
  FFill = n;
}

TSHACode TSHA1Hasher::Digest() noexcept {
  // Padding: a single 1 bit, zeros up to 56 bytes in the last block, the bit length (64 bits,
  // big-endian).
  const uint64_t BitCount = FByteCount * 8;
  FBlock[FFill++] = 0x80;
  if (FFill > 56) {
    std::fill(FBlock.begin() + static_cast<std::ptrdiff_t>(FFill), FBlock.end(), 0);
    Sha1Blocks(FState.data(), FBlock.data(), 1);
    FFill = 0;
  }
  std::fill(FBlock.begin() + static_cast<std::ptrdiff_t>(FFill), FBlock.begin() + 56, 0);
  for (int i = 0; i < 8; ++i) FBlock[56 + i] = static_cast<uint8_t>(BitCount >> (56 - 8 * i));
  Sha1Blocks(FState.data(), FBlock.data(), 1);

  TSHACode Code;
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = 0; j < 4; ++j) {
      Code[4 * i + j] = static_cast<uint8_t>(FState[i] >> (24 - 8 * j));
    }
  }
  Wipe(this, sizeof *this);
  Reset();
  return Code;
}

TSHACode SHA1FromString(const String& s) {
  const std::string Utf8 = ToUtf8(s);
  TSHA1Hasher Hasher;
  Hasher.Update({reinterpret_cast<const uint8_t*>(Utf8.data()), Utf8.size()});
  return Hasher.Digest();
}

TSHACode SHA1FromStream(TStream& InStream) {
  std::vector<uint8_t> Block(kStreamBlock);
  TSHA1Hasher Hasher;
  while (const int64_t n = InStream.Read(Block.data(), static_cast<int64_t>(Block.size()))) {
    Hasher.Update({Block.data(), static_cast<std::size_t>(n)});
  }
  Wipe(Block.data(), Block.size());
  return Hasher.Digest();
}

TSHACode SHA1FromFile(const String& FName) {
  TFileStream File(FName, fmOpenRead);
  return SHA1FromStream(File);
}

String SHA1DigestToHex(const TSHACode& Digest) {
  String Hex;
  Hex.reserve(2 * Digest.size());
  for (const uint8_t B : Digest) Hex += IntToHexStr(B, 2);
  return Hex;
}

}  // namespace qbl
