// SPDX-License-Identifier: MIT
// Checksums and coding (part of dstruct.h): CRC-16, CRC-32, SHA-1 and ASCII85.
//
// The CRCs and SHA-1 are the published algorithms; the check values of the nine ASCII digits
// "123456789" are 31C3 (CRC-16, crcZModem), 29B1 (CRC-16, crcCCITT) and CBF43926 (CRC-32).
// The step functions process one byte as documented; everything that processes a buffer, file or
// stream picks the fastest exact method the processor offers (carry-less multiplication or
// slicing tables for the CRCs, the SHA instructions for SHA-1), chosen once at run time.
//
//   std::vector<uint8_t> Data = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
//   CRC32ofBuffer(Data, 9);                          // 0xCBF43926
//   SHA1DigestToHex(SHA1FromString(u"abc"));         // "A9993E36...9CD0D89D"
//
// ASCII85 follows the published base-85 scheme for full groups of 4 bytes ("z" for four zero
// bytes) and a form of its own for the last, partial group: its n bytes (1..3) are written as
// the n + 1 base-85 digits of their big-endian value, without zero padding. The text ends with
// "~>"; there is no start delimiter and no line break.
//
// Thread safety: safe from several threads (each call on its own buffer, stream or file).
#ifndef QBL_DSTRUCT_CHECKSUM_H
#define QBL_DSTRUCT_CHECKSUM_H

#include <array>
#include <cstdint>
#include <span>
#include "qbl/qblbase/types.h"
#include "qbl/rtl/api.h"
#include "qbl/rtl/stream.h"

namespace qbl {

// The initial value of a CRC-16: crcZModem starts at 0 (CRC-16/XMODEM), crcCCITT at FFFF hex
// (CRC-16/CCITT-FALSE).
enum TCRC16Mode : uint8_t { crcZModem, crcCCITT };

// A SHA-1 digest: the five result words, each most significant byte first.
using TSHACode = std::array<uint8_t, 20>;

// ----------------------------------------------------------------------------------------------
// CRC-16 (polynomial 1021 hex, most significant bit first, no final inversion)
// ----------------------------------------------------------------------------------------------

// One CRC-16 step: table[(crc shr 8) xor b] xor (crc shl 8), kept to 16 bits.
QBL_API uint16_t CalcNextCRC16(uint8_t b, uint16_t crc) noexcept;

// The CRC-16 of Buffer[0..NumBytes - 1], starting at 0 (crcZModem) or FFFF hex (crcCCITT).
// NumBytes <= 0 gives the start value; NumBytes is cut to the length of Buffer.
QBL_API uint16_t CRC16ofBuffer(const TBytes& Buffer, int32_t NumBytes, TCRC16Mode Mode) noexcept;

// Continues a CRC-16 over Data: the same as CalcNextCRC16 on each byte in order, only faster.
QBL_API uint16_t CRC16Update(uint16_t crc, std::span<const uint8_t> Data) noexcept;

// ----------------------------------------------------------------------------------------------
// CRC-32 (reflected polynomial EDB88320 hex; the CRC of zip, gzip, PNG and Ethernet)
// ----------------------------------------------------------------------------------------------

// One CRC-32 step on the register, without inversion: table[(crc xor b) and FF] xor (crc shr 8).
QBL_API uint32_t CalcNextCRC32(uint8_t b, uint32_t crc) noexcept;

// The CRC-32 of Buffer[0..NumBytes - 1] (start FFFFFFFF, result inverted). NumBytes <= 0 gives
// 0; NumBytes is cut to the length of Buffer.
QBL_API uint32_t CRC32ofBuffer(const TBytes& Buffer, int32_t NumBytes) noexcept;

// Continues a CRC-32 register (not inverted) over Data: the same as CalcNextCRC32 on each byte
// in order, only faster. The CRC of a whole message is
// CRC32Update(0xFFFFFFFF, Data) ^ 0xFFFFFFFF.
QBL_API uint32_t CRC32Update(uint32_t crc, std::span<const uint8_t> Data) noexcept;

// The CRC-32 of the whole file FName, as CRC32ofBuffer computes it. 0 when the file cannot be
// opened or read (0 is also the CRC of an empty file); never raises.
QBL_API uint32_t CalcCRC32ofFile(const String& FName) noexcept;

// ----------------------------------------------------------------------------------------------
// SHA-1
// ----------------------------------------------------------------------------------------------

// An incremental SHA-1: feed the message in pieces with Update, then take the digest.
//
//   TSHA1Hasher H;
//   H.Update(Piece1);
//   H.Update(Piece2);
//   TSHACode D = H.Digest();
// Thread safety: one thread at a time.
class QBL_API TSHA1Hasher {
 public:
  TSHA1Hasher() noexcept { Reset(); }
  ~TSHA1Hasher();
  TSHA1Hasher(const TSHA1Hasher&) = default;
  TSHA1Hasher& operator=(const TSHA1Hasher&) = default;

  // Appends Data to the message.
  void Update(std::span<const uint8_t> Data) noexcept;
  // The digest of the message fed so far. The working state is wiped and the hasher starts a
  // new, empty message.
  TSHACode Digest() noexcept;
  // Starts a new, empty message.
  void Reset() noexcept;

 private:
  std::array<uint32_t, 5> FState;
  std::array<uint8_t, 64> FBlock;
  std::size_t FFill;    // bytes waiting in FBlock
  uint64_t FByteCount;  // message length so far
};

// The SHA-1 of the UTF-8 form of s (so SHA1FromString(u"abc") is the published digest of
// "abc"; a lone surrogate counts as U+FFFD).
QBL_API TSHACode SHA1FromString(const String& s);

// The SHA-1 of the bytes from InStream's current position to its end; the stream is left at its
// end. Errors of the stream propagate.
QBL_API TSHACode SHA1FromStream(TStream& InStream);

// The SHA-1 of the contents of the file FName. Raises EFOpenError when the file cannot be
// opened, EReadError when it cannot be read.
QBL_API TSHACode SHA1FromFile(const String& FName);

// The 20 digest bytes in order as 40 upper-case hexadecimal digits.
QBL_API String SHA1DigestToHex(const TSHACode& Digest);

// ----------------------------------------------------------------------------------------------
// ASCII85
// ----------------------------------------------------------------------------------------------

// Encodes the bytes from InStream's current position to its end and writes the text, ending in
// "~>", to OutStream at its position. Errors of the streams propagate.
//
//   bytes 00 00 00 00      "z~>"
//   bytes 41 ("A")         "!b~>"       (two digits of 65, no padding)
//   no bytes               "~>"
QBL_API void EncodeASCII85(TStream& InStream, TStream& OutStream);

// Decodes ASCII85 text from InStream's current position and writes the bytes to OutStream.
// Carriage returns and line feeds are skipped anywhere; a "z" that starts a group gives four
// zero bytes; a group cut short by the end of the text or by the terminator "~" gives one byte
// less than it has characters (a lone character gives none). The input stream is left just
// after the terminator "~" and a ">" right behind it, or at its end; on a stream that cannot
// seek, the bytes read ahead of that point (up to one block) are consumed as well.
//
// Returns 0; -1 when a character outside "!".."u" (other than a group-leading "z", CR and LF)
// occurred; -2 for a "z" inside a group (a later bad character overrides an earlier one). Bad
// groups are still decoded and written. Errors of the streams propagate.
QBL_API int32_t DecodeASCII85(TStream& InStream, TStream& OutStream);
// As above, and tells whether a group of five digits stood for a value above 2^32 - 1 (for
// example "uuuuu"), which no encoder writes; such a group's bytes are its value modulo 2^32.
QBL_API int32_t DecodeASCII85(TStream& InStream, TStream& OutStream, bool& Overflow);

}  // namespace qbl

#endif  // QBL_DSTRUCT_CHECKSUM_H
