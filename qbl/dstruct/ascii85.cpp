// SPDX-License-Identifier: MIT
// ASCII85: block coder and the stream functions EncodeASCII85 and DecodeASCII85.
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "qbl/dstruct/ascii85_internal.h"
#include "qbl/dstruct/checksum.h"

namespace qbl {
namespace {

// Streams are read in blocks this large.
// Bytes read per step by the stream functions. The buffers are left uninitialized and stay below
// the allocator's mapping threshold, so a short stream costs no more than its bytes.
constexpr std::size_t kBlock = 1 << 14;

constexpr uint8_t kFirstDigit = '!';  // digit 0
constexpr uint8_t kLastDigit = 'u';   // digit 84

bool IsDigit85(uint8_t c) noexcept {
  return c >= kFirstDigit && c <= kLastDigit;
}
bool IsLineBreak(uint8_t c) noexcept {
  return c == '\r' || c == '\n';
}

// Writes the Count low base-85 digits of v, most significant first.
uint8_t* WriteDigits(uint32_t v, int Count, uint8_t* Out) noexcept {
  for (int i = Count - 1; i >= 0; --i) {
    Out[i] = static_cast<uint8_t>(kFirstDigit + v % 85);
    v /= 85;
  }
  return Out + Count;
}

uint32_t LoadBE32(const uint8_t* p) noexcept {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The two digit characters of every value below 85 * 85, first digit in the low byte.
constexpr std::array<uint16_t, 7225> kDigitPairs = [] {
  std::array<uint16_t, 7225> T{};
  for (unsigned v = 0; v < 7225; ++v) {
    T[v] = static_cast<uint16_t>((kFirstDigit + v / 85) | (kFirstDigit + v % 85) << 8);
  }
  return T;
}();

// The digit value of every character; 0xFF for characters outside "!".."u".
constexpr std::array<uint8_t, 256> kDigitValue = [] {
  std::array<uint8_t, 256> T{};
  for (unsigned c = 0; c < 256; ++c) {
    T[c] = c >= kFirstDigit && c <= kLastDigit ? static_cast<uint8_t>(c - kFirstDigit) : 0xFF;
  }
  return T;
}();

// Writes the group of the 4 bytes at p: "z" or five digits. Stores 8 bytes at Out, of which
// the first 1 or 5 count, so Out needs 3 bytes of slack behind the text.
uint8_t* EncodeGroup(const uint8_t* p, uint8_t* Out) noexcept {
  const uint32_t v = LoadBE32(p);
  if (v == 0) {
    *Out = 'z';
    return Out + 1;
  }
  const uint32_t High = v / 7225;  // the top three digits
  const uint64_t Text = (kFirstDigit + High / 7225) | uint64_t{kDigitPairs[High % 7225]} << 8 |
                        uint64_t{kDigitPairs[v % 7225]} << 24;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(Out, &Text, 8);
  } else {
    const uint64_t Swapped = __builtin_bswap64(Text);
    std::memcpy(Out, &Swapped, 8);
  }
  return Out + 5;
}

// Decodes five digit characters at p into Out when all are digits; false otherwise. Sets
// Overflow when their value is above 2^32 - 1.
bool DecodeFullGroup(const uint8_t* p, uint8_t* Out, bool& Overflow) noexcept {
  const unsigned d0 = kDigitValue[p[0]], d1 = kDigitValue[p[1]], d2 = kDigitValue[p[2]],
                 d3 = kDigitValue[p[3]], d4 = kDigitValue[p[4]];
  if (((d0 | d1 | d2 | d3 | d4) & 0x80) != 0) return false;
  // Two independent halves; the bytes are the value modulo 2^32 like the digit-by-digit rule.
  const uint64_t Full = uint64_t{d0 * 85u + d1} * 614125u + (d2 * 7225u + d3 * 85u + d4);
  const auto v = static_cast<uint32_t>(Full);
  Overflow |= (Full >> 32) != 0;
  Out[0] = static_cast<uint8_t>(v >> 24);
  Out[1] = static_cast<uint8_t>(v >> 16);
  Out[2] = static_cast<uint8_t>(v >> 8);
  Out[3] = static_cast<uint8_t>(v);
  return true;
}

}  // namespace

namespace detail {

std::size_t TA85Encoder::Feed(const uint8_t* p, std::size_t n, uint8_t* Out) noexcept {
  uint8_t* o = Out;
  if (FPendingCount > 0) {
    while (FPendingCount < 4 && n > 0) {
      FPending[FPendingCount++] = *p++;
      --n;
    }
    if (FPendingCount < 4) return 0;
    o = EncodeGroup(FPending, o);
    FPendingCount = 0;
  }
  for (; n >= 4; n -= 4, p += 4) o = EncodeGroup(p, o);
  std::memcpy(FPending, p, n);
  FPendingCount = n;
  return static_cast<std::size_t>(o - Out);
}

std::size_t TA85Encoder::Finish(uint8_t* Out) noexcept {
  uint8_t* o = Out;
  if (FPendingCount > 0) {
    // The n bytes of a partial group become the n + 1 digits of their big-endian value, with
    // no zero padding; this form is what the decoder expects.
    uint32_t v = 0;
    for (std::size_t i = 0; i < FPendingCount; ++i) v = (v << 8) | FPending[i];
    o = WriteDigits(v, static_cast<int>(FPendingCount) + 1, o);
    FPendingCount = 0;
  }
  *o++ = '~';
  *o++ = '>';
  return static_cast<std::size_t>(o - Out);
}

std::size_t TA85Decoder::DecodeGroup(std::size_t m, uint8_t* Out) noexcept {
  uint32_t v = 0;
  bool Digits = true;
  for (std::size_t i = 0; i < m; ++i) {
    const uint8_t c = FGroup[i];
    const uint32_t Before = v;
    v = v * 85 + static_cast<uint32_t>(c - kFirstDigit);  // modulo 2^32, also for bad ones
    if (!IsDigit85(c)) {
      FResult = c == 'z' ? -2 : -1;
      Digits = false;
    } else if (Digits && uint64_t{Before} * 85 + (c - kFirstDigit) > 0xFFFFFFFFu) {
      FOverflow = true;
    }
  }
  if (m < 2) return 0;
  for (std::size_t i = 0; i + 1 < m; ++i) Out[i] = static_cast<uint8_t>(v >> (8 * (m - 2 - i)));
  return m - 1;
}

std::size_t TA85Decoder::EndAtTilde(uint8_t* Out) noexcept {
  std::size_t Tilde = FCollected;
  while (FGroup[--Tilde] != '~') {
  }
  const std::size_t Written = DecodeGroup(Tilde, Out);
  // The text ends after the "~" and a ">" right behind it; characters collected beyond that are
  // given back, so a caller can read on after the terminator.
  FEnd = FGroupPos[Tilde] + 1;
  FState = kDone;
  if (Tilde + 1 < FCollected) {
    if (FGroup[Tilde + 1] == '>' && FGroupPos[Tilde + 1] == FEnd) ++FEnd;
  } else {
    FState = kCheckGt;
  }
  FCollected = 0;
  return Written;
}

std::size_t TA85Decoder::Feed(const uint8_t* p, std::size_t n, uint8_t* Out) noexcept {
  const int64_t Start = FPos;
  FPos += static_cast<int64_t>(n);
  if (FState == kCheckGt && n > 0) {
    if (FEnd == Start && p[0] == '>') ++FEnd;
    FState = kDone;
  }
  if (FState != kRunning) return 0;

  uint8_t* o = Out;
  for (std::size_t i = 0; i < n;) {
    if (FCollected == 0) {
      if (n - i >= 5 && DecodeFullGroup(p + i, o, FOverflow)) {
        o += 4;
        i += 5;
        continue;
      }
      if (p[i] == 'z') {
        std::memset(o, 0, 4);
        o += 4;
        ++i;
        continue;
      }
    }
    const uint8_t c = p[i++];
    if (IsLineBreak(c)) continue;
    FGroup[FCollected] = c;
    FGroupPos[FCollected] = Start + static_cast<int64_t>(i) - 1;
    if (++FCollected < 5) continue;
    if (std::memchr(FGroup, '~', 5) != nullptr) {
      o += EndAtTilde(o);
      if (FState == kCheckGt && i < n) {
        if (p[i] == '>') ++FEnd;
        FState = kDone;
      }
      break;
    }
    o += DecodeGroup(5, o);
    FCollected = 0;
  }
  return static_cast<std::size_t>(o - Out);
}

std::size_t TA85Decoder::Finish(uint8_t* Out) noexcept {
  if (FState != kRunning) {
    FState = kDone;
    return 0;
  }
  std::size_t Written = 0;
  if (FCollected > 0 && std::memchr(FGroup, '~', FCollected) != nullptr) {
    Written = EndAtTilde(Out);
  } else {
    Written = DecodeGroup(FCollected, Out);
    FCollected = 0;
    FEnd = FPos;
  }
  FState = kDone;
  return Written;
}

}  // namespace detail

void EncodeASCII85(TStream& InStream, TStream& OutStream) {
  const auto In = std::make_unique_for_overwrite<uint8_t[]>(kBlock);
  const auto Out = std::make_unique_for_overwrite<uint8_t[]>(
      detail::TA85Encoder::MaxFeedOutput(kBlock) + detail::TA85Encoder::kMaxFinishOutput);
  detail::TA85Encoder Encoder;
  while (const int64_t n = InStream.Read(In.get(), static_cast<int64_t>(kBlock))) {
    const std::size_t w = Encoder.Feed(In.get(), static_cast<std::size_t>(n), Out.get());
    OutStream.WriteBuffer(Out.get(), static_cast<int64_t>(w));
  }
  OutStream.WriteBuffer(Out.get(), static_cast<int64_t>(Encoder.Finish(Out.get())));
}

int32_t DecodeASCII85(TStream& InStream, TStream& OutStream) {
  bool Overflow = false;
  return DecodeASCII85(InStream, OutStream, Overflow);
}

int32_t DecodeASCII85(TStream& InStream, TStream& OutStream, bool& Overflow) {
  // Blocks are read ahead; on a stream that can seek, what lies behind the text is given back.
  const bool CanSeek = InStream.CanSeek();
  const auto In = std::make_unique_for_overwrite<uint8_t[]>(kBlock);
  const auto Out =
      std::make_unique_for_overwrite<uint8_t[]>(detail::TA85Decoder::MaxFeedOutput(kBlock));
  detail::TA85Decoder Decoder;
  int64_t Total = 0;
  while (!Decoder.Done()) {
    const int64_t n = InStream.Read(In.get(), static_cast<int64_t>(kBlock));
    const std::size_t w = n > 0 ? Decoder.Feed(In.get(), static_cast<std::size_t>(n), Out.get())
                                : Decoder.Finish(Out.get());
    Total += n;
    OutStream.WriteBuffer(Out.get(), static_cast<int64_t>(w));
  }
  if (CanSeek && Total > Decoder.EndOffset()) InStream.Seek(Decoder.EndOffset() - Total, soCurrent);
  Overflow = Decoder.Overflow();
  return Decoder.Result();
}

}  // namespace qbl
