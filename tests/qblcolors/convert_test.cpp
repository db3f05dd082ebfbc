// SPDX-License-Identifier: MIT
// Blending, the color models, gray values, distance, random colors and wavelengths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qbl/qblcolors/qblcolors.h"
#include "qbl/rtl/random.h"

namespace qbl {
namespace {

// Each channel moves from C1 toward C2 by Ratio and the result is truncated; a Ratio below 0,
// above 1 or NaN gives C1 or C2, and the top byte of a system color is dropped.
TEST(Blend, InterpolateColorTruncatesAndClamps) {
  struct Case {
    TColor C1, C2;
    double Ratio;
    TColor Expected;
  };
  const Case Cases[] = {
      {clBlack, clWhite, 0.5, 0x7F7F7F},  // 127.5 truncated
      {clWhite, clBlack, 0.5, 0x7F7F7F},  // 255 - 127.5 truncated as well
      {0x102030, 0x405060, -1, 0x102030},
      {0x102030, 0x405060, 2, 0x405060},
      {clBtnFace, clWhite, 0, 0x00000F},  // a system color loses its top byte
      {0xFF0000FF, 0x00FF00, 1, 0x00FF00},
      {clBlack, clWhite, std::numeric_limits<double>::quiet_NaN(), clBlack},
      {0x000064, 0x0000C8, 0.25, 0x00007D},  // 100 + 25
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(InterpolateColor(C.C1, C.C2, C.Ratio), C.Expected)
        << std::hex << C.C1 << " " << C.C2 << " " << C.Ratio;
  }
  // MeanColor gives the ratio 0.5 blend: black and white make 7F in each channel.
  EXPECT_EQ(MeanColor(clBlack, clWhite), 0x7F7F7Fu);
}

// The blend runs from the first color at 0, through the second at 0.5, to the third at 1, and
// ratios outside 0..1 clamp to the ends.
TEST(Blend, Interpolate3Colors) {
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, 0.75), 0x7F7F00u);  // #007F7F
  // At 0.5 the middle color clBtnFace comes back without its top byte, as 0x00000F.
  EXPECT_EQ(Interpolate3Colors(clRed, clBtnFace, clBlue, 0.5), 0x00000Fu);
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, -3), clRed);
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, 7), clBlue);
  // 0.25 lies halfway from red to lime, 127 red and 127 green, which reads 0x007F7F in $BBGGRR.
  EXPECT_EQ(Interpolate3Colors(clRed, clLime, clBlue, 0.25), 0x007F7Fu);
}

// ReverseRGBColor swaps the lowest and the third byte, and InvertColor complements the low 24
// bits; both give 0 in the top byte.
TEST(Blend, ReverseAndInvertDropTheTopByte) {
  EXPECT_EQ(ReverseRGBColor(0x0000FF), 0xFF0000u);
  EXPECT_EQ(ReverseRGBColor(0xFF123456), 0x563412u);
  EXPECT_EQ(InvertColor(0xFF00000F), 0xFFFFF0u);
  EXPECT_EQ(InvertColor(clWhite), clBlack);
}

// Channels are rounded half to even; a hue of 360, a negative hue and a NaN hue all give the hue 0
// result, and Sat and Intens are clamped to 0..1, so Intens -1 gives black.
TEST(HSI, HSItoRGB) {
  struct Case {
    double Hue, Sat, Intens;
    int32_t R, G, B;
  };
  const Case Cases[] = {
      {0, 1, 1, 255, 0, 0},        {120, 1, 1, 0, 255, 0},
      {240, 1, 1, 0, 0, 255},      {360, 1, 1, 255, 0, 0},  // taken as hue 0
      {-10, 1, 1, 255, 0, 0},                               // likewise
      {77, 0, 0.5, 128, 128, 128},                          // 127.5 goes to the even 128
      {30, 1, 1, 255, 128, 0},                              // t = 0.5: 127.5 rounds to 128
      {90, 1, 1, 128, 255, 0},                              // q = 0.5
      {300, 1, 1, 255, 0, 255},    {330, 1, 1, 255, 0, 128},
      {60, 2, 3, 255, 255, 0},  // Sat and Intens clamped to 1
      {60, 0.5, -1, 0, 0, 0},      {std::numeric_limits<double>::quiet_NaN(), 1, 1, 255, 0, 0},
  };
  for (const Case& C : Cases) {
    // The outputs start at -1, so a channel the function does not set fails the check.
    int32_t R = -1, G = -1, B = -1;
    HSItoRGB(C.Hue, C.Sat, C.Intens, R, G, B);
    EXPECT_EQ(R, C.R) << C.Hue << " " << C.Sat << " " << C.Intens;
    EXPECT_EQ(G, C.G) << C.Hue << " " << C.Sat << " " << C.Intens;
    EXPECT_EQ(B, C.B) << C.Hue << " " << C.Sat << " " << C.Intens;
  }
}

// Intensity is the largest channel divided by 255, and saturation is (max - min) / max, so
// 100,50,50 gives 0.5; grays other than black get the hue -1.
TEST(HSI, RGBtoHSIBlackAndGrays) {
  struct Case {
    int32_t R, G, B;
    double Hue, Sat, Intens;
  };
  const Case Cases[] = {
      {0, 0, 0, 0, 0, 0},                   // black has hue 0
      {128, 128, 128, -1, 0, 128 / 255.0},  // other grays have none
      {255, 255, 255, -1, 0, 1},
      {0, 0, 255, 240, 1, 1},
      {255, 0, 0, 0, 1, 1},
      {255, 0, 128, 360 - 128 * 60 / 255.0, 1, 1},  // negative hue wraps
      {0, 255, 0, 120, 1, 1},
      {255, 255, 0, 60, 1, 1},   // red wins the tie with green
      {0, 255, 255, 180, 1, 1},  // green wins the tie with blue
      {100, 50, 50, 0, 0.5, 100 / 255.0},
  };
  for (const Case& C : Cases) {
    // The outputs start at 99, so each must be written.
    double Hue = 99, Sat = 99, Intens = 99;
    RGBtoHSI(C.R, C.G, C.B, Hue, Sat, Intens);
    EXPECT_DOUBLE_EQ(Hue, C.Hue) << C.R << " " << C.G << " " << C.B;
    EXPECT_DOUBLE_EQ(Sat, C.Sat) << C.R << " " << C.G << " " << C.B;
    EXPECT_DOUBLE_EQ(Intens, C.Intens) << C.R << " " << C.G << " " << C.B;
  }
}

// The hue is a double, and each step of its computation is stored in it: the results differ from
// a computation held in extended precision throughout in the last bit.
TEST(HSI, RGBtoHSIStoresTheHueAfterEachStep) {
  struct Case {
    int32_t R, G, B;
    double Hue;
  };
  const Case Cases[] = {
      {0, 1, 7, 231.42857142857144},  // -1/7 + 4 stored, then times 60
      {7, 0, 5, 317.14285714285711},  // -5/7 stored, times 60 stored, then 360 added
  };
  for (const Case& C : Cases) {
    double Hue = 0, Sat = 0, Intens = 0;
    RGBtoHSI(C.R, C.G, C.B, Hue, Sat, Intens);
    // EXPECT_EQ demands the exact double; EXPECT_DOUBLE_EQ would accept a difference in the last
    // bits.
    EXPECT_EQ(Hue, C.Hue) << C.R << " " << C.G << " " << C.B;
  }
}

// One step of a channel moves the hue by 60/255 of a degree, about 0.24, so rounding the channels
// to integers keeps the hue that comes back within 0.25.
TEST(HSI, RoundTripOfEveryFullySaturatedHue) {
  for (int Hue = 0; Hue < 360; ++Hue) {
    int32_t R, G, B;
    HSItoRGB(Hue, 1, 1, R, G, B);
    double H2, S2, I2;
    RGBtoHSI(R, G, B, H2, S2, I2);
    EXPECT_NEAR(H2, Hue, 0.25) << Hue;
    EXPECT_DOUBLE_EQ(S2, 1);
    EXPECT_DOUBLE_EQ(I2, 1);
  }
}

// CMYtoRGB clamps each component to 0..1 and takes 255 * (1 - c), rounded half to even: 0.5 gives
// 127.5, which rounds to 128, and 0.2 gives 204.
TEST(CMY, ConversionsAndClamping) {
  uint8_t R, G, B;
  CMYtoRGB(0, 0.5, 1, R, G, B);
  EXPECT_EQ(R, 255);
  EXPECT_EQ(G, 128);  // 127.5 to the even neighbour
  EXPECT_EQ(B, 0);
  CMYtoRGB(-1, 2, 0.2, R, G, B);
  EXPECT_EQ(R, 255);
  EXPECT_EQ(G, 0);
  EXPECT_EQ(B, 204);

  double C, M, Y;
  RGBtoCMY(255, 0, 51, C, M, Y);
  EXPECT_DOUBLE_EQ(C, 0);
  EXPECT_DOUBLE_EQ(M, 1);
  EXPECT_DOUBLE_EQ(Y, 0.8);

  C = 0.5, M = 0.7, Y = 1.2;
  double K = -1;
  // Y is first clamped to 1, K becomes the smallest of 0.5, 0.7 and 1, and K is subtracted from
  // each: 0, 0.2 and 0.5.
  CMYtoCMYK(C, M, Y, K);
  EXPECT_DOUBLE_EQ(C, 0);
  EXPECT_NEAR(M, 0.2, 1e-15);
  EXPECT_DOUBLE_EQ(Y, 0.5);  // clamped to 1 first
  EXPECT_DOUBLE_EQ(K, 0.5);

  CMYKtoCMY(C, M, Y, K);
  EXPECT_DOUBLE_EQ(C, 0.5);
  EXPECT_NEAR(M, 0.7, 1e-15);
  EXPECT_DOUBLE_EQ(Y, 1);
  C = -2, M = 0.9, Y = 0.1;
  // K is added before clamping: -2 + 0.5 gives 0, and 0.9 + 0.5 gives 1.
  CMYKtoCMY(C, M, Y, 0.5);
  EXPECT_DOUBLE_EQ(C, 0);
  EXPECT_DOUBLE_EQ(M, 1);
  EXPECT_DOUBLE_EQ(Y, 0.6);
}

// The gray level weighs red 0.3, green 0.59 and blue 0.11, with half-to-even rounding and no
// clamping; the gray color repeats the level in all three bytes (76 is 0x4C), and ColorToGray
// ignores the top byte.
TEST(Gray, LevelsAndColors) {
  EXPECT_EQ(RGBtoGray(255, 255, 255), 255);
  EXPECT_EQ(RGBtoGray(0, 0, 0), 0);
  EXPECT_EQ(RGBtoGray(255, 0, 0), 76);    // 76.5 to the even neighbour
  EXPECT_EQ(RGBtoGray(0, 255, 0), 150);   // 150.45
  EXPECT_EQ(RGBtoGray(0, 0, 255), 28);    // 28.05
  EXPECT_EQ(RGBtoGray(1000, 0, 0), 300);  // not clamped
  EXPECT_EQ(RGBtoGrayColor(255, 0, 0), 0x4C4C4Cu);
  EXPECT_EQ(ColorToGray(0xFF0000FF), 76);
  EXPECT_EQ(ColorToGrayColor(clLime), 0x969696u);
}

// The distance between channel triples is divided by the black-to-white distance 255 * sqrt(3), so
// black to red gives 255 / (255 * sqrt(3)) = sqrt(1/3); the top byte is ignored.
TEST(Distance, NormalisedEuclidean) {
  EXPECT_DOUBLE_EQ(RGBColorDistance(clBlack, clWhite), 1);
  EXPECT_DOUBLE_EQ(RGBColorDistance(clWhite, clBlack), 1);
  EXPECT_DOUBLE_EQ(RGBColorDistance(clRed, clRed | 0xFF000000u), 0);
  EXPECT_DOUBLE_EQ(RGBColorDistance(clBlack, clRed), std::sqrt(1.0 / 3));
}

// Reseeding replays the shared generator: each channel is Random(max - min + 1) + min, drawn blue
// first, then green, then red, and the bounds are given in the order red, green, blue.
TEST(Random, SeededGeneratorReproducesColorsAndDrawsBlueFirst) {
  RandSeed = 4711;
  const TColor First = RandomColor();
  const TColor Second = RandomColor(10, 20, 100, 100, 250, 255);
  RandSeed = 4711;
  const int32_t B = Random(256), G = Random(256), R = Random(256);
  EXPECT_EQ(First, static_cast<TColor>(R | G << 8 | B << 16));
  const int32_t B2 = Random(6) + 250, G2 = Random(1) + 100, R2 = Random(11) + 10;
  EXPECT_EQ(Second, static_cast<TColor>(R2 | G2 << 8 | B2 << 16));
}

TEST(Random, ColorsStayWithinTheirBounds) {
  RandSeed = 1;
  for (int I = 0; I < 500; ++I) {
    const TColor C = RandomColor(10, 20, 0, 255, 200, 201);
    // No top byte is set here, so C >> 16 is the blue channel alone.
    EXPECT_GE(C & 0xFF, 10u);
    EXPECT_LE(C & 0xFF, 20u);
    EXPECT_GE(C >> 16, 200u);
    EXPECT_LE(C >> 16, 201u);
  }
}

// The lengths 379 and 780 and a negative length give black; inside, each channel is Round(255 *
// weight ^ Gamma), and with Gamma 0 every channel that has a weight is full.
TEST(Wavelength, ColorsOfLight) {
  struct Case {
    int32_t W;
    double Gamma;
    TColor Expected;
  };
  const Case Cases[] = {
      {379, 0.8, clBlack}, {780, 0.8, clBlack}, {-5, 0.8, clBlack},
      {440, 1, clBlue},    {700, 1, clRed},     {750, 1, 0x00008F},  // Round(255 * 0.5625) = 143
      {410, 1, 0xD20069},  // F = 0.825: red 0.4125 -> 105, blue 210
      {505, 1, 0x40FF00},  // blue 0.25 -> 64
      {600, 1, 0x00B1FF},  // green 45/65 -> 177
      {550, 0, 0x00FFFF},  // Gamma 0: every channel with weight is full
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(WavelengthToColor(C.W, C.Gamma), C.Expected) << C.W << " " << C.Gamma;
  }
}

// 0.5 ^ -2 is 4, and 255 * 4 is 1020; the channel stays at 255 instead of carrying into the next
// byte.
TEST(Wavelength, NegativeGammaSaturatesInsteadOfOverflowing) {
  const TColor C = WavelengthToColor(500, -2);  // blue weight 0.5 -> 255 * 4
  EXPECT_EQ(C, 0xFFFF00u);
}

}  // namespace
}  // namespace qbl
