// SPDX-License-Identifier: MIT
// TStringAccu: counts distinct strings in one block of entries with an open-addressing index.
#include <algorithm>
#include <cstring>

#include "qbl/dstruct/containers.h"
#include "qbl/dstruct/dstruct_internal.h"
#include "qbl/rtl/wideint_internal.h"

namespace qbl {
namespace {

constexpr std::size_t kInitialIndexSlots = 16;

// An entry is counted in 64-bit words of four code units: the length word, the count word,
// then the code units.
constexpr std::size_t kUnitsPerWord = sizeof(uint64_t) / sizeof(Char);
constexpr std::size_t kCountAt = kUnitsPerWord;
constexpr std::size_t kTextAt = 2 * kUnitsPerWord;

// An index slot holds the entry's word + 1 below kTagShift and the hash's top bits above.
constexpr int kTagShift = 40;
constexpr uint64_t kWordMask = (uint64_t{1} << kTagShift) - 1;

uint64_t Load64(const void* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

void Store64(void* p, uint64_t v) {
  std::memcpy(p, &v, 8);
}

// The high and low halves of the 128-bit product, folded together.
uint64_t Mix(uint64_t a, uint64_t b) {
  const detail::TProduct128 r = detail::Multiply64(a, b);
  return r.Hi ^ r.Lo;
}

// A fast 64-bit hash of the code units: multiply and fold over 16 bytes at a time.
uint64_t HashOf(const Char* Units, std::size_t Length) {
  constexpr uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull,
                     k2 = 0x8ebc6af09c88c6e3ull;
  const auto* p = reinterpret_cast<const unsigned char*>(Units);
  std::size_t n = Length * sizeof(Char);
  uint64_t h = k0 ^ n;
  for (; n > 16; n -= 16, p += 16) h = Mix(Load64(p) ^ k1, Load64(p + 8) ^ h);
  // The last 1..16 bytes: two words that may overlap, or the bytes in one word.
  uint64_t a = 0, b = 0;
  if (n >= 8) {
    a = Load64(p);
    b = Load64(p + n - 8);
  } else if (n > 0) {
    std::memcpy(&a, p, n);
  }
  return Mix(Mix(a ^ k1, b ^ h) ^ k2, n ^ k1);
}

// The entry of the ix-th string (1-based, in range).
const Char* EntryOf(const std::vector<Char>& Entries, const std::vector<uint64_t>& Order,
                    int32_t ix) {
  return Entries.data() + Order[static_cast<std::size_t>(ix - 1)] * kUnitsPerWord;
}

}  // namespace

TStringAccu::TStringAccu(TComponent* AOwner) : TComponent(AOwner) {}

void TStringAccu::Rehash(std::size_t Capacity) {
  std::vector<uint64_t> NewIndex(Capacity, 0);
  const std::size_t Mask = Capacity - 1;
  for (const uint64_t Word : FOrder) {
    const Char* E = FEntries.data() + Word * kUnitsPerWord;
    const uint64_t Hash = HashOf(E + kTextAt, Load64(E));
    std::size_t Slot = Hash & Mask;
    while (NewIndex[Slot] != 0) Slot = (Slot + 1) & Mask;
    NewIndex[Slot] = (Hash & ~kWordMask) | (Word + 1);
  }
  FIndex.swap(NewIndex);
}

void TStringAccu::Add(const String& AString) {
  // Keep the index at most half full, so probe runs stay short. Everything that can fail is
  // done before the first change, so a failed Add leaves the accumulator as it was.
  const std::size_t NewSize = FOrder.size() + 1;
  if (NewSize * 2 > FIndex.size()) Rehash(std::max(kInitialIndexSlots, FIndex.size() * 2));
  const std::size_t Length = AString.size();
  const uint64_t Hash = HashOf(AString.data(), Length);
  const uint64_t Tag = Hash & ~kWordMask;
  const std::size_t Mask = FIndex.size() - 1;
  std::size_t Slot = Hash & Mask;
  for (; FIndex[Slot] != 0; Slot = (Slot + 1) & Mask) {
    if ((FIndex[Slot] & ~kWordMask) != Tag) continue;
    Char* E = FEntries.data() + ((FIndex[Slot] & kWordMask) - 1) * kUnitsPerWord;
    if (Load64(E) == Length &&
        std::memcmp(E + kTextAt, AString.data(), Length * sizeof(Char)) == 0) {
      Store64(E + kCountAt, Load64(E + kCountAt) + 1);
      return;
    }
  }
  const std::size_t Word = FEntries.size() / kUnitsPerWord;
  const std::size_t Units = kTextAt + (Length + kUnitsPerWord - 1) / kUnitsPerWord * kUnitsPerWord;
  detail::GrowFor(FEntries, FEntries.size() + Units);
  detail::GrowFor(FOrder, NewSize);
  FEntries.resize(FEntries.size() + Units, 0);
  Char* E = FEntries.data() + Word * kUnitsPerWord;
  Store64(E, Length);
  Store64(E + kCountAt, 1);
  std::copy(AString.begin(), AString.end(), E + kTextAt);
  FOrder.push_back(Word);
  FIndex[Slot] = Tag | (Word + 1);
}

void TStringAccu::Clear() noexcept {
  FEntries.clear();
  FOrder.clear();
  FIndex.clear();
}

String TStringAccu::GetString(int32_t ix) const {
  if (ix < 1 || ix > Size()) return String();
  const Char* E = EntryOf(FEntries, FOrder, ix);
  return String(E + kTextAt, Load64(E));
}

int32_t TStringAccu::GetCount(int32_t ix) const noexcept {
  if (ix < 1 || ix > Size()) return 0;
  return static_cast<int32_t>(Load64(EntryOf(FEntries, FOrder, ix) + kCountAt));
}

}  // namespace qbl
