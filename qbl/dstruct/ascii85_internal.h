// SPDX-License-Identifier: MIT
// The ASCII85 coder on memory blocks, behind EncodeASCII85 and DecodeASCII85.
//
// Both work on a message handed over in blocks of any size, so a stream can be coded block by
// block; the results do not depend on where the blocks are cut.
#ifndef QBL_DSTRUCT_ASCII85_INTERNAL_H
#define QBL_DSTRUCT_ASCII85_INTERNAL_H

#include <cstddef>
#include <cstdint>

namespace qbl::detail {

// Encodes bytes to ASCII85 text.
class TA85Encoder {
 public:
  // The room Feed needs for n input bytes: the text and 3 bytes of slack behind it.
  static constexpr std::size_t MaxFeedOutput(std::size_t n) { return (n + 3) / 4 * 5 + 3; }
  // The most text Finish writes.
  static constexpr std::size_t kMaxFinishOutput = 6;

  // Encodes the complete groups of the bytes fed so far plus p[0..n) into Out and returns the
  // number of characters written; up to 3 bytes wait for the next call.
  std::size_t Feed(const uint8_t* p, std::size_t n, uint8_t* Out) noexcept;
  // Writes the last, partial group and the terminator "~>"; returns the number written.
  std::size_t Finish(uint8_t* Out) noexcept;

 private:
  uint8_t FPending[4] = {};
  std::size_t FPendingCount = 0;
};

// Decodes ASCII85 text to bytes, skipping CR and LF, until the terminator "~" or the end.
class TA85Decoder {
 public:
  // The most bytes Feed writes for n input characters, and the most Finish writes.
  static constexpr std::size_t MaxFeedOutput(std::size_t n) { return 4 * n + 4; }
  static constexpr std::size_t kMaxFinishOutput = 4;

  // Decodes p[0..n) into Out and returns the number of bytes written. After the terminator
  // group the decoder is Done and ignores further input.
  std::size_t Feed(const uint8_t* p, std::size_t n, uint8_t* Out) noexcept;
  // The input has ended: decodes the last, partial group; returns the number of bytes written.
  std::size_t Finish(uint8_t* Out) noexcept;

  // True once the terminator has been decoded (and it is known whether a ">" follows it).
  bool Done() const noexcept { return FState == kDone; }
  // When Done: the offset (from the first character fed) just after the text, that is after
  // the terminator "~" and a ">" right behind it.
  int64_t EndOffset() const noexcept { return FEnd; }
  // 0, or -1 when a character outside "!".."u" (other than a group-leading "z", CR and LF)
  // was seen, or -2 for a "z" inside a group; a later bad character overrides an earlier one.
  int32_t Result() const noexcept { return FResult; }
  // True when a group of five digits stood for a value above 2^32 - 1.
  bool Overflow() const noexcept { return FOverflow; }

 private:
  enum TState : uint8_t { kRunning, kCheckGt, kDone };

  // Decodes the first m collected characters into Out (m - 1 bytes when m >= 2).
  std::size_t DecodeGroup(std::size_t m, uint8_t* Out) noexcept;
  // Ends the text at the last "~" among the collected characters.
  std::size_t EndAtTilde(uint8_t* Out) noexcept;

  TState FState = kRunning;
  int32_t FResult = 0;
  bool FOverflow = false;
  int64_t FPos = 0;  // offset of the next character fed
  int64_t FEnd = 0;
  uint8_t FGroup[5] = {};
  int64_t FGroupPos[5] = {};
  std::size_t FCollected = 0;
};

}  // namespace qbl::detail

#endif  // QBL_DSTRUCT_ASCII85_INTERNAL_H
