// SPDX-License-Identifier: MIT
// Differential fuzzing of the checksums: CRC-32 against zlib, SHA-1 against OpenSSL, CRC-16
// against its byte-at-a-time step, each fed in two pieces split where the input says, so that
// the vector kernels meet every length and alignment.
#include <openssl/sha.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "qbl/dstruct/checksum.h"

#include "fuzz_input.h"

namespace {

using qbl::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size < 2) return 0;
  // The first two bytes give the split point and the offset of the copy (its alignment).
  const std::size_t Offset = Data[1] % 64;
  std::vector<uint8_t> Buffer(Offset + Size - 2);
  std::memcpy(Buffer.data() + Offset, Data + 2, Size - 2);
  const std::span<const uint8_t> Message(Buffer.data() + Offset, Size - 2);
  const std::size_t Split = Message.empty() ? 0 : Data[0] * Message.size() / 256;

  uint32_t Crc32 = qbl::CRC32Update(0xFFFFFFFFu, Message.first(Split));
  Crc32 = qbl::CRC32Update(Crc32, Message.subspan(Split)) ^ 0xFFFFFFFFu;
  Check(Crc32 == crc32(0, Message.data(), static_cast<uInt>(Message.size())));

  uint16_t Crc16 = qbl::CRC16Update(0xFFFF, Message.first(Split));
  Crc16 = qbl::CRC16Update(Crc16, Message.subspan(Split));
  uint16_t Plain = 0xFFFF;
  for (const uint8_t B : Message) Plain = qbl::CalcNextCRC16(B, Plain);
  Check(Crc16 == Plain);

  qbl::TSHA1Hasher H;
  H.Update(Message.first(Split));
  H.Update(Message.subspan(Split));
  const qbl::TSHACode Digest = H.Digest();
  uint8_t Want[SHA_DIGEST_LENGTH];
  SHA1(Message.data(), Message.size(), Want);
  Check(std::memcmp(Digest.data(), Want, sizeof Want) == 0);
  return 0;
}
