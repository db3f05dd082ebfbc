// SPDX-License-Identifier: MIT
// TFifo: a byte queue on a fixed ring buffer.
#include <algorithm>

#include "qbl/dstruct/containers.h"
#include "qbl/dstruct/dstruct_internal.h"
#include "qbl/dstruct/errors.h"

namespace qbl {
namespace {

constexpr int32_t kDefaultFifoSize = 256;

}  // namespace

TFifo::TFifo(TComponent* AOwner) : TComponent(AOwner), FLength(kDefaultFifoSize) {
  detail::AllocateOrRaise<EQBLDStructError>(*this, u"FIFO structure too large", [this] {
    FData.assign(static_cast<std::size_t>(FLength), 0);
  });
}

// Keeps the held bytes only when there are fewer than Value, which fits the new capacity of Value
// - 1; otherwise the queue ends up empty. SenseByte copies them out before the resize, while the
// old ring layout still holds.
void TFifo::SetSize(int32_t Value) {
  if (Value <= 0 || Value == FLength) return;
  const int32_t Held = CountBytes();
  std::vector<uint8_t> Kept(static_cast<std::size_t>(Held < Value ? Held : 0));
  for (std::size_t i = 0; i < Kept.size(); ++i) SenseByte(static_cast<int32_t>(i), Kept[i]);
  FData.resize(static_cast<std::size_t>(Value), 0);
  FLength = Value;
  // The held bytes move to the front, so both positions lie inside the new ring.
  std::copy(Kept.begin(), Kept.end(), FData.begin());
  FOutPoi = 0;
  FInPoi = static_cast<int32_t>(Kept.size());
}

// One slot always stays free, so the ring holds at most FLength - 1 bytes: with FLength 256,
// FOutPoi 0 and FInPoi 255, d = -255 + 256 = 1 and the queue is full.
bool TFifo::IsFull() const noexcept {
  int32_t d = FOutPoi - FInPoi;
  if (d <= 0) d += FLength;
  return d == 1;
}

bool TFifo::PutByte(uint8_t InByte) noexcept {
  if (IsFull()) return false;
  FData[static_cast<std::size_t>(FInPoi)] = InByte;
  if (++FInPoi == FLength) FInPoi = 0;
  return true;
}

bool TFifo::ForceByte(uint8_t InByte) noexcept {
  const bool Dropped = IsFull();
  // On a full ring, advancing the read position drops the oldest byte and frees the slot the new
  // byte takes.
  if (Dropped && ++FOutPoi == FLength) FOutPoi = 0;
  FData[static_cast<std::size_t>(FInPoi)] = InByte;
  if (++FInPoi == FLength) FInPoi = 0;
  return Dropped;
}

bool TFifo::LoadBack(uint8_t InByte) noexcept {
  if (IsFull()) return false;
  // Steps the read position back, wrapping 0 to FLength - 1, so InByte is what GetByte returns
  // next.
  FOutPoi = (FOutPoi == 0 ? FLength : FOutPoi) - 1;
  FData[static_cast<std::size_t>(FOutPoi)] = InByte;
  return true;
}

bool TFifo::GetByte(uint8_t& OutByte) noexcept {
  if (FInPoi == FOutPoi) return false;
  OutByte = FData[static_cast<std::size_t>(FOutPoi)];
  if (++FOutPoi == FLength) FOutPoi = 0;
  return true;
}

bool TFifo::SenseByte(int32_t ix, uint8_t& OutByte) const noexcept {
  if (ix < 0 || ix >= CountBytes()) return false;
  // Both FOutPoi and ix are below FLength, so one subtraction wraps the slot.
  int64_t Slot = int64_t{FOutPoi} + ix;
  if (Slot >= FLength) Slot -= FLength;
  OutByte = FData[static_cast<std::size_t>(Slot)];
  return true;
}

int32_t TFifo::CountBytes() const noexcept {
  // Example: FLength 256, FInPoi 3 and FOutPoi 250 give -247 + 256 = 9 bytes.
  const int32_t d = FInPoi - FOutPoi;
  return d < 0 ? d + FLength : d;
}

void TFifo::Clear() noexcept {
  FInPoi = 0;
  FOutPoi = 0;
}

}  // namespace qbl
