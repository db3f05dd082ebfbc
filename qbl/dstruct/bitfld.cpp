// SPDX-License-Identifier: MIT
// TBitFld: a packed field of bits with counting, search, listing and random fills.
#include <algorithm>
#include <bit>
#include <cmath>

#include "qbl/dstruct/containers.h"
#include "qbl/dstruct/dstruct_internal.h"
#include "qbl/dstruct/errors.h"
#include "qbl/rtl/random.h"

namespace qbl {
namespace {

// Holds bits numbered 0 to Size inclusive, packed eight to a byte, with bit ix at bit ix mod 8 of
// byte ix div 8. The bytes sit in a vector of Size div 8 + 2 bytes. Single-bit accessors ignore,
// or return false for, indexes outside 0..Size. Counting and search mask the last used byte down
// to bit Size mod 8, so bits above Size never count. Random fills start from an all-zero or
// all-one field and flip randomly drawn bits until the wanted number is reached.
constexpr int32_t kDefaultBitFldSize = 1000;

// Bit Size lives in byte Size div 8; for the default of 1000 this gives 127 bytes, with bit 1000
// in byte 125.
std::size_t StorageBytes(int32_t Size) {
  return static_cast<std::size_t>(Size / 8 + 2);
}

}  // namespace

TBitFld::TBitFld(TComponent* AOwner) : TComponent(AOwner), FSize(kDefaultBitFldSize) {
  detail::AllocateOrRaise<EQBLDStructError>(*this, detail::kNoMemoryText,
                                            [this] { FBitArray.assign(StorageBytes(FSize), 0); });
}

void TBitFld::SetSize(int32_t Value) {
  // Non-positive sizes and the current size are ignored. The resize keeps the existing bytes and
  // zeroes any new ones, so bits below the new size keep their values.
  if (Value <= 0 || Value == FSize) return;
  FBitArray.resize(StorageBytes(Value), 0);
  FSize = Value;
}

bool TBitFld::GetBit(int32_t ix) const noexcept {
  // Index Size itself is accepted, so the field has Size + 1 bits.
  if (ix < 0 || ix > FSize) return false;
  return (FBitArray[static_cast<std::size_t>(ix / 8)] >> (ix % 8)) & 1u;
}

void TBitFld::SetBit(int32_t ix, bool Value) noexcept {
  if (ix < 0 || ix > FSize) return;
  uint8_t& B = FBitArray[static_cast<std::size_t>(ix / 8)];
  const auto Mask = static_cast<uint8_t>(1u << (ix % 8));
  B = Value ? (B | Mask) : (B & static_cast<uint8_t>(~Mask));
}

void TBitFld::ToggleBit(int32_t ix) noexcept {
  if (ix < 0 || ix > FSize) return;
  FBitArray[static_cast<std::size_t>(ix / 8)] ^= static_cast<uint8_t>(1u << (ix % 8));
}

void TBitFld::Clear() noexcept {
  std::fill(FBitArray.begin(), FBitArray.end(), 0);
}

void TBitFld::Invert() noexcept {
  // Inverts every byte up to the one holding bit Size, including its bits above Size; the counting
  // and search methods mask those out.
  const std::size_t Used = static_cast<std::size_t>(FSize / 8) + 1;
  for (std::size_t i = 0; i < Used; ++i) FBitArray[i] = static_cast<uint8_t>(~FBitArray[i]);
}

int32_t TBitFld::CountTrueBits() const noexcept {
  const std::size_t Full = static_cast<std::size_t>(FSize / 8);
  int32_t Count = 0;
  for (std::size_t i = 0; i < Full; ++i) Count += std::popcount(FBitArray[i]);
  // For Size 10, Full is 1 and the mask is (2 shl 2) - 1 = 7, so bits 8, 9 and 10 in byte 1 are
  // counted.
  const unsigned LastMask = (2u << (FSize % 8)) - 1;  // bits 0..Size mod 8
  return Count + std::popcount(static_cast<unsigned>(FBitArray[Full] & LastMask));
}

int32_t TBitFld::FirstTrueBit() const noexcept {
  const std::size_t Full = static_cast<std::size_t>(FSize / 8);
  for (std::size_t i = 0; i < Full; ++i) {
    if (FBitArray[i] != 0) return static_cast<int32_t>(8 * i) + std::countr_zero(FBitArray[i]);
  }
  // Uses the same mask as CountTrueBits; the result is -1 when no bit in 0..Size is set.
  const unsigned Last = FBitArray[Full] & ((2u << (FSize % 8)) - 1);
  if (Last == 0) return -1;
  return static_cast<int32_t>(8 * Full) + std::countr_zero(Last);
}

void TBitFld::MakeListOfBits(TIntArray& BitList, bool State) const {
  BitList.clear();
  BitList.reserve(static_cast<std::size_t>(FSize) + 1);
  for (int32_t i = 0; i <= FSize; ++i) {
    if (GetBit(i) == State) BitList.push_back(i);
  }
}

void TBitFld::CombineWith(const TBitFld& SecondBArray, TLogicOp Operation) noexcept {
  // Fields of a different size are left unchanged; otherwise bytes 0..Size div 8 are combined in
  // place.
  if (SecondBArray.FSize != FSize) return;
  detail::CombineBytes(FBitArray.data(), SecondBArray.FBitArray.data(),
                       static_cast<std::size_t>(FSize / 8) + 1, Operation);
}

int32_t TBitFld::DrawIndex() const {
  // The product needs up to 63 significant bits, which the extended format holds exactly;
  // nearbyint rounds halves to even.
  const Extended Product = static_cast<Extended>(Random()) * FSize;
  return static_cast<int32_t>(std::nearbyintl(Product));
}

void TBitFld::SetRandBitsIntern(int32_t n) {
  // Dense when more than half the bits go on, which keeps the number of bits to change at about
  // half the field or less. For Size 10 and n 8, the field is filled with ones and 3 of its 11
  // bits are cleared.
  const bool Dense = n > FSize / 2;
  std::fill(FBitArray.begin(), FBitArray.end(), Dense ? 0xFF : 0x00);
  // Dense fills clear the bits that stay off; sparse fills set the bits that go on.
  int32_t ToChange = Dense ? FSize + 1 - n : n;
  while (ToChange > 0) {
    const int32_t ix = DrawIndex();
    // Only a bit still in its fill state counts, so drawing an index already changed does not
    // lower ToChange.
    if (GetBit(ix) == Dense) {
      SetBit(ix, !Dense);
      --ToChange;
    }
  }
}

void TBitFld::RandomFill(double Percent) {
  if (!(Percent >= 0)) Percent = 0;  // also NaN
  if (Percent > 100) Percent = 100;
  // For example, 25 percent of Size 1000 gives 250 bits set.
  const Extended n = std::nearbyintl(0.01L * Percent * FSize);
  SetRandBitsIntern(static_cast<int32_t>(n));
}

void TBitFld::RandomFill(int32_t NBits) {
  SetRandBitsIntern(std::clamp(NBits, 0, FSize));
}

void TBitFld::Clone(const TBitFld* Source) {
  // A null source is ignored; SetSize brings the storage to the source's length before the bytes
  // are copied.
  if (Source == nullptr) return;
  SetSize(Source->FSize);
  std::copy(Source->FBitArray.begin(), Source->FBitArray.end(), FBitArray.begin());
}

void TBitFld::Assign(const TPersistent& Source) {
  // Copies the size and storage wholesale, without the checks SetSize makes.
  AssignFrom<TBitFld>(*this, Source, [this](const TBitFld& From) {
    FSize = From.FSize;
    FBitArray = From.FBitArray;
  });
}

void TBitFld::AssignTo(TPersistent& Dest) const {
  AssignInto<TBitFld>(*this, Dest);
}

}  // namespace qbl
