// SPDX-License-Identifier: MIT
// The `scan` subcommand: what the shared number scanners read from a text.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>

#include "commands.h"
#include "qbl/qblbase/qblbase.h"
#include "qbl/qblbase/scan_internal.h"
#include "qbl/univconst/univconst.h"

namespace qbl::tool {

const char* const kScanHelp =
    "usage: qbl scan [--pos N] [--sep MODE] [--no-exponent] [--] TEXT\n"
    "\n"
    "Shows what the library's number scanners read from TEXT, starting at the 1-based\n"
    "position N (default 1): the value and the position where each one stopped.\n"
    "\n"
    "  ScanDecimal   a signed decimal integer (32-bit, wraps on overflow)\n"
    "  ScanHexNum    a hexadecimal number (\"$\" allowed at position 1), as signed 32-bit\n"
    "  ScanFPNum     a floating-point number, clamped to +-1.7e308\n"
    "  IntToHexStr   the ScanDecimal value as eight hexadecimal digits\n"
    "\n"
    "Options:\n"
    "  --pos N         start position, at least 1\n"
    "  --sep MODE      decimal separator of ScanFPNum: 1 point, 2 comma, 3 both (default),\n"
    "                  0 none\n"
    "  --no-exponent   ScanFPNum stops at an exponent mark\n"
    "\n"
    "Use -- before a TEXT that begins with '-' followed by anything but a digit or a point\n"
    "(such as '- 5' or '-,5').\n"
    "Example: qbl scan '  -3,25E2;'\n";

namespace {

// Parsed as a 64-bit number, so a position beyond the 32-bit range is reported with its text
// instead of wrapping. The default is 1, the start of TEXT.
int32_t PositionOption(TArgs& A) {
  const auto Text = A.Option("--pos");
  if (!Text) return 1;
  const int64_t Pos = ParseNumber<int64_t>(*Text, "--pos");
  if (Pos < 1 || Pos > std::numeric_limits<int32_t>::max())
    throw EUsageError("--pos must be between 1 and 2147483647, not " + *Text);
  return static_cast<int32_t>(Pos);
}

// Accepts only 0 to 3, the separator modes listed in the help, and defaults to dsBoth when the
// option is absent.
int32_t SeparatorOption(TArgs& A) {
  const auto Text = A.Option("--sep");
  if (!Text) return dsBoth;
  const int64_t Mode = ParseNumber<int64_t>(*Text, "--sep");
  if (Mode < 0 || Mode > 3) throw EUsageError("--sep must be 0, 1, 2 or 3, not " + *Text);
  return static_cast<int32_t>(Mode);
}

// S followed by blanks up to Width characters.
std::string Padded(std::string S, std::size_t Width) {
  if (S.size() < Width) S.append(Width - S.size(), ' ');
  return S;
}

// One line of the scan report: scanner, value, end position.
void PrintLine(std::ostream& Out, const char* Scanner, const std::string& Value, int32_t Pos) {
  // The scanner name fills 13 columns and the value 24, so the "pos" fields line up as long as
  // values stay within that width.
  Out << Padded(Scanner, 13) << Padded(Value, 24) << "pos " << Pos << "\n";
}

}  // namespace

int RunScan(TArgs& A, std::ostream& Out) {
  const int32_t Start = PositionOption(A);
  const int32_t SepMode = SeparatorOption(A);
  const bool AllowExponent = !A.Flag("--no-exponent");
  const std::vector<std::string> Texts = A.Positionals();
  if (Texts.size() != 1) throw EUsageError("takes exactly one TEXT");
  const String Text = FromUtf8(Texts[0]);

  // Each scanner takes Pos by reference and leaves it where it stopped. Resetting it to Start
  // before each call lets all three read from the same place, and the printed position is that
  // scanner's own stopping point.
  int32_t Pos = Start;
  const int32_t Decimal = ScanDecimal(Text, Pos);
  PrintLine(Out, "ScanDecimal", std::to_string(Decimal), Pos);
  Pos = Start;
  const int32_t Hex = ScanHexNum(Text, Pos);
  PrintLine(Out, "ScanHexNum", std::to_string(Hex), Pos);
  Pos = Start;
  const double Fp = ScanFPNum(Text, AllowExponent, SepMode, Pos);
  PrintLine(Out, "ScanFPNum", DoubleText(Fp), Pos);
  // The cast keeps the bits of a negative value, so -1 shows as the eight digits of 0xFFFFFFFF. No
  // position is printed, because this call reads no text.
  Out << Padded("IntToHexStr", 13) << IntToHexStr(static_cast<uint32_t>(Decimal), 8) << "\n";
  return 0;
}

}  // namespace qbl::tool
