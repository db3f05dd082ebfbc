// SPDX-License-Identifier: MIT
// TStringArray: the paged string pool, cells, geometry, attributes, clearing and compaction.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "qbl/dstruct/dstruct_internal.h"
#include "qbl/dstruct/errors.h"
#include "qbl/dstruct/strarray.h"

namespace qbl {
namespace {

constexpr int32_t kLastOffset = 32767;  // the last usable offset of a page
constexpr int32_t kMaxPages = 65535;    // the 16-bit page field of a reference
constexpr int32_t kNewTableRows = 10;

uint32_t MakeRef(int32_t Page, int32_t Offset) {
  return (static_cast<uint32_t>(Page) << 16) | static_cast<uint32_t>(Offset);
}
int32_t RefPage(uint32_t R) {
  return static_cast<int32_t>(R >> 16);
}
int32_t RefOffset(uint32_t R) {
  return static_cast<int32_t>(R & 0xFFFF);
}

std::size_t Index(int32_t OneBased) {
  return static_cast<std::size_t>(OneBased - 1);
}

// Sets the elements From .. To - 1 of V to zero, writing only those that are not zero, so that
// the pages of a large empty table that were never touched stay untouched.
template <class TVector>
void ZeroRange(TVector& V, std::size_t From, std::size_t To) noexcept {
  for (std::size_t i = From; i < To; ++i) {
    if (V[i] != 0) V[i] = 0;
  }
}

// True when the storage of Nc + 1 columns of Rows references, with the row attributes and the
// column vectors, spans no more than the physical memory. Its empty parts take address space
// only, so without this bound a short block claiming a huge geometry could exhaust the address
// space or, through the column vectors, which are written, the memory itself.
bool FitsPhysicalMemory(int32_t Nc, std::size_t Rows) {
  const long Pages = ::sysconf(_SC_PHYS_PAGES);
  const long PageSize = ::sysconf(_SC_PAGESIZE);
  if (Pages <= 0 || PageSize <= 0) return true;
  const long double Physical = static_cast<long double>(Pages) * PageSize;
  const long double Bytes = (static_cast<long double>(Nc) + 1) * (4.0L * Rows + 25) + 5.0L * Rows;
  return Bytes <= Physical;
}

}  // namespace

TStringArray::TStringArray(TComponent* AOwner) : TComponent(AOwner) {
  detail::AllocateOrRaise<EQBLDStructError>(
      u"Class TStringArray: failed to initialize (out of memory)", [this] {
        FPoiArray.assign(2, TRefColumn(kNewTableRows));
        FRowAttrib.resize(kNewTableRows);
        FColAttrib.assign(1, 0);
        FStgPool.push_back(std::make_unique_for_overwrite<TStringPool>());
        FFirstFree.assign(1, 1);
        FNumPoolAddr = 1;
        RebuildPageTree();
      });
  FRAllocated = kNewTableRows;
  SetIdentityOrder();
}

// ----------------------------------------------------------------------------------------------
// The pool
// ----------------------------------------------------------------------------------------------

const uint8_t* TStringArray::Entry(uint32_t R) const noexcept {
  return FStgPool[Index(RefPage(R))]->data() + Index(RefOffset(R));
}

uint8_t* TStringArray::Entry(uint32_t R) noexcept {
  return FStgPool[Index(RefPage(R))]->data() + Index(RefOffset(R));
}

std::string_view TStringArray::CellText(int32_t c, int32_t p) const noexcept {
  const uint32_t R = Ref(c, p);
  if (R == 0) return {};
  const uint8_t* E = Entry(R);
  return std::string_view(reinterpret_cast<const char*>(E + 1), E[0]);
}

void TStringArray::RebuildPageTree() {
  const auto Leaves = std::bit_ceil(static_cast<std::size_t>(FNumPoolAddr));
  FPageTree.assign(2 * Leaves, -1);
  for (int32_t n = 1; n <= FNumPoolAddr; ++n) {
    FPageTree[Leaves + Index(n)] = kLastOffset - FFirstFree[Index(n)];
  }
  for (std::size_t i = Leaves - 1; i >= 1; --i) {
    FPageTree[i] = std::max(FPageTree[2 * i], FPageTree[2 * i + 1]);
  }
}

void TStringArray::SetPageRoom(int32_t Page) {
  std::size_t i = FPageTree.size() / 2 + Index(Page);
  FPageTree[i] = kLastOffset - FFirstFree[Index(Page)];
  for (i /= 2; i >= 1; i /= 2) FPageTree[i] = std::max(FPageTree[2 * i], FPageTree[2 * i + 1]);
}

uint32_t TStringArray::AllocateEntry(uint8_t L) {
  // First fit: the first page whose first free offset q satisfies q + L <= 32767. The tree
  // holds each page's room 32767 - q, and the larger room of each pair of subtrees, so the
  // descent always takes the leftmost subtree that has a page with room.
  const std::size_t Leaves = FPageTree.size() / 2;
  if (FPageTree[1] >= L) {
    std::size_t i = 1;
    while (i < Leaves) i = FPageTree[2 * i] >= L ? 2 * i : 2 * i + 1;
    const auto Page = static_cast<int32_t>(i - Leaves + 1);
    const int32_t q = FFirstFree[Index(Page)];
    FFirstFree[Index(Page)] = q + L + 1;
    SetPageRoom(Page);
    return MakeRef(Page, q);
  }
  // A new page. Everything that can fail happens before the first change.
  if (FNumPoolAddr >= kMaxPages) throw std::bad_alloc();
  auto Page = std::make_unique_for_overwrite<TStringPool>();
  const auto NewCount = static_cast<std::size_t>(FNumPoolAddr) + 1;
  detail::GrowFor(FStgPool, NewCount);
  detail::GrowFor(FFirstFree, NewCount);
  if (NewCount > Leaves) detail::GrowFor(FPageTree, 4 * Leaves);
  FStgPool.push_back(std::move(Page));
  FFirstFree.push_back(L + 2);
  ++FNumPoolAddr;
  if (NewCount > Leaves) {
    RebuildPageTree();
  } else {
    SetPageRoom(FNumPoolAddr);
  }
  return MakeRef(FNumPoolAddr, 1);
}

void TStringArray::StoreCell(int32_t c, int32_t p, std::string_view Text) {
  const auto L = static_cast<uint8_t>(std::min(Text.size(), kShortStringMax));
  uint32_t& R = Ref(c, p);
  uint32_t Target = R;
  // The text may lie in the pool itself (a cell copied to another), so it is moved, not copied.
  if (Target == 0 || Entry(Target)[0] < L) Target = AllocateEntry(L);
  uint8_t* E = Entry(Target);
  E[0] = L;
  // An empty view may have no data pointer at all, which memmove must not be given.
  if (L > 0) std::memmove(E + 1, Text.data(), L);
  R = Target;
}

void TStringArray::GarbageCollection() {
  // The references of each page in cell order (column 0 first, storage rows top down), which
  // is the order in which the page's entries are laid out anew. Bucketing them first lets one
  // pass over the cells serve every page.
  std::vector<std::size_t> Start(static_cast<std::size_t>(FNumPoolAddr) + 2, 0);
  for (int32_t c = 0; c <= FNCol; ++c) {
    for (int32_t p = 1; p <= FNRow; ++p) {
      if (const uint32_t R = Ref(c, p)) ++Start[static_cast<std::size_t>(RefPage(R)) + 1];
    }
  }
  for (std::size_t n = 1; n < Start.size(); ++n) Start[n] += Start[n - 1];
  std::vector<uint32_t*> Order(Start.back());
  auto Scratch = std::make_unique_for_overwrite<TStringPool>();
  std::vector<std::size_t> Next(Start.begin(), Start.end() - 1);
  for (int32_t c = 0; c <= FNCol; ++c) {
    for (int32_t p = 1; p <= FNRow; ++p) {
      uint32_t& R = Ref(c, p);
      if (R != 0) Order[Next[static_cast<std::size_t>(RefPage(R))]++] = &R;
    }
  }
  for (int32_t n = 1; n <= FNumPoolAddr; ++n) {
    int32_t k = 1;
    for (std::size_t i = Start[static_cast<std::size_t>(n)];
         i < Start[static_cast<std::size_t>(n) + 1]; ++i) {
      uint32_t& R = *Order[i];
      const uint8_t* E = Entry(R);
      std::memcpy(Scratch->data() + Index(k), E, static_cast<std::size_t>(E[0]) + 1);
      R = MakeRef(n, k);
      k += E[0] + 1;
    }
    std::memcpy(FStgPool[Index(n)]->data(), Scratch->data(), Index(k));
    FFirstFree[Index(n)] = k;
    SetPageRoom(n);
  }
}

// ----------------------------------------------------------------------------------------------
// Geometry
// ----------------------------------------------------------------------------------------------

void TStringArray::SetIdentityOrder() noexcept {
  std::vector<int32_t>().swap(FSortIx);
}

void TStringArray::MaterialiseSortIndex() {
  if (!FSortIx.empty()) return;
  std::vector<int32_t> Identity(static_cast<std::size_t>(FRAllocated));
  for (std::size_t i = 0; i < Identity.size(); ++i) Identity[i] = static_cast<int32_t>(i + 1);
  FSortIx.swap(Identity);
}

bool TStringArray::Reallocate(int32_t Nc, int32_t Nr) {
  const int32_t Step = std::max(FAllocRowsBy, 1);
  const int64_t Wanted = int64_t{Step} * ((Nr - 1) / Step + 1);
  const auto Rows = static_cast<std::size_t>(std::min<int64_t>(Wanted, INT32_MAX));
  if (!FitsPhysicalMemory(Nc, Rows)) return false;
  const int32_t KeptCols = std::min(Nc, FNCol);
  const int32_t KeptRows = std::min(Nr, FNRow);
  // Everything that can fail comes first: the new columns and the room of the kept arrays.
  std::vector<TRefColumn> NewPoi;
  std::vector<uint8_t> NewColAttrib;
  try {
    NewPoi.resize(static_cast<std::size_t>(Nc) + 1);
    for (int32_t c = KeptCols + 1; c <= Nc; ++c) {
      NewPoi[static_cast<std::size_t>(c)].resize(Rows);
    }
    for (int32_t c = 0; c <= KeptCols; ++c)
      detail::GrowFor(FPoiArray[static_cast<std::size_t>(c)], Rows);
    if (!FSortIx.empty()) detail::GrowFor(FSortIx, Rows);
    detail::GrowFor(FRowAttrib, Rows);
    NewColAttrib.assign(static_cast<std::size_t>(Nc), 0);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  const auto Dropped = [&](auto& V) {
    // Storage rows KeptRows + 1 .. FNRow leave the table; rows above FNRow are empty already.
    const auto End = std::min(V.size(), static_cast<std::size_t>(FNRow));
    ZeroRange(V, static_cast<std::size_t>(KeptRows), End);
    V.resize(Rows);
    if (V.capacity() > 2 * Rows) V.shrink_to_fit();
  };
  for (int32_t c = 0; c <= KeptCols; ++c) {
    auto& Column = FPoiArray[static_cast<std::size_t>(c)];
    Dropped(Column);
    NewPoi[static_cast<std::size_t>(c)] = std::move(Column);
  }
  Dropped(FRowAttrib);
  if (!FSortIx.empty()) FSortIx.resize(Rows);
  std::copy_n(FColAttrib.begin(), KeptCols, NewColAttrib.begin());
  FPoiArray = std::move(NewPoi);
  FColAttrib = std::move(NewColAttrib);
  FRAllocated = static_cast<int32_t>(Rows);
  FNCol = Nc;
  FNRow = Nr;
  return true;
}

void TStringArray::SetRowCount(int32_t Nr) noexcept {
  const auto From = static_cast<std::size_t>(std::min(Nr, FNRow));
  const auto To = static_cast<std::size_t>(std::max(Nr, FNRow));
  for (auto& Column : FPoiArray) ZeroRange(Column, From, To);
  if (Nr > FNRow) ZeroRange(FRowAttrib, From, To);
  FNRow = Nr;
}

bool TStringArray::Resize(int32_t Nc, int32_t Nr) {
  if (Nc == FNCol && Nr == FNRow) return true;
  if (Nc <= 0 || Nr <= 0) return false;
  bool Ok = true;
  if (Nc != FNCol || Nr > FRAllocated) {
    Ok = Reallocate(Nc, Nr);
  } else {
    SetRowCount(Nr);
  }
  if (Ok) SetIdentityOrder();
  Changed();
  return Ok;
}

int32_t TStringArray::AddRow() {
  Resize(FNCol, FNRow + 1);
  return FNRow;
}

void TStringArray::GrowByOneRow() {
  const int32_t Nr = FNRow + 1;
  if (Nr > FRAllocated) {
    // The reallocation keeps the sort index entries of the rows that remain.
    if (!Reallocate(FNCol, Nr)) throw std::bad_alloc();
  } else {
    SetRowCount(Nr);
  }
  if (!FSortIx.empty()) FSortIx[Index(Nr)] = Nr;
}

void TStringArray::Clear() {
  for (auto& Column : FPoiArray) ZeroRange(Column, 0, static_cast<std::size_t>(FNRow));
  SetIdentityOrder();
  ZeroRange(FRowAttrib, 0, FRowAttrib.size());
  std::fill(FColAttrib.begin(), FColAttrib.end(), 0);
  FStgPool.resize(1);
  FFirstFree.resize(1);
  FFirstFree[0] = 1;
  FNumPoolAddr = 1;
  RebuildPageTree();  // shrinks: allocates nothing
}

void TStringArray::Fill(const ShortString& s) {
  if (s.empty()) {
    Clear();
    return;
  }
  for (int32_t c = 0; c <= FNCol; ++c) {
    for (int32_t r = 1; r <= FNRow; ++r) SetString(c, r, s);
  }
}

// ----------------------------------------------------------------------------------------------
// Cells, attributes and the sort index
// ----------------------------------------------------------------------------------------------

ShortString TStringArray::GetString(int32_t c, int32_t r) const {
  if (!InRange(c, r)) return ShortString();
  return ShortString(CellText(c, StorageRow(r)));
}

void TStringArray::SetString(int32_t c, int32_t r, const ShortString& s) {
  if (!InRange(c, r)) return;
  StoreCell(c, StorageRow(r), s);
  Changed();
}

uint8_t TStringArray::GetRowAttrib(int32_t r) const noexcept {
  if (r < 1 || r > FNRow) return 0;
  return FRowAttrib[Index(StorageRow(r))];
}

void TStringArray::SetRowAttrib(int32_t r, uint8_t b) {
  if (r < 1 || r > FNRow) return;
  FRowAttrib[Index(StorageRow(r))] = b;
  Changed();
}

uint8_t TStringArray::GetColAttrib(int32_t c) const noexcept {
  if (c < 1 || c > FNCol) return 0;
  return FColAttrib[Index(c)];
}

void TStringArray::SetColAttrib(int32_t c, uint8_t b) {
  if (c < 1 || c > FNCol) return;
  FColAttrib[Index(c)] = b;
  Changed();
}

int32_t TStringArray::GetSortOrder(int32_t ix) const noexcept {
  if (ix < 1 || ix > FNRow) return -1;
  return StorageRow(ix);
}

void TStringArray::SetSortOrder(int32_t ix, int32_t position) {
  if (ix < 1 || ix > FNRow || position < 1 || position > FNRow) return;
  MaterialiseSortIndex();
  FSortIx[Index(ix)] = position;
}

void TStringArray::Changed() {
  if (FOnChange) FOnChange(this);
}

// ----------------------------------------------------------------------------------------------
// Copying
// ----------------------------------------------------------------------------------------------

void TStringArray::SwapContents(TStringArray& Other) noexcept {
  std::swap(FNCol, Other.FNCol);
  std::swap(FNRow, Other.FNRow);
  std::swap(FRAllocated, Other.FRAllocated);
  std::swap(FNumPoolAddr, Other.FNumPoolAddr);
  FFirstFree.swap(Other.FFirstFree);
  FPoiArray.swap(Other.FPoiArray);
  FSortIx.swap(Other.FSortIx);
  FStgPool.swap(Other.FStgPool);
  FRowAttrib.swap(Other.FRowAttrib);
  FColAttrib.swap(Other.FColAttrib);
  FPageTree.swap(Other.FPageTree);
}

void TStringArray::Assign(const TPersistent& Source) {
  AssignFrom<TStringArray>(*this, Source, [this](const TStringArray& From) {
    TStringArray Copy;
    Copy.FNCol = From.FNCol;
    Copy.FNRow = From.FNRow;
    Copy.FRAllocated = From.FRAllocated;
    Copy.FNumPoolAddr = From.FNumPoolAddr;
    Copy.FFirstFree = From.FFirstFree;
    Copy.FPoiArray = From.FPoiArray;
    Copy.FSortIx = From.FSortIx;
    Copy.FRowAttrib = From.FRowAttrib;
    Copy.FColAttrib = From.FColAttrib;
    Copy.FPageTree = From.FPageTree;
    Copy.FStgPool.clear();
    Copy.FStgPool.reserve(From.FStgPool.size());
    for (const auto& Page : From.FStgPool) {
      Copy.FStgPool.push_back(std::make_unique<TStringPool>(*Page));
    }
    SwapContents(Copy);
    FAllocRowsBy = From.FAllocRowsBy;
    FOnChange = From.FOnChange;
    FOnBefSortExc = From.FOnBefSortExc;
    FOnPercentDone = From.FOnPercentDone;
  });
}

void TStringArray::AssignTo(TPersistent& Dest) const {
  AssignInto<TStringArray>(*this, Dest);
}

}  // namespace qbl
