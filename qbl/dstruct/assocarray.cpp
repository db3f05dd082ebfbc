// SPDX-License-Identifier: MIT
// TAssocArray: the key and value arrays with their hash index, lookups and typed resolution.
#include <algorithm>
#include <bit>

#include "qbl/dstruct/assocarray.h"
#include "qbl/dstruct/dstruct_internal.h"
#include "qbl/qblbase/scan_internal.h"

namespace qbl {
namespace {

// The key and value arrays start with this many empty elements. FNEntries counts the ones in use.
constexpr int32_t kDefaultGranularity = 1024;
// Slot counts are powers of two, so Hash & (size - 1) picks the home slot.
constexpr std::size_t kMinSlots = 16;

// AsciiLowCase, inline for the loops of hashing and comparing keys.
constexpr Char LowerAscii(Char C) {
  // Only ASCII A..Z are folded. Every other character must match exactly, both in KeyHash and in
  // KeysEqual.
  return C >= u'A' && C <= u'Z' ? static_cast<Char>(C + 32) : C;
}

}  // namespace

TAssocArray::TAssocArray(TComponent* AOwner) : TComponent(AOwner) {
  SetArrayLength(kDefaultGranularity);
}

// ----------------------------------------------------------------------------------------------
// The index
// ----------------------------------------------------------------------------------------------

uint32_t TAssocArray::KeyHash(StringView Key) const noexcept {
  // The seed is mixed with the length, then each character is multiplied in. With FIgnoreCase the
  // folded character is hashed, so keys equal under KeysEqual get equal hashes.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ Key.size();
  if (FIgnoreCase) {
    for (const Char C : Key) h = (h ^ LowerAscii(C)) * 0x100000001B3ull;
  } else {
    for (const Char C : Key) h = (h ^ C) * 0x100000001B3ull;
  }
  // The slot is taken from the low bits, so every bit of the sum is mixed into them.
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<uint32_t>(h);
}

bool TAssocArray::KeysEqual(StringView A, StringView B) const noexcept {
  if (!FIgnoreCase) return A == B;
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](Char x, Char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// At least twice the count, rounded up to a power of two. For example, Count 9 gives 18, then 32.
// Count 3 gives 8, raised to the minimum of 16.
std::size_t TAssocArray::SlotsFor(std::size_t Count) noexcept {
  return std::max(kMinSlots, std::bit_ceil(2 * Count));
}

// Entry holds the entry index plus 1, so 0 marks a free slot. Probing stops at the first free one,
// which exists because Add keeps the index at most half full. Without duplicates the first match
// is returned; with them, the lowest matching index.
int32_t TAssocArray::Find(const String& Key, uint32_t Hash) const {
  if (FNEntries == 0) return -1;
  const std::size_t Mask = FSlots.size() - 1;
  int32_t First = -1;
  for (std::size_t s = Hash & Mask; FSlots[s].Entry != 0; s = (s + 1) & Mask) {
    if (FSlots[s].Hash != Hash) continue;
    const auto e = static_cast<int32_t>(FSlots[s].Entry - 1);
    if (!KeysEqual(FKeyArray[static_cast<std::size_t>(e)], Key)) continue;
    if (!FHasDuplicates) return e;
    if (First < 0 || e < First) First = e;
  }
  return First;
}

int32_t TAssocArray::Find(const String& Key) const {
  return Find(Key, KeyHash(Key));
}

// Probes from the home slot of entry e's key until it meets the slot that points at e.
std::size_t TAssocArray::SlotOf(int32_t e) const noexcept {
  const std::size_t Mask = FSlots.size() - 1;
  std::size_t s = KeyHash(FKeyArray[static_cast<std::size_t>(e)]) & Mask;
  while (FSlots[s].Entry != static_cast<uint32_t>(e) + 1) s = (s + 1) & Mask;
  return s;
}

// Takes the first free slot of the probe run from Hash's home slot.
void TAssocArray::IndexInsert(int32_t e, uint32_t Hash) noexcept {
  const std::size_t Mask = FSlots.size() - 1;
  std::size_t s = Hash & Mask;
  while (FSlots[s].Entry != 0) s = (s + 1) & Mask;
  FSlots[s] = {Hash, static_cast<uint32_t>(e) + 1};
}

void TAssocArray::IndexErase(std::size_t Slot) noexcept {
  // Backward shift: every later slot of the probe run whose home lies outside (Hole, j] moves
  // into the hole, so that every lookup still reaches it without meeting a free slot.
  const std::size_t Mask = FSlots.size() - 1;
  std::size_t Hole = Slot;
  std::size_t j = Slot;
  for (;;) {
    FSlots[Hole] = {0, 0};
    for (;;) {
      j = (j + 1) & Mask;
      if (FSlots[j].Entry == 0) return;
      const std::size_t Home = FSlots[j].Hash & Mask;
      // When the run has wrapped past the table end (Hole > j), the interval (Hole, j] wraps too.
      // Example with Mask 7: Hole 6, j 1, Home 7 stays, while Home 5 moves into the hole.
      const bool Stays = Hole <= j ? (Hole < Home && Home <= j) : (Hole < Home || Home <= j);
      if (!Stays) break;
    }
    FSlots[Hole] = FSlots[j];
    Hole = j;
  }
}

std::vector<TAssocArray::TSlot> TAssocArray::BuildIndex(const std::vector<String>& Keys,
                                                        std::size_t Count, std::size_t Capacity,
                                                        bool& HasDuplicates) const {
  // Capacity may be 0, as after Clear, or a larger power of two from SetIgnoreCase. Taking the
  // maximum keeps the size a power of two.
  std::vector<TSlot> Slots(std::max(SlotsFor(Count), Capacity), TSlot{0, 0});
  HasDuplicates = false;
  const std::size_t Mask = Slots.size() - 1;
  for (std::size_t e = 0; e < Count; ++e) {
    const uint32_t Hash = KeyHash(Keys[e]);
    std::size_t s = Hash & Mask;
    // The whole probe run is scanned, so every equal key already placed is seen and sets
    // HasDuplicates.
    for (; Slots[s].Entry != 0; s = (s + 1) & Mask) {
      if (Slots[s].Hash == Hash && KeysEqual(Keys[Slots[s].Entry - 1], Keys[e])) {
        HasDuplicates = true;
      }
    }
    Slots[s] = {Hash, static_cast<uint32_t>(e) + 1};
  }
  return Slots;
}

// The new index is built apart and then swapped in, so a failed allocation leaves the old index
// and flag untouched.
void TAssocArray::Rebuild(std::size_t Capacity) {
  bool HasDuplicates = false;
  std::vector<TSlot> Slots =
      BuildIndex(FKeyArray, static_cast<std::size_t>(FNEntries), Capacity, HasDuplicates);
  FSlots.swap(Slots);
  FHasDuplicates = HasDuplicates;
}

// Hashes depend on FIgnoreCase, so the index is rebuilt. Turning it on can make stored keys equal,
// which sets FHasDuplicates. On failure the flag goes back to its old value.
void TAssocArray::SetIgnoreCase(bool Value) {
  if (Value == FIgnoreCase) return;
  FIgnoreCase = Value;
  try {
    Rebuild(FSlots.size());
  } catch (...) {
    FIgnoreCase = !Value;
    throw;
  }
}

// ----------------------------------------------------------------------------------------------
// Entries
// ----------------------------------------------------------------------------------------------

void TAssocArray::SetArrayLength(std::size_t Length) {
  detail::GrowFor(FKeyArray, Length);
  detail::GrowFor(FDataArray, Length);
  FKeyArray.resize(Length);
  FDataArray.resize(Length);
}

// An existing key only has its value replaced. Example: with 8 entries and 16 slots, adding a
// ninth gives 18 > 16, so the index is rebuilt with 32 slots.
void TAssocArray::Add(const String& Key, const Variant& Value) {
  const uint32_t Hash = KeyHash(Key);
  const int32_t Found = Find(Key, Hash);
  if (Found >= 0) {
    FDataArray[static_cast<std::size_t>(Found)] = Value;
    return;
  }
  // Everything that can fail happens before the first change.
  String Stored = FIgnoreCase ? AsciiLowerCase(Key) : Key;
  Variant Copy = Value;
  const auto n = static_cast<std::size_t>(FNEntries) + 1;
  if (2 * n > FSlots.size()) Rebuild(SlotsFor(n));
  // The arrays grow by Step() beyond the needed length, so later Adds skip the resize.
  if (n > FKeyArray.size()) SetArrayLength(n + static_cast<std::size_t>(Step()));
  FKeyArray[n - 1] = std::move(Stored);
  FDataArray[n - 1] = std::move(Copy);
  FNEntries = static_cast<int32_t>(n);
  IndexInsert(FNEntries - 1, Hash);
}

// Swap-remove: the last entry moves into e, and its slot is renumbered, so entry order changes.
// e's slot is erased first because that erase can shift the last entry's slot. With duplicates,
// only the lowest-index one goes.
bool TAssocArray::Remove(const String& Key) {
  const int32_t e = Find(Key);
  if (e < 0) return false;
  const int32_t Last = FNEntries - 1;
  IndexErase(SlotOf(e));
  const auto ie = static_cast<std::size_t>(e);
  const auto il = static_cast<std::size_t>(Last);
  if (e != Last) {
    FSlots[SlotOf(Last)].Entry = static_cast<uint32_t>(e) + 1;
    FKeyArray[ie] = std::move(FKeyArray[il]);
    FDataArray[ie] = std::move(FDataArray[il]);
  }
  // Releases the vacated element's key and value; the array length stays.
  FKeyArray[il] = String();
  FDataArray[il] = Variant();
  --FNEntries;
  return true;
}

Variant TAssocArray::Resolve(const String& Key) const {
  const int32_t e = Find(Key);
  return e < 0 ? Variant::Null() : FDataArray[static_cast<std::size_t>(e)];
}

String TAssocArray::ResolveAsString(const String& Key) const {
  const int32_t e = Find(Key);
  return e < 0 ? String() : VarToStr(FDataArray[static_cast<std::size_t>(e)]);
}

double TAssocArray::ResolveAsNumber(const String& Key) const {
  const int32_t e = Find(Key);
  if (e < 0) return 0;
  const Variant& V = FDataArray[static_cast<std::size_t>(e)];
  switch (V.ExactKind()) {
    case vkShortInt:
    case vkSmallInt:
    case vkInteger:
    case vkInt64:
    case vkByte:
    case vkWord:
    case vkLongWord:
    case vkSingle:
    case vkDouble:
    case vkCurrency:
      return V.AsDouble();
    case vkString: {
      int32_t Pos = 1;
      return ScanFPNum(V.AsString(), true, 3, Pos);  // 3: "." or ","
    }
    default:  // empty, null, Boolean, date, unsigned 64-bit
      return 0;
  }
}

// The arrays shrink to Step() elements and the index is emptied. Find returns -1 while FNEntries
// is 0, and the next Add rebuilds because 2 > 0.
void TAssocArray::Clear() {
  std::vector<String> Keys(static_cast<std::size_t>(Step()));
  std::vector<Variant> Values(static_cast<std::size_t>(Step()));
  FKeyArray.swap(Keys);
  FDataArray.swap(Values);
  std::vector<TSlot>().swap(FSlots);
  FHasDuplicates = false;
  FNEntries = 0;
}

// Indexes are 1-based. Out of range gives an empty string.
String TAssocArray::GetKeys(int32_t ix) const {
  if (ix < 1 || ix > FNEntries) return String();
  return FKeyArray[static_cast<std::size_t>(ix - 1)];
}

// The key is stored as given, not lowercased as in Add. Its slot is erased before Find, so the
// entry cannot match itself; a match found elsewhere sets FHasDuplicates.
void TAssocArray::SetKeys(int32_t ix, const String& v) {
  if (ix < 1 || ix > FNEntries) return;
  const auto e = static_cast<std::size_t>(ix - 1);
  String Key = v;
  IndexErase(SlotOf(ix - 1));
  FKeyArray[e] = std::move(Key);
  const uint32_t Hash = KeyHash(FKeyArray[e]);
  if (Find(FKeyArray[e], Hash) >= 0) FHasDuplicates = true;
  IndexInsert(ix - 1, Hash);
}

Variant TAssocArray::GetValues(int32_t ix) const {
  // Out of range gives a Variant holding an empty string, unlike Resolve's Null.
  if (ix < 1 || ix > FNEntries) return Variant(String());
  return FDataArray[static_cast<std::size_t>(ix - 1)];
}

void TAssocArray::SetValues(int32_t ix, const Variant& v) {
  if (ix < 1 || ix > FNEntries) return;
  FDataArray[static_cast<std::size_t>(ix - 1)] = v;
}

// Everything is copied into locals first and then swapped, so a failed copy leaves this array
// unchanged. The copied slots stay valid because FIgnoreCase is copied with them.
void TAssocArray::Assign(const TPersistent& Source) {
  AssignFrom<TAssocArray>(*this, Source, [this](const TAssocArray& From) {
    std::vector<Variant> Values = From.FDataArray;
    std::vector<String> Keys = From.FKeyArray;
    std::vector<TSlot> Slots = From.FSlots;
    String Id = From.FDataID;
    FDataArray.swap(Values);
    FKeyArray.swap(Keys);
    FSlots.swap(Slots);
    FDataID.swap(Id);
    FNEntries = From.FNEntries;
    FGranularity = From.FGranularity;
    FIgnoreCase = From.FIgnoreCase;
    FHasDuplicates = From.FHasDuplicates;
  });
}

void TAssocArray::AssignTo(TPersistent& Dest) const {
  AssignInto<TAssocArray>(*this, Dest);
}

}  // namespace qbl
