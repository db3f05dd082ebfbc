// SPDX-License-Identifier: MIT
// TRLEncoder: incremental run-length encoding and decoding with block-wise output.
#include <algorithm>
#include <bit>
#include <cstring>

#include "qbl/dstruct/dstruct_internal.h"
#include "qbl/dstruct/errors.h"
#include "qbl/dstruct/rle.h"

namespace qbl {
namespace {

constexpr uint8_t kMaxRun = 255;

std::size_t ClampCount(int32_t NumBytes, std::size_t Length) {
  return NumBytes <= 0 ? 0 : std::min(static_cast<std::size_t>(NumBytes), Length);
}

// The number of bytes from p on (before End) that equal Value.
const uint8_t* SkipRun(const uint8_t* p, const uint8_t* End, uint8_t Value) {
  // Pattern repeats Value in every byte, so a byte of Diff is zero exactly where the input equals
  // Value; the first nonzero byte in memory order is the lowest one on little-endian. Example:
  // Value 7 and bytes 7, 7, 9 give countr_zero between 16 and 23, and 16 / 8 = 2.
  const uint64_t Pattern = 0x0101010101010101ull * Value;
  while (End - p >= 8) {
    uint64_t Word;
    std::memcpy(&Word, p, 8);
    const uint64_t Diff = Word ^ Pattern;
    if (Diff != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        return p + std::countr_zero(Diff) / 8;
      } else {
        return p + std::countl_zero(Diff) / 8;
      }
    }
    p += 8;
  }
  while (p < End && *p == Value) ++p;
  return p;
}

// Appends the closing form of a run of Count (1..254) bytes Value.
uint8_t* CloseRun(uint8_t* Out, unsigned Count, uint8_t Value, uint8_t LeadIn) {
  // A run of one or two bytes is shorter as literals than as a 3-byte item; a lead-in byte cannot
  // be a literal, because the decoder would read it as the start of an item.
  if (Value != LeadIn && Count <= 2) {
    *Out++ = Value;
    if (Count == 2) *Out++ = Value;
  } else {
    *Out++ = LeadIn;
    *Out++ = static_cast<uint8_t>(Count);
    *Out++ = Value;
  }
  return Out;
}

}  // namespace

TRLEncoder::TRLEncoder(TComponent* AOwner) : TComponent(AOwner) {
  detail::AllocateOrRaise<EQBLDStructError>(*this, detail::kNoMemoryText, [this] {
    // The buffer is four blocks of FBufLeng bytes, 1024 for the default of 256.
    FBuffer.assign(4 * static_cast<std::size_t>(FBufLeng), 0);
  });
}

void TRLEncoder::SetBufLeng(int32_t Value) {
  if (Value < 1 || Value == FBufLeng) return;
  // Waiting output is kept: it moves to the front of the new buffer.
  std::vector<uint8_t> NewBuffer;
  detail::AllocateOrRaise<EQBLDStructError>(*this, detail::kNoMemoryText, [&] {
    // The new buffer is at least FBufPoi long, so waiting bytes fit even when the block size
    // shrinks; it is allocated before any state changes.
    NewBuffer.assign(std::max(4 * static_cast<std::size_t>(Value), FBufPoi), 0);
  });
  const auto Waiting = FBuffer.begin() + static_cast<std::ptrdiff_t>(FBufStart);
  std::copy(Waiting, Waiting + static_cast<std::ptrdiff_t>(FBufPoi), NewBuffer.begin());
  FBuffer.swap(NewBuffer);
  FBufStart = 0;
  FBufLeng = Value;
}

void TRLEncoder::Reset() noexcept {
  FBufPoi = 0;
  FBufStart = 0;
  FCount = 0;
  FLastB = 0;
  FDecodeSt = rlData;
}

uint8_t* TRLEncoder::Reserve(std::size_t Count) {
  // Compacts the waiting bytes to the front first, with memmove because the ranges may overlap,
  // and grows only if that is still not enough. The returned pointer holds only until the next
  // Reserve, and the caller adds what it wrote to FBufPoi.
  if (FBufStart + FBufPoi + Count > FBuffer.size()) {
    std::memmove(FBuffer.data(), FBuffer.data() + FBufStart, FBufPoi);
    FBufStart = 0;
    if (FBufPoi + Count > FBuffer.size()) {
      FBuffer.resize(std::max(FBufPoi + Count, 2 * FBuffer.size()));
    }
  }
  return FBuffer.data() + FBufStart + FBufPoi;
}

void TRLEncoder::Deliver(std::span<uint8_t> OutBuf, std::size_t Count) {
  std::memcpy(OutBuf.data(), FBuffer.data() + FBufStart, Count);
  FBufPoi -= Count;
  // Restarting at 0 when nothing waits lets the next Reserve skip the memmove.
  FBufStart = FBufPoi == 0 ? 0 : FBufStart + Count;
}

int32_t TRLEncoder::DeliverTail(std::span<uint8_t> OutBuf) {
  // Example: 600 bytes waiting, BufLeng 256 and a 1000-byte OutBuf deliver 256.
  const std::size_t Count = std::min({FBufPoi, static_cast<std::size_t>(FBufLeng), OutBuf.size()});
  Deliver(OutBuf, Count);
  return static_cast<int32_t>(Count);
}

bool TRLEncoder::Encode(std::span<const uint8_t> InBuf, int32_t NumBytes) {
  const std::size_t n = ClampCount(NumBytes, InBuf.size());
  if (n == 0) return BlockReady();
  // An input byte appends at most 3 output bytes.
  uint8_t* const Begin = Reserve(3 * n);
  uint8_t* Out = Begin;
  const uint8_t* p = InBuf.data();
  const uint8_t* const End = p + n;
  unsigned Count = FCount;
  uint8_t Last = FLastB;
  while (p < End) {
    // Count is 0 at the start of a pass, or when the open run was an exact multiple of 255 bytes.
    if (Count == 0) {
      Last = *p++;
      Count = 1;
      continue;
    }
    // The common case in data without runs: a single byte followed by a different one.
    while (Count == 1 && Last != kLeadIn && p < End && *p != Last) {
      *Out++ = Last;
      Last = *p++;
    }
    const uint8_t* q = SkipRun(p, End, Last);
    std::size_t Total = Count + static_cast<std::size_t>(q - p);
    // Full 255-byte items go out at once. Example: Count 1 followed by 600 equal bytes gives Total
    // 601, two items of 255, and Count 91.
    for (; Total >= kMaxRun; Total -= kMaxRun) {
      *Out++ = kLeadIn;
      *Out++ = kMaxRun;
      *Out++ = Last;
    }
    Count = static_cast<unsigned>(Total);
    p = q;
    // A run that reaches the end of the input stays open, so it can continue into the next call.
    if (p == End) break;
    // Count is 0 here when Total was a multiple of 255, and then there is nothing to close.
    if (Count > 0) Out = CloseRun(Out, Count, Last, kLeadIn);
    Last = *p++;
    Count = 1;
  }
  FCount = static_cast<uint8_t>(Count);
  FLastB = Last;
  FBufPoi += static_cast<std::size_t>(Out - Begin);
  return BlockReady();
}

bool TRLEncoder::Decode(uint8_t InByte) {
  switch (FDecodeSt) {
    case rlData:
      if (InByte == kLeadIn) {
        FDecodeSt = rlLeadin;
      } else {
        *Reserve(1) = InByte;
        ++FBufPoi;
      }
      break;
    case rlLeadin:
      // FCount is the field the encoder uses for its open run, so mixing encoding and decoding in
      // one pass without Reset corrupts both.
      FCount = InByte;
      FDecodeSt = rlCnt;
      break;
    case rlCnt:
      // A count of 0 writes nothing.
      std::memset(Reserve(FCount), InByte, FCount);
      FBufPoi += FCount;
      FCount = 0;
      FDecodeSt = rlData;
      break;
  }
  return BlockReady();
}

bool TRLEncoder::Decode(std::span<const uint8_t> InBuf, int32_t NumBytes) {
  const std::size_t n = ClampCount(NumBytes, InBuf.size());
  const uint8_t* p = InBuf.data();
  const uint8_t* const End = p + n;
  while (p < End) {
    if (FDecodeSt != rlData) {
      Decode(*p++);
      continue;
    }
    // All bytes before the next lead-in are literals and are copied in one step.
    const auto* Lead = static_cast<const uint8_t*>(std::memchr(p, kLeadIn, End - p));
    const uint8_t* LiteralEnd = Lead != nullptr ? Lead : End;
    const auto Literals = static_cast<std::size_t>(LiteralEnd - p);
    std::memcpy(Reserve(Literals), p, Literals);
    FBufPoi += Literals;
    p = LiteralEnd;
    // Consumes the lead-in; the next iteration hands the count and value to the single-byte
    // Decode.
    if (p < End) {
      FDecodeSt = rlLeadin;
      ++p;
    }
  }
  return BlockReady();
}

void TRLEncoder::GetResult(std::span<uint8_t> OutBuf) {
  if (!BlockReady() || OutBuf.size() < static_cast<std::size_t>(FBufLeng)) return;
  Deliver(OutBuf, static_cast<std::size_t>(FBufLeng));
}

int32_t TRLEncoder::Finish(std::span<uint8_t> OutBuf) {
  // Always writes the 3-byte form, even for one or two bytes, which CloseRun would write as
  // literals. FCount is below 255 here, so the item never needs splitting.
  uint8_t* Out = Reserve(3);
  Out[0] = kLeadIn;
  Out[1] = FCount;
  Out[2] = FLastB;
  FBufPoi += 3;
  FCount = 0;
  return DeliverTail(OutBuf);
}

int32_t TRLEncoder::FlushDecoded(std::span<uint8_t> OutBuf) {
  return DeliverTail(OutBuf);
}

}  // namespace qbl
