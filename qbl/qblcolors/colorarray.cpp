// SPDX-License-Identifier: MIT
// TColorArray: construction, size, element access, filling, search, copying and editing.
#include <algorithm>
#include <cstring>

#include "qbl/qblbase/component_internal.h"
#include "qbl/qblcolors/color_internal.h"

namespace qbl {

// FColArray is grown before FNColors is set, so the count is only recorded once the 1000 elements
// exist; the array then holds a continuous rainbow (DiscreteLevels 0).
TColorArray::TColorArray(TComponent* AOwner) : TComponent(AOwner) {
  detail::AllocateOrRaise<EQBLColArrayError>(*this, u"not enough memory on heap",
                                             [this] { FColArray.resize(1000); });
  FNColors = 1000;
  FillByInterpolation(0, ColorArray_Rainbow);
}

TColorArray::~TColorArray() = default;

void TColorArray::Assign(const TPersistent& Source) {
  AssignFrom<TColorArray>(*this, Source, [this](const TColorArray& From) {
    FColArray = From.FColArray;
    FNColors = From.FNColors;
  });
}

void TColorArray::AssignTo(TPersistent& Dest) const {
  AssignInto<TColorArray>(*this, Dest);
}

// Vector equality also compares lengths, so arrays of different sizes are never equal.
bool TColorArray::IsEqual(const TColorArray& OtherColorArray) const {
  return FColArray == OtherColorArray.FColArray;
}

// Sizes below 1 and the current size are ignored here.
void TColorArray::SetSize(int32_t Value) {
  if (Value > 0 && Value != FNColors) Resize(Value);
}

// New elements are black; FNColors and the notification follow the allocation, so a raise leaves
// the old count.
bool TColorArray::Resize(int32_t NewSize) {
  if (NewSize == FNColors) return true;
  if (NewSize < 1) return false;
  detail::AllocateOrRaise<EQBLColArrayError>(*this, u"not enough memory", [&] {
    FColArray.resize(static_cast<std::size_t>(NewSize), clBlack);
  });
  FNColors = NewSize;
  Changed();
  return true;
}

// Indexes are 1-based and out-of-range ones read the nearest end: with 1000 colors, 0 reads
// element 1 and 5000 reads element 1000. This needs FNColors >= 1, which Resize keeps.
TColor TColorArray::GetColorElem(int32_t ix) const noexcept {
  const int32_t Clamped = std::clamp(ix, 1, FNColors);
  return FColArray[static_cast<std::size_t>(Clamped - 1)];
}

// An index outside 1..FNColors is dropped without a notification.
void TColorArray::SetColorElem(int32_t ix, TColor Value) {
  if (ix < 1 || ix > FNColors) return;
  FColArray[static_cast<std::size_t>(ix - 1)] = Value;
  Changed();
}

void TColorArray::Fill(TColor Color) {
  std::fill(FColArray.begin(), FColArray.end(), Color);
  Changed();
}

void TColorArray::FillByInterpolation(int32_t DiscreteLevels, std::span<const TColor> Colors) {
  if (Colors.empty()) return;
  // A single anchor still goes through InterpolateColor, so, as with interpolated colors, only the
  // three channel bytes are kept.
  if (Colors.size() == 1) {
    Fill(InterpolateColor(Colors[0], Colors[0], 0));
    return;
  }
  using detail::RoundHalfEven;
  const int64_t N = FNColors;
  const int64_t H = static_cast<int64_t>(Colors.size()) - 1;
  for (int64_t I = 1; I <= N; ++I) {
    int64_t K = I;
    // K snaps to multiples of N/DiscreteLevels, giving DiscreteLevels+1 bands. With 4 levels and
    // 1000 elements, I = 1..125 get K = 0 (1.5 rounds to 2, 0.5 to 0), and I = 126 gets K = 250.
    if (DiscreteLevels > 0) {
      const int64_t Level = RoundHalfEven(static_cast<Extended>(I) / N * DiscreteLevels);
      K = RoundHalfEven(Level * (static_cast<Extended>(N) / DiscreteLevels));
    }
    // A quantised position before the first anchor would give a negative index when there are
    // at least as many anchor intervals as elements; such elements take the first anchor.
    const int64_t Idx =
        std::clamp<int64_t>(detail::Truncate(static_cast<Extended>((K - 1) * H) / N), 0, H - 1);
    const Extended Frac = static_cast<Extended>(H) * K / N - Idx;
    FColArray[static_cast<std::size_t>(I - 1)] =
        InterpolateColor(Colors[static_cast<std::size_t>(Idx)],
                         Colors[static_cast<std::size_t>(Idx + 1)], static_cast<double>(Frac));
  }
  Changed();
}

void TColorArray::FillByInterpolation(int32_t DiscreteLevels,
                                      std::initializer_list<TColor> Colors) {
  FillByInterpolation(DiscreteLevels, std::span<const TColor>(Colors.begin(), Colors.size()));
}

// Only a distance strictly below 1.0 is taken and ties keep the lower index; when none is below,
// the result is 1 with distance 1.0.
int32_t TColorArray::ColorToIndex(TColor cl, double& distance) const {
  distance = 1.0;
  int32_t Index = 1;
  for (int32_t I = 1; I <= FNColors; ++I) {
    const double D = RGBColorDistance(cl, FColArray[static_cast<std::size_t>(I - 1)]);
    if (D < distance) {
      distance = D;
      Index = I;
    }
  }
  return Index;
}

void TColorArray::CopyFrom(const TColorArray* ColArraySource, int32_t SourceElemLo,
                           int32_t SourceElemHi, int32_t DestElem) {
  if (ColArraySource == nullptr) return;
  int32_t Lo = std::clamp(SourceElemLo, 1, ColArraySource->FNColors);
  int32_t Hi = std::clamp(SourceElemHi, 1, ColArraySource->FNColors);
  if (Hi < Lo) std::swap(Lo, Hi);
  // Only the part whose destination lies within this array is copied. memmove, because a range
  // copied within one array may overlap its destination.
  const int64_t First = std::max<int64_t>(Lo, int64_t{Lo} - DestElem + 1);
  const int64_t Last = std::min<int64_t>(Hi, int64_t{FNColors} + Lo - DestElem);
  if (First <= Last) {
    std::memmove(&FColArray[static_cast<std::size_t>(First - Lo + DestElem - 1)],
                 &ColArraySource->FColArray[static_cast<std::size_t>(First - 1)],
                 static_cast<std::size_t>(Last - First + 1) * sizeof(TColor));
  }
  // The notification is sent even when nothing was copied.
  Changed();
}

void TColorArray::MirrorColors() {
  std::reverse(FColArray.begin(), FColArray.end());
  Changed();
}

void TColorArray::InvertColors() {
  for (TColor& C : FColArray) C = InvertColor(C);
  Changed();
}

// Without a handler this does nothing.
void TColorArray::Changed() {
  if (FOnChange) FOnChange(this);
}

}  // namespace qbl
