// SPDX-License-Identifier: MIT
// The color and wavelength subcommands: one color in the color models and the X11 list, and
// the color of light of one wavelength.
#include <climits>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <string>

#include "commands.h"
#include "qbl/qblcolors/qblcolors.h"

namespace qbl::tool {
namespace {

// The index of the X11 color nearest to Color, with its distance.
int NearestX11Color(TColor Color, double& Distance) {
  // Shows one color in several color models with its nearest X11 color, and turns a wavelength
  // into an RGB color. RunColor splits the parsed TColor into its channels and passes them to
  // RGBtoHSI, RGBtoCMY and CMYtoCMYK, then to the gray and X11 lookups; NearestX11Color copies
  // X11Colors into a TColorArray to use its ColorToIndex search. RunWavelength parses the
  // wavelength and an optional gamma and prints the color WavelengthToColor returns.
  TColorArray Table;
  Table.Resize(static_cast<int32_t>(X11Colors.size()));
  for (std::size_t I = 0; I < X11Colors.size(); ++I) {
    // The array is filled from index 1, so X11Colors[I] sits at I + 1 and the found index is
    // lowered by 1 below.
    Table.SetColorElem(static_cast<int32_t>(I + 1), X11Colors[I]);
  }
  return Table.ColorToIndex(Color, Distance) - 1;
}

}  // namespace

const char* const kColorHelp =
    "usage: qbl color #RRGGBB\n"
    "\n"
    "Shows a color in the other color models: HSI (hue in degrees, -1 for a gray), CMY,\n"
    "CMYK, its gray value, and the nearest color of the X11 color list by index. The # may\n"
    "be left out.\n"
    "\n"
    "example: qbl color '#FF8000'\n";

int RunColor(TArgs& A, std::ostream& Out) {
  const auto Items = A.Positionals();
  if (Items.size() != 1) throw EUsageError("needs exactly one color");
  const TColor Color = ParseRGB(Items[0]);
  // Red is the low byte, green the next, blue the third: a stored 0x0080FF gives R 255, G 128, B
  // 0.
  const int32_t R = Color & 0xFF, G = (Color >> 8) & 0xFF, B = (Color >> 16) & 0xFF;
  double Hue, Sat, Intens;
  RGBtoHSI(R, G, B, Hue, Sat, Intens);
  double C, M, Y, K;
  RGBtoCMY(static_cast<uint8_t>(R), static_cast<uint8_t>(G), static_cast<uint8_t>(B), C, M, Y);
  // Six significant digits for every floating value printed below.
  Out << std::setprecision(6);
  Out << "RGB      " << R << " " << G << " " << B << "  (" << RGBText(Color) << ", stored "
      << ColorToHexStr(Color) << ")\n";
  Out << "HSI      hue " << Hue << "  saturation " << Sat << "  intensity " << Intens << "\n";
  Out << "CMY      " << C << " " << M << " " << Y << "\n";
  // C, M and Y were printed before this call and are printed again after it, from the same
  // variables, together with K.
  CMYtoCMYK(C, M, Y, K);
  Out << "CMYK     " << C << " " << M << " " << Y << " " << K << "\n";
  Out << "gray     " << ColorToGray(Color) << "  (" << RGBText(ColorToGrayColor(Color)) << ")\n";
  double Distance = 0;
  const int Nearest = NearestX11Color(Color, Distance);
  Out << "X11      index " << Nearest << "  (" << RGBText(X11Colors[Nearest]) << ", distance "
      << Distance << ")\n";
  return 0;
}

const char* const kWavelengthHelp =
    "usage: qbl wavelength NM [--gamma G]\n"
    "\n"
    "Prints the approximate color of light of NM nanometres as #RRGGBB; black outside\n"
    "380 to 779 nm. G (default 0.8) bends the channel intensities.\n"
    "\n"
    "example: qbl wavelength 580\n";

int RunWavelength(TArgs& A, std::ostream& Out) {
  const auto GammaText = A.Option("--gamma");
  const auto Items = A.Positionals();
  if (Items.size() != 1) throw EUsageError("needs exactly one wavelength");
  // Parsed as 64 bits so that a value outside int32_t is rejected instead of wrapping in the cast
  // below.
  const int64_t Nm = ParseNumber<int64_t>(Items[0], "the wavelength");
  if (Nm < INT32_MIN || Nm > INT32_MAX) throw EUsageError("the wavelength is out of range");
  // 0.8 when --gamma is not given.
  const double Gamma = GammaText ? ParseNumber<double>(*GammaText, "--gamma") : 0.8;
  Out << RGBText(WavelengthToColor(static_cast<int32_t>(Nm), Gamma)) << "\n";
  return 0;
}

}  // namespace qbl::tool
