// SPDX-License-Identifier: MIT
// The shared number scanners (ScanDecimal, ScanHexNum, the plain path of ScanFPNum) and
// IntToHexStr.
#include <locale.h>
#include <stdlib.h>

#include <string>

#include "qbl/qblbase/scan_internal.h"
#include "qbl/univconst/univconst.h"

namespace qbl {
namespace {

constexpr Char kBlank = u' ';
// What a position outside the text reads as: a character that no scanner accepts.
constexpr Char kNoChar = 0;

// The character at 1-based position Pos, or kNoChar outside the text.
Char CharAt(StringView Text, int64_t Pos) {
  if (Pos < 1 || Pos > static_cast<int64_t>(Text.size())) return kNoChar;
  return Text[static_cast<std::size_t>(Pos - 1)];
}

// Skips blanks, but never the last character of the text.
void SkipBlanks(StringView Text, int64_t& Pos) {
  while (Pos < static_cast<int64_t>(Text.size()) && CharAt(Text, Pos) == kBlank) ++Pos;
}

bool IsDigit(Char C) {
  return C >= u'0' && C <= u'9';
}

// The value of a hexadecimal digit (either case), or -1.
int HexDigitValue(Char C) {
  if (IsDigit(C)) return C - u'0';
  const Char U = AsciiUpCase(C);
  if (U >= u'A' && U <= u'F') return U - u'A' + 10;
  return -1;
}

// Text to extended in the "C" locale, whatever locale the process has set.
Extended TextToExtended(const std::string& Text) {
  static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
  return strtold_l(Text.c_str(), nullptr, CLocale);
}

// The character classes of the floating-point scanner.
enum FPClass { kSep, kBlankClass, kSign, kDigit, kExp, kOther };

// The states of the floating-point scanner. The reading states come first, in the order of the
// transition table's rows; the two end states follow them.
enum class FPState : uint8_t {
  Start,          // nothing read but blanks
  AfterSign,      // after the sign of the number
  IntDigits,      // in the integer digits
  AfterSep,       // right after the decimal separator
  FracDigits,     // in the fraction digits
  AfterExpMark,   // right after the exponent mark
  AfterExpSign,   // after the sign of the exponent
  ExpDigits,      // in the exponent digits
  Done,           // the number ended before the last character read
  Error,          // the last character read broke the number
  ExpMarkOrDone,  // in the table only: AfterExpMark when exponents are allowed, else Done
};

// The highest exponent value whose digits are kept in the number text.
constexpr int kExponentCut = 4200;

FPClass ClassifyFP(Char C, int32_t DecSepMode) {
  if ((C == u'.' && (DecSepMode == 1 || DecSepMode == 3)) ||
      (C == u',' && (DecSepMode == 2 || DecSepMode == 3)))
    return kSep;
  if (C == kBlank) return kBlankClass;
  if (C == u'+' || C == u'-') return kSign;
  if (IsDigit(C)) return kDigit;
  if (C == u'E') return kExp;
  return kOther;
}

// True while the scanner is still reading (not in an end state).
bool IsReading(FPState State) {
  return State < FPState::Done;
}

// The next state of the floating-point scanner from a reading state; `ExpState` is the state an
// exponent mark leads to from the mantissa states (AfterExpMark or Done).
FPState NextFPState(FPState State, FPClass Class, FPState ExpState) {
  using enum FPState;
  static constexpr FPState kE = Error;
  static constexpr FPState kX = ExpMarkOrDone;
  // Rows: the reading states; columns: SEP, BLANK, SIGN, DIGIT, EXP, OTHER.
  static constexpr FPState kTable[static_cast<int>(Done)][6] = {
      {AfterSep, Start, AfterSign, IntDigits, kE, kE},  // Start
      {AfterSep, kE, kE, IntDigits, kE, kE},            // AfterSign
      {AfterSep, Done, Done, IntDigits, kX, Done},      // IntDigits
      {kE, Done, Done, FracDigits, kX, Done},           // AfterSep
      {kE, Done, Done, FracDigits, kX, Done},           // FracDigits
      {kE, kE, AfterExpSign, ExpDigits, kE, Done},      // AfterExpMark
      {kE, kE, kE, ExpDigits, kE, Done},                // AfterExpSign
      {Done, Done, Done, ExpDigits, Done, Done},        // ExpDigits
  };
  const FPState Next = kTable[static_cast<int>(State)][Class];
  return Next == kX ? ExpState : Next;
}

}  // namespace

String IntToHexStr(uint32_t Value, uint8_t Digits) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  const int N = Digits < 1 ? 1 : (Digits > 8 ? 8 : Digits);
  String Result(static_cast<std::size_t>(N), u'0');
  for (int I = N - 1; I >= 0; --I) {
    Result[static_cast<std::size_t>(I)] = kHex[Value & 0xFu];
    Value >>= 4;
  }
  return Result;
}

int32_t ScanDecimal(StringView Text, int32_t& Pos) {
  if (Text.empty()) return 0;
  int64_t P = Pos;
  SkipBlanks(Text, P);
  bool Negative = false;
  if (CharAt(Text, P) == u'-') {
    Negative = true;
    ++P;
  } else if (CharAt(Text, P) == u'+') {
    ++P;
  }
  uint32_t Value = 0;
  while (IsDigit(CharAt(Text, P))) {
    Value = Value * 10u + static_cast<uint32_t>(CharAt(Text, P) - u'0');
    ++P;
  }
  Pos = static_cast<int32_t>(P);
  return static_cast<int32_t>(Negative ? 0u - Value : Value);
}

int32_t ScanHexNum(StringView Text, int32_t& Pos) {
  int64_t P = Pos;
  SkipBlanks(Text, P);
  uint32_t Value = 0;
  for (;; ++P) {
    const Char C = CharAt(Text, P);
    if (C == u'$' && P == 1) continue;
    const int Digit = HexDigitValue(C);
    if (Digit < 0) break;
    Value = (Value << 4) | static_cast<uint32_t>(Digit);
  }
  Pos = static_cast<int32_t>(P);
  return static_cast<int32_t>(Value);
}

namespace detail {

double ScanFPNumPlain(StringView Text, bool AllowExponent, int32_t DecSepMode, int32_t& Pos) {
  const FPState ExpState = AllowExponent ? FPState::AfterExpMark : FPState::Done;
  std::string Number;
  int ExponentValue = 0;  // saturates just above the cut
  int64_t P = Pos;
  FPState State = FPState::Start;
  while (IsReading(State)) {
    const Char C = AsciiUpCase(CharAt(Text, P));
    ++P;
    const FPClass Class = ClassifyFP(C, DecSepMode);
    State = NextFPState(State, Class, ExpState);
    if (!IsReading(State)) break;
    if (Class == kDigit && State == FPState::ExpDigits && ExponentValue <= kExponentCut)
      ExponentValue = ExponentValue * 10 + (C - u'0');
    if (ExponentValue > kExponentCut) continue;
    // Blanks are only ever read before the number starts; the conversion would skip them.
    if (Class != kBlankClass) Number.push_back(Class == kSep ? '.' : static_cast<char>(C));
  }
  Pos = static_cast<int32_t>(P - 1);
  if (State != FPState::Done) return 0.0;
  if (!Number.empty() && Number.back() == '.') Number.push_back('0');
  Extended Value = TextToExtended(Number);
  if (Value > uc_MaxDouble) Value = uc_MaxDouble;
  if (Value < -uc_MaxDouble) Value = -uc_MaxDouble;
  return static_cast<double>(Value);
}

}  // namespace detail
}  // namespace qbl
