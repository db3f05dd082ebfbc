// TStringAccu: counts distinct strings, with an open-addressing hash index beside the arrays.
#include <algorithm>
#include <functional>

#include "qbl/dstruct/dstruct.h"
#include "qbl/dstruct/dstruct_internal.h"

namespace qbl {
namespace {

constexpr std::size_t kInitialIndexSlots = 16;

std::size_t HashOf(const String& S) {
  return std::hash<String>{}(S);
}

}  // namespace

TStringAccu::TStringAccu(TComponent* AOwner) : TComponent(AOwner) {}

void TStringAccu::Rehash(std::size_t Capacity) {
  std::vector<uint32_t> NewIndex(Capacity, 0);
  const std::size_t Mask = Capacity - 1;
  for (std::size_t e = 0; e < FHashes.size(); ++e) {
    std::size_t Slot = FHashes[e] & Mask;
    while (NewIndex[Slot] != 0) Slot = (Slot + 1) & Mask;
    NewIndex[Slot] = static_cast<uint32_t>(e + 1);
  }
  FIndex.swap(NewIndex);
}

void TStringAccu::Add(const String& AString) {
  // Keep the index at most half full, so probe runs stay short. Everything that can fail is
  // done before the first change, so a failed Add leaves the accumulator as it was.
  const auto NewSize = static_cast<std::size_t>(FSize) + 1;
  if (NewSize * 2 > FIndex.size()) Rehash(std::max(kInitialIndexSlots, FIndex.size() * 2));
  const std::size_t Hash = HashOf(AString);
  const std::size_t Mask = FIndex.size() - 1;
  std::size_t Slot = Hash & Mask;
  for (; FIndex[Slot] != 0; Slot = (Slot + 1) & Mask) {
    const std::size_t e = FIndex[Slot] - 1;
    if (FHashes[e] == Hash && FStrArray[e] == AString) {
      ++FCntArray[e];
      return;
    }
  }
  detail::GrowFor(FStrArray, NewSize);
  detail::GrowFor(FCntArray, NewSize);
  detail::GrowFor(FHashes, NewSize);
  String Copy = AString;
  FStrArray.push_back(std::move(Copy));
  FCntArray.push_back(1);
  FHashes.push_back(Hash);
  FSize = static_cast<int32_t>(NewSize);
  FIndex[Slot] = static_cast<uint32_t>(NewSize);
}

void TStringAccu::Clear() noexcept {
  FSize = 0;
  FStrArray.clear();
  FCntArray.clear();
  FHashes.clear();
  FIndex.clear();
}

String TStringAccu::GetString(int32_t ix) const {
  if (ix < 1 || ix > FSize) return String();
  return FStrArray[static_cast<std::size_t>(ix - 1)];
}

int32_t TStringAccu::GetCount(int32_t ix) const noexcept {
  if (ix < 1 || ix > FSize) return 0;
  return FCntArray[static_cast<std::size_t>(ix - 1)];
}

}  // namespace qbl
