// SPDX-License-Identifier: MIT
// The font object: height and size at a resolution, change notification, copying.
#include "qbl/rtl/font.h"

#include <cstdlib>
#include <limits>

namespace qbl {

int32_t MulDiv(int32_t A, int32_t B, int32_t C) {
  if (C == 0) return -1;
  const int64_t Product = static_cast<int64_t>(A) * B;
  const int64_t Divisor = C;
  // Round half away from zero: add half the divisor to the magnitude before dividing.
  const int64_t Magnitude = (std::llabs(Product) + std::llabs(Divisor) / 2) / std::llabs(Divisor);
  const int64_t Result = (Product < 0) != (Divisor < 0) ? -Magnitude : Magnitude;
  if (Result < std::numeric_limits<int32_t>::min() || Result > std::numeric_limits<int32_t>::max())
    return -1;
  return static_cast<int32_t>(Result);
}

namespace {

// -V in 32-bit two's complement: the one value without a negative, INT32_MIN (which MulDiv can
// return), stays itself instead of overflowing.
int32_t Negated(int32_t V) {
  return static_cast<int32_t>(0u - static_cast<uint32_t>(V));
}

}  // namespace

TFont::TFont() : FName(kDefaultFontName), FHeight(-MulDiv(8, kScreenPixelsPerInch, 72)) {}

void TFont::SetName(const String& Value) {
  if (Value.empty() || Value == FName) return;
  Store(FName, Value);
}

int32_t TFont::Size() const {
  return Negated(MulDiv(FHeight, 72, FPixelsPerInch));
}

void TFont::SetSize(int32_t Value) {
  SetHeight(Negated(MulDiv(Value, FPixelsPerInch, 72)));
}

void TFont::SetHeight(int32_t Value) {
  Change(FHeight, Value);
}

void TFont::SetColor(TColor Value) {
  Change(FColor, Value);
}

void TFont::SetStyle(TFontStyles Value) {
  Change(FStyle, Value);
}

void TFont::SetPixelsPerInch(int32_t Value) {
  if (Value < 1 || Value == FPixelsPerInch) return;
  Store(FPixelsPerInch, Value);
}

void TFont::Assign(const TPersistent& Source) {
  AssignFrom<TFont>(*this, Source, [this](const TFont& Other) {
    const int32_t NewHeight = Other.FPixelsPerInch == FPixelsPerInch
                                  ? Other.FHeight
                                  : Negated(MulDiv(Other.Size(), FPixelsPerInch, 72));
    if (FName == Other.FName && FHeight == NewHeight && FColor == Other.FColor &&
        FStyle == Other.FStyle)
      return;
    FName = Other.FName;
    FHeight = NewHeight;
    FColor = Other.FColor;
    FStyle = Other.FStyle;
    Changed();
  });
}

}  // namespace qbl
