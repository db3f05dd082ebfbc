// SPDX-License-Identifier: MIT
// CRC-16 and CRC-32: the table step functions, slicing-by-8 and carry-less multiplication.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qbl/dstruct/checksum.h"
#include "qbl/dstruct/checksum_internal.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QBL_DSTRUCT_X86 1
#endif

namespace qbl {
namespace {

// Tables[0] is the classic byte table; Tables[k][b] is the register after byte b and k zero
// bytes, which lets one step consume eight bytes.
using Crc16Tables = std::array<std::array<uint16_t, 256>, 8>;
using Crc32Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Crc16Tables MakeCrc16Tables() {
  Crc16Tables T{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned crc = b << 8;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000u) ? (crc << 1) ^ 0x1021u : crc << 1;
    T[0][b] = static_cast<uint16_t>(crc);
  }
  for (std::size_t k = 1; k < 8; ++k) {
    for (unsigned b = 0; b < 256; ++b) {
      const unsigned Prev = T[k - 1][b];
      T[k][b] = static_cast<uint16_t>((Prev << 8) ^ T[0][Prev >> 8]);
    }
  }
  return T;
}

constexpr Crc32Tables MakeCrc32Tables() {
  Crc32Tables T{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t crc = b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    T[0][b] = crc;
  }
  for (std::size_t k = 1; k < 8; ++k) {
    for (uint32_t b = 0; b < 256; ++b) {
      const uint32_t Prev = T[k - 1][b];
      T[k][b] = (Prev >> 8) ^ T[0][Prev & 0xFFu];
    }
  }
  return T;
}

constexpr Crc16Tables kCrc16 = MakeCrc16Tables();
constexpr Crc32Tables kCrc32 = MakeCrc32Tables();

uint32_t LoadLE32(const uint8_t* p) noexcept {
  uint32_t v;
  std::memcpy(&v, p, 4);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return v;
}

using Crc32Kernel = uint32_t (*)(uint32_t, const uint8_t*, std::size_t) noexcept;

Crc32Kernel ChooseCrc32Kernel() noexcept {
  if (detail::HaveVpclmulCrc32()) return detail::Crc32Vpclmul;
  return detail::HaveClmulCrc32() ? detail::Crc32Clmul : detail::Crc32Slice8;
}

// Files are read in blocks this large; nothing can observe the block size.
constexpr std::size_t kFileBlock = 1 << 20;

std::size_t ClampCount(int32_t NumBytes, std::size_t Length) noexcept {
  return NumBytes <= 0 ? 0 : std::min(static_cast<std::size_t>(NumBytes), Length);
}

}  // namespace

namespace detail {

uint16_t Crc16Bytewise(uint16_t crc, const uint8_t* p, std::size_t n) noexcept {
  for (std::size_t i = 0; i < n; ++i) crc = CalcNextCRC16(p[i], crc);
  return crc;
}

uint16_t Crc16Slice8(uint16_t crc, const uint8_t* p, std::size_t n) noexcept {
  unsigned c = crc;
  for (; n >= 8; n -= 8, p += 8) {
    c = kCrc16[7][p[0] ^ (c >> 8)] ^ kCrc16[6][p[1] ^ (c & 0xFFu)] ^ kCrc16[5][p[2]] ^
        kCrc16[4][p[3]] ^ kCrc16[3][p[4]] ^ kCrc16[2][p[5]] ^ kCrc16[1][p[6]] ^ kCrc16[0][p[7]];
  }
  return Crc16Bytewise(static_cast<uint16_t>(c), p, n);
}

uint32_t Crc32Bytewise(uint32_t crc, const uint8_t* p, std::size_t n) noexcept {
  for (std::size_t i = 0; i < n; ++i) crc = CalcNextCRC32(p[i], crc);
  return crc;
}

uint32_t Crc32Slice8(uint32_t crc, const uint8_t* p, std::size_t n) noexcept {
  for (; n >= 8; n -= 8, p += 8) {
    const uint32_t Lo = LoadLE32(p) ^ crc;
    const uint32_t Hi = LoadLE32(p + 4);
    crc = kCrc32[7][Lo & 0xFF] ^ kCrc32[6][(Lo >> 8) & 0xFF] ^ kCrc32[5][(Lo >> 16) & 0xFF] ^
          kCrc32[4][Lo >> 24] ^ kCrc32[3][Hi & 0xFF] ^ kCrc32[2][(Hi >> 8) & 0xFF] ^
          kCrc32[1][(Hi >> 16) & 0xFF] ^ kCrc32[0][Hi >> 24];
  }
  return Crc32Bytewise(crc, p, n);
}

#ifdef QBL_DSTRUCT_X86

bool HaveClmulCrc32() noexcept {
  static const bool Have = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return Have;
}

bool HaveVpclmulCrc32() noexcept {
  static const bool Have =
      HaveClmulCrc32() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
  return Have;
}

// Carry-less folding: a 128-bit piece x of the message, with its two 64-bit halves multiplied
// by x^(D+32) and x^(D-32) mod P (bit-reflected), has the CRC contribution it would have D bits
// further on; xor-ing it into the piece there shortens the message by D bits. The constants for
// D = 2048, 512 and 128 follow; the last 128 bits are reduced to 64 and then, by Barrett
// reduction with P' and mu, to the 32-bit register.
namespace {

constexpr long long kFold2048Lo = 0x11542778a, kFold2048Hi = 0x1322d1430;
constexpr long long kFold512Lo = 0x154442bd4, kFold512Hi = 0x1c6e41596;
constexpr long long kFold128Lo = 0x1751997d0, kFold128Hi = 0x0ccaa009e;
constexpr long long kFold64 = 0x163cd6124;
constexpr long long kPoly = 0x1db710641, kMu = 0x1f7011641;

// How far ahead of the folding the 512-bit kernel asks for the data. At the folding rate the
// processor's own prefetcher does not run far enough ahead when the buffer comes from memory;
// 16 KiB (about half a microsecond of folding) measured best. A prefetch beyond the buffer is
// harmless: it never faults.
constexpr std::uintptr_t kPrefetchAhead = 16384;

__attribute__((target("pclmul,sse4.1"))) inline __m128i Load(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i x, __m128i k, __m128i Next) {
  const __m128i Lo = _mm_clmulepi64_si128(x, k, 0x00);
  const __m128i Hi = _mm_clmulepi64_si128(x, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(Lo, Hi), Next);
}

// Folds the four lanes x1..x4 (64 consecutive bytes) and then the n (a multiple of 16) bytes at
// p into one lane and reduces it to the CRC register.
__attribute__((target("pclmul,sse4.1"))) uint32_t FinishLanes(__m128i x1, __m128i x2, __m128i x3,
                                                              __m128i x4, const uint8_t* p,
                                                              std::size_t n) noexcept {
  const __m128i k128 = _mm_set_epi64x(kFold128Hi, kFold128Lo);
  x1 = Fold(x1, k128, x2);
  x1 = Fold(x1, k128, x3);
  x1 = Fold(x1, k128, x4);
  for (; n >= 16; n -= 16, p += 16) x1 = Fold(x1, k128, Load(p));

  // 128 bits to 64.
  const __m128i Mask32 = _mm_setr_epi32(~0, 0, ~0, 0);
  __m128i t = _mm_clmulepi64_si128(x1, k128, 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), t);
  t = _mm_srli_si128(x1, 4);
  x1 = _mm_and_si128(x1, Mask32);
  x1 = _mm_clmulepi64_si128(x1, _mm_set_epi64x(0, kFold64), 0x00);
  x1 = _mm_xor_si128(x1, t);

  // Barrett reduction to 32 bits.
  const __m128i Poly = _mm_set_epi64x(kMu, kPoly);
  t = _mm_and_si128(x1, Mask32);
  t = _mm_clmulepi64_si128(t, Poly, 0x10);
  t = _mm_and_si128(t, Mask32);
  t = _mm_clmulepi64_si128(t, Poly, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

__attribute__((target("avx512f,vpclmulqdq"))) inline __m512i Load512(const uint8_t* p) {
  return _mm512_loadu_si512(p);
}

__attribute__((target("avx512f,vpclmulqdq"))) inline __m512i Fold512(__m512i x, __m512i k,
                                                                     __m512i Next) {
  const __m512i Lo = _mm512_clmulepi64_epi128(x, k, 0x00);
  const __m512i Hi = _mm512_clmulepi64_epi128(x, k, 0x11);
  return _mm512_ternarylogic_epi64(Lo, Hi, Next, 0x96);  // Lo ^ Hi ^ Next
}

}  // namespace

// Four 128-bit lanes fold 64 bytes per step.
__attribute__((target("pclmul,sse4.1"))) uint32_t Crc32Clmul(uint32_t crc, const uint8_t* p,
                                                             std::size_t n) noexcept {
  if (n < 64) return Crc32Slice8(crc, p, n);
  const std::size_t Tail = n % 16;
  n -= Tail;
  __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = Load(p + 16);
  __m128i x3 = Load(p + 32);
  __m128i x4 = Load(p + 48);
  p += 64;
  n -= 64;
  const __m128i k512 = _mm_set_epi64x(kFold512Hi, kFold512Lo);
  for (; n >= 64; n -= 64, p += 64) {
    x1 = Fold(x1, k512, Load(p));
    x2 = Fold(x2, k512, Load(p + 16));
    x3 = Fold(x3, k512, Load(p + 32));
    x4 = Fold(x4, k512, Load(p + 48));
  }
  crc = FinishLanes(x1, x2, x3, x4, p, n);
  return Crc32Slice8(crc, p + n, Tail);
}

// Four 512-bit registers (sixteen 128-bit lanes) fold 256 bytes per step.
__attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.1"))) uint32_t Crc32Vpclmul(
    uint32_t crc, const uint8_t* p, std::size_t n) noexcept {
  if (n < 256) return Crc32Clmul(crc, p, n);
  // Whole cache lines per load: the few bytes before the first line boundary go first.
  if (const std::size_t Head = -reinterpret_cast<std::uintptr_t>(p) % 64; Head != 0 && n >= 4096) {
    crc = Crc32Slice8(crc, p, Head);
    p += Head;
    n -= Head;
  }
  const std::size_t Tail = n % 16;
  n -= Tail;
  __m512i z0 = _mm512_xor_si512(Load512(p),
                                _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(crc))));
  __m512i z1 = Load512(p + 64);
  __m512i z2 = Load512(p + 128);
  __m512i z3 = Load512(p + 192);
  p += 256;
  n -= 256;
  const __m512i k2048 = _mm512_set_epi64(kFold2048Hi, kFold2048Lo, kFold2048Hi, kFold2048Lo,
                                         kFold2048Hi, kFold2048Lo, kFold2048Hi, kFold2048Lo);
  for (; n >= 256; n -= 256, p += 256) {
    for (std::uintptr_t Line = 0; Line < 256; Line += 64) {
      const std::uintptr_t Ahead = reinterpret_cast<std::uintptr_t>(p) + kPrefetchAhead + Line;
      _mm_prefetch(reinterpret_cast<const char*>(Ahead), _MM_HINT_T0);
    }
    z0 = Fold512(z0, k2048, Load512(p));
    z1 = Fold512(z1, k2048, Load512(p + 64));
    z2 = Fold512(z2, k2048, Load512(p + 128));
    z3 = Fold512(z3, k2048, Load512(p + 192));
  }
  const __m512i k512 = _mm512_set_epi64(kFold512Hi, kFold512Lo, kFold512Hi, kFold512Lo, kFold512Hi,
                                        kFold512Lo, kFold512Hi, kFold512Lo);
  z1 = Fold512(z0, k512, z1);
  z2 = Fold512(z1, k512, z2);
  z3 = Fold512(z2, k512, z3);
  crc = FinishLanes(_mm512_maskz_extracti32x4_epi32(0xF, z3, 0),
                    _mm512_maskz_extracti32x4_epi32(0xF, z3, 1),
                    _mm512_maskz_extracti32x4_epi32(0xF, z3, 2),
                    _mm512_maskz_extracti32x4_epi32(0xF, z3, 3), p, n);
  // Clean upper register halves: without this, SSE code that runs after the call (SHA-1, say)
  // pays for the dirty state on every instruction.
  _mm256_zeroupper();
  return Crc32Slice8(crc, p + n, Tail);
}

#else

bool HaveClmulCrc32() noexcept {
  return false;
}
bool HaveVpclmulCrc32() noexcept {
  return false;
}

uint32_t Crc32Clmul(uint32_t crc, const uint8_t* p, std::size_t n) noexcept {
  return Crc32Slice8(crc, p, n);
}

uint32_t Crc32Vpclmul(uint32_t crc, const uint8_t* p, std::size_t n) noexcept {
  return Crc32Slice8(crc, p, n);
}

#endif

}  // namespace detail

uint16_t CalcNextCRC16(uint8_t b, uint16_t crc) noexcept {
  return static_cast<uint16_t>(kCrc16[0][(crc >> 8) ^ b] ^ (crc << 8));
}

uint32_t CalcNextCRC32(uint8_t b, uint32_t crc) noexcept {
  return kCrc32[0][(crc ^ b) & 0xFFu] ^ (crc >> 8);
}

uint16_t CRC16Update(uint16_t crc, std::span<const uint8_t> Data) noexcept {
  return detail::Crc16Slice8(crc, Data.data(), Data.size());
}

uint32_t CRC32Update(uint32_t crc, std::span<const uint8_t> Data) noexcept {
  static const Crc32Kernel Kernel = ChooseCrc32Kernel();
  return Kernel(crc, Data.data(), Data.size());
}

uint16_t CRC16ofBuffer(const TBytes& Buffer, int32_t NumBytes, TCRC16Mode Mode) noexcept {
  const uint16_t Start = Mode == crcCCITT ? 0xFFFF : 0;
  return CRC16Update(Start, {Buffer.data(), ClampCount(NumBytes, Buffer.size())});
}

uint32_t CRC32ofBuffer(const TBytes& Buffer, int32_t NumBytes) noexcept {
  return CRC32Update(0xFFFFFFFFu, {Buffer.data(), ClampCount(NumBytes, Buffer.size())}) ^
         0xFFFFFFFFu;
}

uint32_t CalcCRC32ofFile(const String& FName) noexcept {
  try {
    TFileStream File(FName, fmOpenRead);
    std::vector<uint8_t> Block(kFileBlock);
    uint32_t crc = 0xFFFFFFFFu;
    while (const int64_t n = File.Read(Block.data(), static_cast<int64_t>(Block.size()))) {
      crc = CRC32Update(crc, {Block.data(), static_cast<std::size_t>(n)});
    }
    return crc ^ 0xFFFFFFFFu;
  } catch (...) {
    return 0;  // a partial CRC is never returned
  }
}

}  // namespace qbl
