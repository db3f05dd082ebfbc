// SPDX-License-Identifier: MIT
// Differential fuzzing of the number formats: strff's fixed and exponent forms against a
// reference built from the exact decimal expansion of the value (which the C library prints
// exactly when asked for every digit), rounded half away from zero; FormatData must give one
// of the two forms it chooses between.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qbl/stringl/format.h"

#include "fuzz_input.h"

namespace {

using qbl::fuzz::Check;

using qbl::Extended;

// The exact decimal expansion of |X| (finite): integer digits and fraction digits, the fraction
// at least MinFraction digits long.
void ExactDigits(Extended X, int MinFraction, std::string& Int, std::string& Fraction) {
  int E = 0;
  (void)std::frexp(std::fabs(X), &E);  // |X| = M * 2^E, 0.5 <= M < 1
  // The value has at most 64 significant bits, so 2^(E - 64) divides it: at most 64 - E
  // fraction digits.
  const int Exact = std::max(0, 64 - E);
  const int Precision = std::max(Exact, MinFraction);
  std::string Text(static_cast<std::size_t>(Precision) + 5000, '\0');
  const int N = std::snprintf(Text.data(), Text.size(), "%.*Lf", Precision, std::fabs(X));
  Check(N > 0 && static_cast<std::size_t>(N) < Text.size());
  Text.resize(static_cast<std::size_t>(N));
  const std::size_t Dot = Text.find('.');
  Int = Text.substr(0, Dot);
  Fraction = Dot == std::string::npos ? std::string() : Text.substr(Dot + 1);
  Fraction.resize(std::max<std::size_t>(Fraction.size(), static_cast<std::size_t>(MinFraction)),
                  '0');
}

// Adds one to the last digit of a string of decimal digits; true when it carried out.
bool Increment(std::string& Digits) {
  for (std::size_t I = Digits.size(); I-- > 0;) {
    if (Digits[I] != '9') {
      ++Digits[I];
      return false;
    }
    Digits[I] = '0';
  }
  return true;
}

// The fixed form with Decimals decimals and no padding.
std::string ReferenceFixed(Extended X, int Decimals) {
  std::string Int, Fraction;
  ExactDigits(X, Decimals + 1, Int, Fraction);
  std::string Digits = Int + Fraction.substr(0, static_cast<std::size_t>(Decimals));
  if (Fraction[static_cast<std::size_t>(Decimals)] >= '5' && Increment(Digits)) {
    Digits.insert(Digits.begin(), '1');
  }
  const std::size_t IntLength = Digits.size() - static_cast<std::size_t>(Decimals);
  std::string Text = Digits.substr(0, IntLength);
  const std::size_t FirstNonZero = Text.find_first_not_of('0');
  Text = FirstNonZero == std::string::npos ? "0" : Text.substr(FirstNonZero);
  if (Decimals > 0) Text += "." + Digits.substr(IntLength);
  const bool Zero = Digits.find_first_not_of('0') == std::string::npos;
  return (X < 0 && !Zero ? "-" : "") + Text;
}

// The exponent form S(X, Width) of a non-zero X.
std::string ReferenceExponent(Extended X, int Width) {
  const int Field = std::max(Width, 10);
  const std::size_t Decimals = static_cast<std::size_t>(Field - 9);
  std::string Int, Fraction;
  ExactDigits(X, 0, Int, Fraction);
  const std::string All = Int + Fraction;
  const std::size_t First = All.find_first_not_of('0');
  int Exponent = static_cast<int>(Int.size()) - 1 - static_cast<int>(First);
  std::string Digits = All.substr(First, 1 + Decimals);
  Digits.resize(1 + Decimals, '0');
  const char Next = First + 1 + Decimals < All.size() ? All[First + 1 + Decimals] : '0';
  if (Next >= '5' && Increment(Digits)) {
    Digits.insert(Digits.begin(), '1');
    Digits.pop_back();
    ++Exponent;
  }
  char Tail[16];
  std::snprintf(Tail, sizeof Tail, "E%c%04d", Exponent < 0 ? '-' : '+', std::abs(Exponent));
  return std::string(X < 0 ? "-" : " ") + Digits[0] + "." + Digits.substr(1) + Tail;
}

// Stops with both texts shown when the library's text differs from the reference.
void CheckEqual(const qbl::String& Got, const std::string& Want, const char* What) {
  if (qbl::ToUtf8(Got) == Want) return;
  std::fprintf(stderr, "%s: got \"%s\", want \"%s\"\n", What, qbl::ToUtf8(Got).c_str(),
               Want.c_str());
  std::abort();
}

std::string Padded(const std::string& Text, int Width) {
  return Text.size() >= static_cast<std::size_t>(Width)
             ? Text
             : std::string(static_cast<std::size_t>(Width) - Text.size(), ' ') + Text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  if (Size < 12) return 0;
  // A 64-bit mantissa, a binary exponent and two bytes for the decimals and the width.
  uint64_t Mantissa = 0;
  std::memcpy(&Mantissa, Data, 8);
  int16_t Shift = 0;
  std::memcpy(&Shift, Data + 8, 2);
  const Extended X = std::ldexp(static_cast<Extended>(Mantissa), Shift % 16500 - 63) *
                     ((Data[10] & 0x80) ? -1 : 1);
  if (!std::isfinite(X) || X == 0) return 0;
  const int Decimals = Data[10] & 0x7F;
  const int Width = static_cast<int8_t>(Data[11]) % 48;

  const std::string Fixed = ReferenceFixed(X, Decimals);
  CheckEqual(qbl::strff(X, std::abs(Width), Decimals), Padded(Fixed, std::abs(Width)), "fixed");

  const std::string Exponent = ReferenceExponent(X, Decimals);
  CheckEqual(qbl::strff(X, Decimals, -1), Exponent, "exponent");

  const double D = static_cast<double>(X);
  if (std::isfinite(D) && D != 0) {
    const qbl::String Data1 = qbl::FormatData(D, Width, Decimals % 10);
    // A negative Width gives the fixed form without padding.
    Check(Data1 == qbl::strff(D, std::max(Width, 0), Decimals % 10) ||
          Data1 == qbl::strff(D, Width + 6, -2));
  }
  return 0;
}
