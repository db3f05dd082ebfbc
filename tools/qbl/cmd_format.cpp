// SPDX-License-Identifier: MIT
// Subcommands for number and value formatting: format, time.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "commands.h"
#include "qbl/stringl/format.h"

namespace qbl::tool {

const char* const kFormatHelp =
    "usage: qbl format VALUE [--width W] (--decimals D | --sig N | --auto N | --force-plus)\n"
    "\n"
    "Formats VALUE (a decimal number, \"nan\" or \"inf\") as the library does and prints it.\n"
    "  --decimals D   D >= 0: fixed form with D decimals; D = -2: compact exponent form\n"
    "                 (two exponent digits); other negative D: exponent form with four\n"
    "                 exponent digits (strff)\n"
    "  --force-plus   as --decimals (D = 0 when not given), with a \"+\" before values that\n"
    "                 are not negative (strffForcePlus)\n"
    "  --sig N        N significant digits (SigDigStr)\n"
    "  --auto N       about N significant digits in the shortest text (AutoFormatData);\n"
    "                 takes no --width\n"
    "  --width W      field width (default 0: no padding); a negative W asks for zero fill\n"
    "                 with --decimals and --force-plus\n"
    "Leading blanks are part of the output.\n";

const char* const kTimeHelp =
    "usage: qbl time SECONDS [--mode M]\n"
    "\n"
    "Prints a duration as a clock text (TimeString). M (default 0):\n"
    "  0 hh:mm:ss.hh   1 hh:mm:ss   2 hhhmm   3 hhhmm'ss\"   4 hh:mm   5 h:mm with a/p\n"
    "Any other M from 0 to 255 prints an empty line.\n";

namespace {

// A whole number within the int32 range, else a usage error naming What.
int32_t ParseInt32(const std::string& Text, std::string_view What) {
  const int64_t V = ParseNumber<int64_t>(Text, What);
  if (V < INT32_MIN || V > INT32_MAX) throw EUsageError(std::string(What) + " is out of range");
  return static_cast<int32_t>(V);
}

// VALUE in extended precision, so that strff sees every digit given. A number beyond the
// extended range becomes an infinity, one too small for it a denormal or zero.
Extended ParseExtended(const std::string& Text) {
  Extended Value = 0;
  const char* End = Text.data() + Text.size();
  const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
  if (Text.empty() || Ptr != End || (Ec != std::errc() && Ec != std::errc::result_out_of_range)) {
    throw EUsageError("VALUE must be a number, not '" + Text + "'");
  }
  // from_chars leaves Value untouched when out of range; strtold (the tool runs in the "C"
  // locale) gives the saturated or denormal value for the text already checked above.
  if (Ec == std::errc::result_out_of_range) Value = std::strtold(Text.c_str(), nullptr);
  return Value;
}

}  // namespace

int RunFormat(TArgs& A, std::ostream& Out) {
  const std::optional<std::string> Width = A.Option("--width");
  const std::optional<std::string> Decimals = A.Option("--decimals");
  const std::optional<std::string> Sig = A.Option("--sig");
  const std::optional<std::string> Auto = A.Option("--auto");
  const bool ForcePlus = A.Flag("--force-plus");
  const std::vector<std::string> Pos = A.Positionals();
  if (Pos.size() != 1) throw EUsageError("needs exactly one VALUE");
  const int Modes = (Decimals || ForcePlus ? 1 : 0) + (Sig ? 1 : 0) + (Auto ? 1 : 0);
  if (Modes != 1) throw EUsageError("needs one of --decimals, --sig, --auto or --force-plus");
  if (Auto && Width) throw EUsageError("--auto takes no --width");

  const Extended Value = ParseExtended(Pos[0]);
  const int32_t W = Width ? ParseInt32(*Width, "--width") : 0;
  String Text;
  if (Sig) {
    Text = SigDigStr(static_cast<double>(Value), W, ParseInt32(*Sig, "--sig"));
  } else if (Auto) {
    Text = AutoFormatData(static_cast<double>(Value), ParseInt32(*Auto, "--auto"));
  } else {
    const int32_t D = Decimals ? ParseInt32(*Decimals, "--decimals") : 0;
    Text = ForcePlus ? strffForcePlus(Value, W, D) : strff(Value, W, D);
  }
  Out << Text << "\n";
  return 0;
}

int RunTime(TArgs& A, std::ostream& Out) {
  const std::optional<std::string> Mode = A.Option("--mode");
  const std::vector<std::string> Pos = A.Positionals();
  if (Pos.size() != 1) throw EUsageError("needs exactly one SECONDS");
  const double Seconds = ParseNumber<double>(Pos[0], "SECONDS");
  const int64_t M = Mode ? ParseNumber<int64_t>(*Mode, "--mode") : 0;
  if (M < 0 || M > 255) throw EUsageError("--mode must lie in 0..255");
  Out << TimeString(Seconds, static_cast<uint8_t>(M)) << "\n";
  return 0;
}

}  // namespace qbl::tool
