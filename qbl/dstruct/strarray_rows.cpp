// SPDX-License-Identifier: MIT
// TStringArray: inserting, removing and copying rows through the storing rules of the cells.
#include "qbl/dstruct/strarray.h"

namespace qbl {

void TStringArray::InsertRow(int32_t r) {
  if (r < 1 || r > FNRow) return;
  const int32_t p = StorageRow(r);
  const int32_t OldRows = FNRow;
  GrowByOneRow();
  Changed();
  // Storage rows p..OldRows move down by one, from the bottom up, text by text.
  for (int32_t q = FNRow; q > p; --q) {
    for (int32_t c = 0; c <= FNCol; ++c) {
      StoreCell(c, q, CellText(c, q - 1));
      Changed();
    }
    FRowAttrib[static_cast<std::size_t>(q - 1)] = FRowAttrib[static_cast<std::size_t>(q - 2)];
    Changed();
  }
  for (int32_t c = 0; c <= FNCol; ++c) {
    StoreCell(c, p, {});
    Changed();
  }
  FRowAttrib[static_cast<std::size_t>(p - 1)] = 0;
  Changed();
  // Every row keeps its place relative to the others; the new one shows at r. An identity
  // order (no index) stays the identity.
  if (FSortIx.empty()) return;
  for (int32_t i = 0; i < OldRows; ++i) {
    if (FSortIx[static_cast<std::size_t>(i)] >= p) ++FSortIx[static_cast<std::size_t>(i)];
  }
  for (int32_t i = FNRow; i > r; --i) {
    FSortIx[static_cast<std::size_t>(i - 1)] = FSortIx[static_cast<std::size_t>(i - 2)];
  }
  FSortIx[static_cast<std::size_t>(r - 1)] = p;
}

void TStringArray::RemoveRow(int32_t r) {
  if (r < 1 || r > FNRow) return;
  if (FNRow == 1) {
    for (int32_t c = 0; c <= FNCol; ++c) SetString(c, 1, ShortString());
    SetRowAttrib(1, 0);
    return;
  }
  const int32_t p = StorageRow(r);
  // Storage rows p + 1..NrOfRows move up by one, text by text.
  for (int32_t q = p + 1; q <= FNRow; ++q) {
    for (int32_t c = 0; c <= FNCol; ++c) {
      StoreCell(c, q - 1, CellText(c, q));
      Changed();
    }
    FRowAttrib[static_cast<std::size_t>(q - 2)] = FRowAttrib[static_cast<std::size_t>(q - 1)];
    Changed();
  }
  // An identity order (no index) stays the identity.
  if (!FSortIx.empty()) {
    for (int32_t i = r; i < FNRow; ++i) {
      FSortIx[static_cast<std::size_t>(i - 1)] = FSortIx[static_cast<std::size_t>(i)];
    }
    for (int32_t i = 0; i < FNRow - 1; ++i) {
      if (FSortIx[static_cast<std::size_t>(i)] > p) --FSortIx[static_cast<std::size_t>(i)];
    }
  }
  SetRowCount(FNRow - 1);
  Changed();
}

void TStringArray::CopyRow(int32_t Source, int32_t Target) {
  if (Source < 1 || Source > FNRow || Target < 1 || Target > FNRow) return;
  for (int32_t c = 0; c <= FNCol; ++c) SetString(c, Target, GetString(c, Source));
  SetRowAttrib(Target, GetRowAttrib(Source));
}

}  // namespace qbl
