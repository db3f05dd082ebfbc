// SPDX-License-Identifier: MIT
// Tests of CRC-16 and CRC-32: check values, step functions and the agreement of the kernels.
#include <gtest/gtest.h>

#include <random>

#include "qbl/dstruct/checksum_internal.h"
#include "qbl/dstruct/dstruct.h"

namespace qbl {
namespace {

using Bytes = std::vector<uint8_t>;

// The usual CRC check input "123456789".
const Bytes kDigits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

Bytes RandomBytes(std::size_t n, uint32_t Seed) {
  std::mt19937 Gen(Seed);
  Bytes B(n);
  for (auto& b : B) b = static_cast<uint8_t>(Gen());
  return B;
}

TEST(Crc, PublishedCheckValues) {
  // These are the published check values of the two CRC-16 variants and of CRC-32 for the nine
  // digits.
  EXPECT_EQ(CRC16ofBuffer(kDigits, 9, crcZModem), 0x31C3);
  EXPECT_EQ(CRC16ofBuffer(kDigits, 9, crcCCITT), 0x29B1);
  EXPECT_EQ(CRC32ofBuffer(kDigits, 9), 0xCBF43926u);
}

TEST(Crc, EmptyAndShortCounts) {
  struct Case {
    int32_t NumBytes;
    uint16_t ZModem, Ccitt;
    uint32_t Crc32;
  };
  // A count of 0 or below gives each variant's empty result: 0 for ZModem, 0xFFFF for CCITT and 0
  // for CRC-32. A count above the buffer length is cut to 9.
  const Case Cases[] = {
      {0, 0x0000, 0xFFFF, 0},
      {-5, 0x0000, 0xFFFF, 0},
      {9, 0x31C3, 0x29B1, 0xCBF43926u},
      {1000, 0x31C3, 0x29B1, 0xCBF43926u},  // cut to the length of the buffer
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(CRC16ofBuffer(kDigits, C.NumBytes, crcZModem), C.ZModem) << C.NumBytes;
    EXPECT_EQ(CRC16ofBuffer(kDigits, C.NumBytes, crcCCITT), C.Ccitt) << C.NumBytes;
    EXPECT_EQ(CRC32ofBuffer(kDigits, C.NumBytes), C.Crc32) << C.NumBytes;
  }
  EXPECT_EQ(CRC32ofBuffer({}, 3), 0u);
}

TEST(Crc, StepFunctionsGiveTheSameValues) {
  // Stepping one byte at a time from 0xFFFF reproduces the CCITT value. CRC-32 steps from
  // 0xFFFFFFFF, and the result is inverted at the end.
  uint16_t c16 = 0xFFFF;
  uint32_t c32 = 0xFFFFFFFFu;
  for (uint8_t b : kDigits) {
    c16 = CalcNextCRC16(b, c16);
    c32 = CalcNextCRC32(b, c32);
  }
  EXPECT_EQ(c16, 0x29B1);
  EXPECT_EQ(c32 ^ 0xFFFFFFFFu, 0xCBF43926u);
  // A zero register fed a zero byte stays zero.
  EXPECT_EQ(CalcNextCRC16(0, 0), 0);
  EXPECT_EQ(CalcNextCRC16(1, 0), 0x1021);
  EXPECT_EQ(CalcNextCRC32(1, 0), 0x77073096u);  // the table entry 1
}

TEST(Crc, UpdateContinuesOverPieces) {
  const Bytes Data = RandomBytes(1000, 3);
  const uint32_t Whole = CRC32ofBuffer(Data, 1000);
  // CRC32Update works on the raw register, so the caller inverts before and after. The pieces of
  // 97 bytes end with a 30-byte tail.
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < Data.size(); i += 97) {
    c = CRC32Update(c, std::span(Data).subspan(i, std::min<std::size_t>(97, Data.size() - i)));
  }
  EXPECT_EQ(c ^ 0xFFFFFFFFu, Whole);
  // Feeding 123 bytes and then 377 continues the register to the same value as feeding all 500 at
  // once.
  EXPECT_EQ(
      CRC16Update(0, std::span(Data).first(500)),
      CRC16Update(CRC16Update(0, std::span(Data).first(123)), std::span(Data).subspan(123, 377)));
}

// The fast kernels must agree with one table step per byte at every length and alignment.
TEST(Crc, FastKernelsAgreeWithTheBytewiseOnes) {
  const Bytes Data = RandomBytes(70000, 11);
  std::mt19937 Gen(1);
  std::vector<std::pair<std::size_t, std::size_t>> Ranges;  // offset, length
  // Offsets 0..63 vary the alignment, and lengths 0..700 cover every short tail.
  for (std::size_t Len = 0; Len <= 700; ++Len) Ranges.emplace_back(Len % 64, Len);
  // The offset is at most 63 and the length at most size - 65, so each range stays inside Data.
  for (int i = 0; i < 200; ++i) Ranges.emplace_back(Gen() % 64, Gen() % (Data.size() - 64));
  Ranges.emplace_back(0, Data.size());
  for (const auto& [Offset, Len] : Ranges) {
    const uint8_t* p = Data.data() + Offset;
    const uint32_t Start32 = Gen();
    const auto Start16 = static_cast<uint16_t>(Gen());
    const uint32_t Ref32 = detail::Crc32Bytewise(Start32, p, Len);
    ASSERT_EQ(detail::Crc32Slice8(Start32, p, Len), Ref32) << Offset << " " << Len;
    // The carry-less multiply kernels are checked only where the CPU offers them.
    if (detail::HaveClmulCrc32()) {
      ASSERT_EQ(detail::Crc32Clmul(Start32, p, Len), Ref32) << Offset << " " << Len;
    }
    if (detail::HaveVpclmulCrc32()) {
      ASSERT_EQ(detail::Crc32Vpclmul(Start32, p, Len), Ref32) << Offset << " " << Len;
    }
    // The public CRC32Update must match the bytewise result as well.
    ASSERT_EQ(CRC32Update(Start32, {p, Len}), Ref32);
    ASSERT_EQ(detail::Crc16Slice8(Start16, p, Len), detail::Crc16Bytewise(Start16, p, Len))
        << Offset << " " << Len;
  }
}

}  // namespace
}  // namespace qbl
