// SPDX-License-Identifier: MIT
// Scanning decimal and floating-point numbers straight from a stream.
#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "qbl/streams/streams.h"
#include "qbl/streams/streams_internal.h"
#include "qbl/univconst/univconst.h"

namespace qbl {
namespace {

bool IsDigitByte(uint8_t B) {
  return B >= '0' && B <= '9';
}

// Character classes and states of the floating-point machine.
enum TFPClass : uint8_t { fcSep, fcWhite, fcSign, fcDigit, fcExp, fcOther };
constexpr int kAccept = 9;
constexpr int kReject = 10;
// Exponent digits are appended to the number text only while their value stays at most this.
constexpr int kExponentCut = 4200;

TFPClass ClassifyFP(uint8_t C, int32_t DecSepMode) {
  if ((C == '.' && (DecSepMode == 1 || DecSepMode == 3)) ||
      (C == ',' && (DecSepMode == 2 || DecSepMode == 3)))
    return fcSep;
  if (C == 9 || C == 10 || C == 13 || C == 32) return fcWhite;
  if (C == '+' || C == '-') return fcSign;
  if (IsDigitByte(C)) return fcDigit;
  if (C == 'E') return fcExp;
  return fcOther;
}

int NextFPState(int State, TFPClass Class, bool AllowExponent) {
  const int AfterNumber = AllowExponent ? 6 : kAccept;  // an "E" after digits
  switch (State) {
    case 1:
      return Class == fcSep     ? 4
             : Class == fcWhite ? 1
             : Class == fcSign  ? 2
             : Class == fcDigit ? 3
                                : kReject;
    case 2:
      return Class == fcSep ? 4 : Class == fcDigit ? 3 : kReject;
    case 3:
      return Class == fcSep ? 4 : Class == fcDigit ? 3 : Class == fcExp ? AfterNumber : kAccept;
    case 4:
    case 5:
      return Class == fcSep     ? kReject
             : Class == fcDigit ? 5
             : Class == fcExp   ? AfterNumber
                                : kAccept;
    case 6:
      return Class == fcSign ? 7 : Class == fcDigit ? 8 : kReject;
    case 7:
      return Class == fcDigit ? 8 : kReject;
    default:  // 8
      return Class == fcDigit ? 8 : kAccept;
  }
}

// The value of a number text in the "C" locale, whatever locale the process has set.
double NumberTextToDouble(const std::string& Text) {
  static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
  return strtod_l(Text.c_str(), nullptr, CLocale);
}

}  // namespace

namespace detail {

int32_t ScanStreamDecimal(TStream& InStream, int& EndByte) {
  detail::TByteReader R(InStream);
  uint8_t B = 0;
  bool Have = R.Next(B);
  while (Have && (B == 32 || B == 10 || B == 13)) Have = R.Next(B);
  bool Negative = false;
  if (Have && (B == '-' || B == '+')) {
    Negative = B == '-';
    Have = R.Next(B);
  }
  // Unsigned arithmetic: values beyond 32 bits wrap instead of overflowing.
  uint32_t Value = 0;
  while (Have && IsDigitByte(B)) {
    Value = Value * 10u + static_cast<uint32_t>(B - '0');
    Have = R.Next(B);
  }
  EndByte = Have ? B : -1;
  return static_cast<int32_t>(Negative ? 0u - Value : Value);
}

}  // namespace detail

int32_t ScanStreamDecimal(TStream& InStream) {
  int EndByte = 0;
  return detail::ScanStreamDecimal(InStream, EndByte);
}

double ScanStreamFPNum(TStream& InStream, bool AllowExponent, int32_t DecSepMode) {
  detail::TByteReader R(InStream);
  std::string Number;
  int Exponent = 0;  // value of the exponent digits, saturating just above the cut
  int State = 1;
  for (;;) {
    uint8_t C = 'Z';  // the end of the stream reads as a character of the class other
    R.Next(C);
    if (C >= 'a' && C <= 'z') C = static_cast<uint8_t>(C - 'a' + 'A');
    const TFPClass Class = ClassifyFP(C, DecSepMode);
    State = NextFPState(State, Class, AllowExponent);
    if (State >= kAccept) break;
    if (State == 8 && Exponent <= kExponentCut) Exponent = Exponent * 10 + (C - '0');
    if (C > 32 && Exponent <= kExponentCut) {
      Number.push_back(Class == fcSep ? '.' : static_cast<char>(C));
    }
  }
  if (State == kReject) return 0.0;
  if (!Number.empty() && Number.back() == '.') Number.push_back('0');
  const double Max = static_cast<double>(uc_MaxDouble);
  return std::clamp(NumberTextToDouble(Number), -Max, Max);
}

}  // namespace qbl
