// SPDX-License-Identifier: MIT
// TByteMatrix: a column-major matrix of bytes with bit access and a change event.
#include <algorithm>

#include "qbl/dstruct/containers.h"
#include "qbl/dstruct/dstruct_internal.h"
#include "qbl/dstruct/errors.h"

namespace qbl {

// Stores a matrix of bytes addressed by 1-based column ix and row iy, column-major in one vector,
// so each column is a contiguous run of FNrRows bytes. At maps a cell to its offset without
// checks, so the public accessors first test InRange and turn out-of-range calls into 0, false or
// no action. Setters, Fill, the mirrors and Resize call Changed, which invokes FOnChange when one
// is set; CombineWith and Assign modify cells without it. Resizing builds new storage first and
// copies the overlapping top-left block, leaving new cells zero.
TByteMatrix::TByteMatrix(TComponent* AOwner) : TComponent(AOwner) {
  detail::AllocateOrRaise<EQBLDStructError>(*this, detail::kNoMemoryText,
                                            [this] { FByteMat.assign(1, 0); });
}

// The offset is (ix - 1) * FNrRows + (iy - 1); with 3 rows, cell (2, 3) is byte 5.
uint8_t& TByteMatrix::At(int32_t ix, int32_t iy) noexcept {
  return FByteMat[static_cast<std::size_t>(ix - 1) * static_cast<std::size_t>(FNrRows) +
                  static_cast<std::size_t>(iy - 1)];
}

uint8_t TByteMatrix::At(int32_t ix, int32_t iy) const noexcept {
  return FByteMat[static_cast<std::size_t>(ix - 1) * static_cast<std::size_t>(FNrRows) +
                  static_cast<std::size_t>(iy - 1)];
}

void TByteMatrix::SetNrOfColumns(int32_t Value) {
  // Values below 1 become 1; Resize then returns without change when the size is already this.
  Resize(std::max(Value, 1), FNrRows);
}

void TByteMatrix::SetNrOfRows(int32_t Value) {
  Resize(FNrCols, std::max(Value, 1));
}

bool TByteMatrix::Resize(int32_t NrColumns, int32_t NrRows) {
  // Returns false with nothing changed for non-positive sizes or for the current size.
  if (NrColumns <= 0 || NrRows <= 0 || (NrColumns == FNrCols && NrRows == FNrRows)) return false;
  std::vector<uint8_t> NewMat;
  // The new storage is allocated before any field changes, so a failed allocation leaves the
  // matrix as it was.
  detail::AllocateOrRaise<EQBLDStructError>(*this, detail::kNoMemoryText, [&] {
    NewMat.assign(static_cast<std::size_t>(NrColumns) * static_cast<std::size_t>(NrRows), 0);
  });
  // Each kept column copies its first min(old, new) rows to its start in the new layout, whose
  // stride is the new row count.
  const auto KeptRows = static_cast<std::size_t>(std::min(NrRows, FNrRows));
  for (int32_t ix = 1; ix <= std::min(NrColumns, FNrCols); ++ix) {
    const auto* From = &At(ix, 1);
    std::copy(From, From + KeptRows, NewMat.begin() + static_cast<std::ptrdiff_t>(ix - 1) * NrRows);
  }
  FByteMat = std::move(NewMat);
  FNrCols = NrColumns;
  FNrRows = NrRows;
  Changed();
  return true;
}

uint8_t TByteMatrix::GetByte(int32_t ix, int32_t iy) const noexcept {
  return InRange(ix, iy) ? At(ix, iy) : 0;
}

void TByteMatrix::SetByte(int32_t ix, int32_t iy, uint8_t Value) {
  if (!InRange(ix, iy)) return;
  At(ix, iy) = Value;
  Changed();
}

bool TByteMatrix::GetBit(int32_t ix, int32_t iy, int32_t ixBit) const noexcept {
  if (!InRange(ix, iy) || ixBit < 0 || ixBit > 7) return false;
  return (At(ix, iy) >> ixBit) & 1u;
}

void TByteMatrix::SetBit(int32_t ix, int32_t iy, int32_t ixBit, bool Value) {
  if (!InRange(ix, iy) || ixBit < 0 || ixBit > 7) return;
  uint8_t& B = At(ix, iy);
  const auto Mask = static_cast<uint8_t>(1u << ixBit);
  B = Value ? (B | Mask) : (B & static_cast<uint8_t>(~Mask));
  Changed();
}

void TByteMatrix::ToggleBit(int32_t col, int32_t row, int32_t ixBit) {
  if (!InRange(col, row) || ixBit < 0 || ixBit > 7) return;
  At(col, row) ^= static_cast<uint8_t>(1u << ixBit);
  Changed();
}

void TByteMatrix::Fill(uint8_t Value) {
  std::fill(FByteMat.begin(), FByteMat.end(), Value);
  Changed();
}

void TByteMatrix::MirrorColumns() {
  // Because columns are contiguous, swapping whole columns from both ends inward mirrors left to
  // right; with an odd count the middle column stays.
  for (int32_t i = 1, j = FNrCols; i < j; ++i, --j) {
    std::swap_ranges(&At(i, 1), &At(i, 1) + FNrRows, &At(j, 1));
  }
  Changed();
}

void TByteMatrix::MirrorRows() {
  for (int32_t ix = 1; ix <= FNrCols; ++ix) {
    // Reversing each column's run of bytes mirrors the matrix top to bottom.
    uint8_t* Column = &At(ix, 1);
    std::reverse(Column, Column + FNrRows);
  }
  Changed();
}

void TByteMatrix::CombineWith(const TByteMatrix& SecondByteMatrix, TLogicOp Operation) noexcept {
  // Matrices of a different shape leave this one unchanged, and no change event fires.
  if (SecondByteMatrix.FNrCols != FNrCols || SecondByteMatrix.FNrRows != FNrRows) return;
  detail::CombineBytes(FByteMat.data(), SecondByteMatrix.FByteMat.data(), FByteMat.size(),
                       Operation);
}

void TByteMatrix::Changed() {
  if (FOnChange) FOnChange(this);
}

void TByteMatrix::Assign(const TPersistent& Source) {
  AssignFrom<TByteMatrix>(*this, Source, [this](const TByteMatrix& From) {
    FByteMat = From.FByteMat;
    FNrCols = From.FNrCols;
    FNrRows = From.FNrRows;
    // The change handler is copied along with the cells, and no event fires.
    FOnChange = From.FOnChange;
  });
}

void TByteMatrix::AssignTo(TPersistent& Dest) const {
  AssignInto<TByteMatrix>(*this, Dest);
}

}  // namespace qbl
