// SPDX-License-Identifier: MIT
// The interchangeable CRC and SHA-1 kernels behind the dstruct checksum functions.
//
// Each family has a portable kernel (one table step per byte, or the plain SHA-1 rounds) and
// faster ones; the public functions use the fastest the processor supports. The kernels are
// exposed here so that tests can hold them against each other.
#ifndef QBL_DSTRUCT_CHECKSUM_INTERNAL_H
#define QBL_DSTRUCT_CHECKSUM_INTERNAL_H

#include <cstddef>
#include <cstdint>

namespace qbl::detail {

// CRC-16 register over n bytes, one table step per byte.
uint16_t Crc16Bytewise(uint16_t crc, const uint8_t* p, std::size_t n) noexcept;
// The same, eight bytes per step through eight tables.
uint16_t Crc16Slice8(uint16_t crc, const uint8_t* p, std::size_t n) noexcept;

// CRC-32 register (not inverted) over n bytes, one table step per byte.
uint32_t Crc32Bytewise(uint32_t crc, const uint8_t* p, std::size_t n) noexcept;
// The same, eight bytes per step through eight tables.
uint32_t Crc32Slice8(uint32_t crc, const uint8_t* p, std::size_t n) noexcept;
// True when the processor has carry-less multiplication (and SSE4.1).
bool HaveClmulCrc32() noexcept;
// The same by carry-less multiplication on 128-bit registers; only when HaveClmulCrc32().
uint32_t Crc32Clmul(uint32_t crc, const uint8_t* p, std::size_t n) noexcept;
// True when the processor also has AVX-512 and carry-less multiplication on its registers.
bool HaveVpclmulCrc32() noexcept;
// The same on 512-bit registers; only when HaveVpclmulCrc32().
uint32_t Crc32Vpclmul(uint32_t crc, const uint8_t* p, std::size_t n) noexcept;

// Runs the SHA-1 compression on nBlocks blocks of 64 bytes.
void Sha1BlocksPortable(uint32_t State[5], const uint8_t* p, std::size_t nBlocks) noexcept;
// True when the processor has the SHA instructions (and SSE4.1).
bool HaveShaNi() noexcept;
// The same with the SHA instructions; only when HaveShaNi().
void Sha1BlocksShaNi(uint32_t State[5], const uint8_t* p, std::size_t nBlocks) noexcept;

}  // namespace qbl::detail

#endif  // QBL_DSTRUCT_CHECKSUM_INTERNAL_H
