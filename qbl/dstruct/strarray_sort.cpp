// SPDX-License-Identifier: MIT
// TStringArray: the comb sort of the sort index, UnSort and CommitSorting.
#include <algorithm>
#include <climits>
#include <cmath>

#include "qbl/dstruct/strarray.h"
#include "qbl/dstruct/strarray_internal.h"

namespace qbl {
namespace {

// The next gap of the comb sort: g / 1.3 (an extended-precision constant) truncated, at least 1.
int64_t ShrinkGap(int64_t g) {
  const auto Next = static_cast<int64_t>(static_cast<Extended>(g) / 1.3L);
  return Next == 0 ? 1 : Next;
}

// The comparison estimate E of a comb sort of N rows: the comparisons of the passes down to
// gap 1, plus one more pass of gap 1.
int64_t ComparisonEstimate(int64_t N) {
  int64_t g = N;
  int64_t E = 0;
  do {
    g = ShrinkGap(g);
    E += N - g;
  } while (g != 1);
  return E + N;
}

// The comb sort over visible positions 1..N: passes with shrinking gaps, exchanging each pair
// (i, i + gap) that OutOfOrder reports, until a pass of gap 1 exchanges nothing. After each pass
// Report receives the number of comparisons made so far.
template <class OutOfOrderFn, class ExchangeFn, class ReportFn>
void CombSort(int64_t N, OutOfOrderFn&& OutOfOrder, ExchangeFn&& Exchange, ReportFn&& Report) {
  int64_t Count = 0;
  int64_t g = N;
  bool Swapped = false;
  do {
    g = ShrinkGap(g);
    Swapped = false;
    for (int64_t i = 1; i + g <= N; ++i) {
      if (OutOfOrder(i, i + g)) {
        Exchange(i, i + g);
        Swapped = true;
      }
      ++Count;
    }
    Report(Count);
  } while (g != 1 || Swapped);
}

// The sort key of a cell for the sort without a key handler: the ranks of its first eight
// bytes (see TCellChars::LowerRank), most significant first and padded with rank 0, and its
// length. Keys with different prefixes compare as their prefixes; equal prefixes need the bytes.
struct TKeyHead {
  uint64_t Prefix = 0;
  uint32_t Len = 0;
};

TKeyHead MakeKeyHead(std::string_view Text, const std::array<uint8_t, 256>& Rank) {
  TKeyHead K;
  K.Len = static_cast<uint32_t>(Text.size());
  for (std::size_t k = 0; k < 8; ++k) {
    K.Prefix <<= 8;
    if (k < Text.size()) K.Prefix |= Rank[static_cast<uint8_t>(Text[k])];
  }
  return K;
}

// Compares two cell texts as their lower-case UTF-16 forms, given their key heads. The texts are
// fetched only when the prefixes are equal, which random texts seldom are.
template <class TextFn>
int CompareKeys(const TKeyHead& A, const TKeyHead& B, TextFn&& Texts,
                const std::array<uint8_t, 256>& Rank) {
  if (A.Prefix != B.Prefix) return A.Prefix < B.Prefix ? -1 : 1;
  // Equal prefixes: the first min(8, lengths) bytes are equal (padding has the rank of byte 0).
  const std::size_t Common = std::min(A.Len, B.Len);
  if (Common > 8) {
    const auto [TextA, TextB] = Texts();
    for (std::size_t k = 8; k < Common; ++k) {
      const uint8_t a = Rank[static_cast<uint8_t>(TextA[k])];
      const uint8_t b = Rank[static_cast<uint8_t>(TextB[k])];
      if (a != b) return a < b ? -1 : 1;
    }
  }
  if (A.Len == B.Len) return 0;
  return A.Len < B.Len ? -1 : 1;
}

}  // namespace

void TStringArray::BeforeSortExchange(const String& InString, String& OutString) {
  OutString = InString;
  if (FOnBefSortExc) FOnBefSortExc(this, InString, OutString);
}

void TStringArray::Sort(int32_t Col, int32_t ColSec, bool Ascending) {
  const int64_t N = FNRow;
  const bool HaveHandler = static_cast<bool>(FOnBefSortExc);
  // The sort without a key handler computes each row's key once; the comparisons and exchanges
  // are those of comparing the keys afresh each time. Its storage is taken before anything
  // happens, so a failure leaves the table and the events untouched.
  struct TItem {
    TKeyHead Head;
    int32_t Row;  // the storage row
  };
  std::vector<TItem> Items;
  std::vector<TKeyHead> Secondary;  // by storage row
  const auto& Rank = detail::CellChars().LowerRank;
  const bool PrimaryInTable = Col >= 0 && Col <= FNCol;
  const bool SecondaryInTable = ColSec >= 1 && ColSec <= FNCol;
  if (N > 1) MaterialiseSortIndex();
  if (N > 1 && !HaveHandler) {
    Items.resize(static_cast<std::size_t>(N));
    if (SecondaryInTable) Secondary.resize(static_cast<std::size_t>(N));
    for (int32_t i = 1; i <= FNRow; ++i) {
      TItem& It = Items[static_cast<std::size_t>(i - 1)];
      It.Row = StorageRow(i);
      if (PrimaryInTable) It.Head = MakeKeyHead(CellText(Col, It.Row), Rank);
    }
    for (int32_t p = 1; SecondaryInTable && p <= FNRow; ++p) {
      Secondary[static_cast<std::size_t>(p - 1)] = MakeKeyHead(CellText(ColSec, p), Rank);
    }
  }

  if (FOnPercentDone) FOnPercentDone(this, 0);
  const int64_t E = ComparisonEstimate(N);
  if (N > 1) {
    const auto Report = [&](int64_t Count) {
      if (!FOnPercentDone) return;
      const Extended Percent = std::nearbyintl(static_cast<Extended>(Count) / E * 100);
      FOnPercentDone(this, static_cast<int32_t>(std::min<Extended>(Percent, INT32_MAX)));
    };
    const auto Order = [Ascending](int Cmp) { return Ascending ? Cmp > 0 : Cmp < 0; };
    if (HaveHandler) {
      // Keys afresh at every comparison: the handler sees every text every time it is compared.
      const auto Key = [&](int32_t c, int64_t Pos) {
        String Out;
        BeforeSortExchange(AnsiToString(GetString(c, static_cast<int32_t>(Pos))), Out);
        return AsciiLowerCase(Out);
      };
      CombSort(
          N,
          [&](int64_t i, int64_t j) {
            const String a = Key(Col, i);
            const String b = Key(Col, j);
            if (a != b || ColSec < 1) return Order(a.compare(b));
            const String a2 = Key(ColSec, i);
            const String b2 = Key(ColSec, j);
            return Order(a2.compare(b2));
          },
          [&](int64_t i, int64_t j) {
            std::swap(FSortIx[static_cast<std::size_t>(i - 1)],
                      FSortIx[static_cast<std::size_t>(j - 1)]);
          },
          Report);
    } else {
      CombSort(
          N,
          [&](int64_t i, int64_t j) {
            const TItem& A = Items[static_cast<std::size_t>(i - 1)];
            const TItem& B = Items[static_cast<std::size_t>(j - 1)];
            const auto Texts = [&](int32_t c) {
              return
                  [this, c, &A, &B] { return std::pair(CellText(c, A.Row), CellText(c, B.Row)); };
            };
            // Keys of a column outside the table are empty: their heads are all zero.
            int Cmp = CompareKeys(A.Head, B.Head, Texts(Col), Rank);
            if (Cmp == 0 && SecondaryInTable) {
              Cmp =
                  CompareKeys(Secondary[static_cast<std::size_t>(A.Row - 1)],
                              Secondary[static_cast<std::size_t>(B.Row - 1)], Texts(ColSec), Rank);
            }
            return Order(Cmp);
          },
          [&](int64_t i, int64_t j) {
            std::swap(Items[static_cast<std::size_t>(i - 1)],
                      Items[static_cast<std::size_t>(j - 1)]);
          },
          Report);
      for (std::size_t i = 0; i < Items.size(); ++i) FSortIx[i] = Items[i].Row;
    }
    Changed();
  }
  if (FOnPercentDone) FOnPercentDone(this, 100);
}

void TStringArray::UnSort() {
  SetIdentityOrder();
  Changed();
}

void TStringArray::CommitSorting() {
  if (FSortIx.empty()) return;  // the identity order
  const auto Rows = static_cast<std::size_t>(FNRow);
  std::vector<uint32_t> Refs(Rows);
  std::vector<uint8_t> Attribs(Rows);
  const auto Visible = [&](auto& ByStorageRow, auto& Out) {
    for (std::size_t i = 0; i < Rows; ++i) {
      Out[i] = ByStorageRow[static_cast<std::size_t>(FSortIx[i] - 1)];
    }
    std::copy(Out.begin(), Out.end(), ByStorageRow.begin());
  };
  for (auto& Column : FPoiArray) Visible(Column, Refs);
  Visible(FRowAttrib, Attribs);
  SetIdentityOrder();
}

}  // namespace qbl
