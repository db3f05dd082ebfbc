// SPDX-License-Identifier: MIT
// Bitmaps: size, pixels and copying.
#include <algorithm>
#include <limits>
#include <new>

#include "qbl/rtl/bitmap.h"

namespace qbl {

namespace {
constexpr uint32_t kWhitePixel = 0xFFFFFF;
}  // namespace

TBitmap::TBitmap() {
  // A bitmap's canvas always uses the screen's resolution, never the printer's.
  FCanvas.Font().SetPixelsPerInch(kScreenPixelsPerInch);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int32_t NewWidth, int32_t NewHeight) {
  NewWidth = std::max(NewWidth, 0);
  NewHeight = std::max(NewHeight, 0);
  // Zero in either dimension collapses the size to 0 x 0, so Empty, Width and Height always agree.
  if (NewWidth == 0 || NewHeight == 0) NewWidth = NewHeight = 0;
  // Returning early when the size is unchanged keeps the pixels and the canvas surface untouched.
  if (NewWidth == FWidth && NewHeight == FHeight) return;
  const auto Count = static_cast<uint64_t>(NewWidth) * static_cast<uint64_t>(NewHeight);
  // This rejects a byte count that would overflow size_t before the vector is even attempted.
  if (Count > std::numeric_limits<std::size_t>::max() / sizeof(uint32_t)) throw std::bad_alloc();
  std::vector<uint32_t> Pixels(static_cast<std::size_t>(Count), kWhitePixel);
  // Only the overlapping rectangle is copied. For example, 4 x 3 resized to 2 x 5 keeps 2 columns
  // of 2 rows, and the rest is white.
  const int32_t KeepW = std::min(FWidth, NewWidth), KeepH = std::min(FHeight, NewHeight);
  for (int32_t Y = 0; Y < KeepH; ++Y) {
    const uint32_t* From = FPixels.data() + static_cast<std::size_t>(Y) * FWidth;
    std::copy(From, From + KeepW, Pixels.data() + static_cast<std::size_t>(Y) * NewWidth);
  }
  FPixels = std::move(Pixels);
  FWidth = NewWidth;
  FHeight = NewHeight;
  // The canvas is rebound because the pixel buffer moved; an empty bitmap gives it a null surface.
  FCanvas.SetSurface(FPixels.empty() ? nullptr : FPixels.data(), FWidth, FHeight);
}

uint32_t* TBitmap::ScanLine(int32_t Row) {
  return const_cast<uint32_t*>(static_cast<const TBitmap*>(this)->ScanLine(Row));
}

const uint32_t* TBitmap::ScanLine(int32_t Row) const {
  // The row check also covers an empty bitmap, where every row is out of range.
  if (Row < 0 || Row >= FHeight) throw EInvalidGraphicOperation(u"Scan line index out of range");
  return FPixels.data() + static_cast<std::size_t>(Row) * FWidth;
}

void TBitmap::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TBitmap*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Self-assignment is skipped, so pixels are never copied onto themselves.
  if (Other == this) return;
  FPixels = Other->FPixels;
  FWidth = Other->FWidth;
  FHeight = Other->FHeight;
  // After the vector copy the old surface pointer is stale, so the canvas must be rebound here
  // too.
  FCanvas.SetSurface(FPixels.empty() ? nullptr : FPixels.data(), FWidth, FHeight);
}

}  // namespace qbl
