// SPDX-License-Identifier: MIT
// The HSI, CMY, CMYK and gray color models and the RGB distance.
#include <algorithm>
#include <cmath>

#include "qbl/qblcolors/color_internal.h"

namespace qbl {

using detail::Clamp01;
using detail::RoundHalfEven;

void HSItoRGB(double Hue, double Sat, double Intens, int32_t& R, int32_t& G, int32_t& B) {
  Sat = Clamp01(Sat);
  Intens = Clamp01(Intens);
  if (!(Hue >= 0 && Hue < 360)) Hue = 0;
  if (Sat == 0) {
    R = G = B = static_cast<int32_t>(RoundHalfEven(255.0L * Intens));
    return;
  }
  // The intermediate values are stored as doubles on purpose: the channels must round exactly
  // as they always have, also at the halves.
  const double H = Hue / 60;
  const int Sector = static_cast<int>(detail::Truncate(H));
  const double F = H - Sector;
  const double P = (1 - static_cast<Extended>(Sat)) * Intens;
  const double Q = (1 - static_cast<Extended>(Sat) * F) * Intens;
  const double T = (1 - (1 - static_cast<Extended>(F)) * Sat) * Intens;
  const double V = Intens;
  // (R, G, B) by sector; Hue < 360 keeps the sector within 0..5.
  const double Sectors[6][3] = {{V, T, P}, {Q, V, P}, {P, V, T}, {P, Q, V}, {T, P, V}, {V, P, Q}};
  const double* Rgb = Sectors[Sector];
  R = static_cast<int32_t>(RoundHalfEven(255.0L * Rgb[0]));
  G = static_cast<int32_t>(RoundHalfEven(255.0L * Rgb[1]));
  B = static_cast<int32_t>(RoundHalfEven(255.0L * Rgb[2]));
}

void RGBtoHSI(int32_t R, int32_t G, int32_t B, double& Hue, double& Sat, double& Intens) {
  enum { kRed, kGreen, kBlue } MaxChannel = kRed;
  int64_t Max = R;
  if (Max < G) {
    Max = G;
    MaxChannel = kGreen;
  }
  if (Max < B) {
    Max = B;
    MaxChannel = kBlue;
  }
  const int64_t Min = std::min<int64_t>({R, G, B});
  const Extended Delta = static_cast<Extended>(Max - Min);
  Intens = static_cast<Extended>(Max) / 255;
  if (Max == 0) {
    Sat = 0;
    Hue = 0;
    return;
  }
  Sat = Delta / Max;
  if (Sat == 0) {
    Hue = -1;
    return;
  }
  // Each step is stored in the double Hue, as it always has been; holding the steps in extended
  // precision would change the last bit of many hues.
  switch (MaxChannel) {
    case kRed:
      Hue = (static_cast<Extended>(G) - B) / Delta;
      break;
    case kGreen:
      Hue = (static_cast<Extended>(B) - R) / Delta + 2;
      break;
    case kBlue:
      Hue = (static_cast<Extended>(R) - G) / Delta + 4;
      break;
  }
  Hue = Hue * 60.0L;
  if (Hue < 0) Hue = Hue + 360.0L;
}

void CMYtoRGB(double C, double M, double Y, uint8_t& R, uint8_t& G, uint8_t& B) {
  R = static_cast<uint8_t>(RoundHalfEven((1 - static_cast<Extended>(Clamp01(C))) * 255));
  G = static_cast<uint8_t>(RoundHalfEven((1 - static_cast<Extended>(Clamp01(M))) * 255));
  B = static_cast<uint8_t>(RoundHalfEven((1 - static_cast<Extended>(Clamp01(Y))) * 255));
}

void RGBtoCMY(uint8_t R, uint8_t G, uint8_t B, double& C, double& M, double& Y) {
  C = 1 - static_cast<Extended>(R) / 255;
  M = 1 - static_cast<Extended>(G) / 255;
  Y = 1 - static_cast<Extended>(B) / 255;
}

void CMYKtoCMY(double& C, double& M, double& Y, double K) {
  C = Clamp01(C + K);
  M = Clamp01(M + K);
  Y = Clamp01(Y + K);
}

void CMYtoCMYK(double& C, double& M, double& Y, double& K) {
  C = Clamp01(C);
  M = Clamp01(M);
  Y = Clamp01(Y);
  K = std::min({C, M, Y});
  C -= K;
  M -= K;
  Y -= K;
}

int32_t RGBtoGray(int32_t R, int32_t G, int32_t B) {
  // Channels beyond 0..255 are not clamped; a level beyond 32 bits wraps.
  return static_cast<int32_t>(
      static_cast<uint32_t>(RoundHalfEven(0.3L * R + 0.59L * G + 0.11L * B)));
}

TColor RGBtoGrayColor(int32_t R, int32_t G, int32_t B) {
  const int32_t Level = RGBtoGray(R, G, B);
  return detail::MakeColor(Level, Level, Level);
}

int32_t ColorToGray(TColor Color) {
  using namespace detail;
  return RGBtoGray(RedOf(Color), GreenOf(Color), BlueOf(Color));
}

TColor ColorToGrayColor(TColor Color) {
  using namespace detail;
  return RGBtoGrayColor(RedOf(Color), GreenOf(Color), BlueOf(Color));
}

double RGBColorDistance(TColor Color1, TColor Color2) {
  using namespace detail;
  const Extended Dr = RedOf(Color1) - RedOf(Color2);
  const Extended Dg = GreenOf(Color1) - GreenOf(Color2);
  const Extended Db = BlueOf(Color1) - BlueOf(Color2);
  return static_cast<double>(std::sqrt((Dr * Dr + Dg * Dg + Db * Db) / 195075));
}

}  // namespace qbl
