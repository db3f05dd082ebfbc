// The shared number scanners (ScanDecimal, ScanHexNum, ScanFPNum) and IntToHexStr.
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

// The character classes and states of the floating-point scanner.
enum FPClass { kSep, kBlankClass, kSign, kDigit, kExp, kOther };
constexpr int kDone = 9;
constexpr int kError = 10;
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

// The next state of the floating-point scanner; `ExpState` is the state an exponent mark leads
// to from the mantissa states (6 when exponents are allowed, else done).
int NextFPState(int State, FPClass Class, int ExpState) {
  static constexpr int kE = kError;
  // Rows: states 1..8; columns: SEP, BLANK, SIGN, DIGIT, EXP (0 = ExpState), OTHER.
  static constexpr int kTable[8][6] = {
      {4, 1, 2, 3, kE, kE},    // 1 start
      {4, kE, kE, 3, kE, kE},  // 2 after the sign
      {4, 9, 9, 3, 0, 9},      // 3 integer digits
      {kE, 9, 9, 5, 0, 9},     // 4 after the separator
      {kE, 9, 9, 5, 0, 9},     // 5 fraction digits
      {kE, kE, 7, 8, kE, 9},   // 6 after the exponent mark
      {kE, kE, kE, 8, kE, 9},  // 7 after the exponent sign
      {9, 9, 9, 8, 9, 9},      // 8 exponent digits
  };
  const int Next = kTable[State - 1][Class];
  return Next == 0 ? ExpState : Next;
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

double ScanFPNum(StringView Text, bool AllowExponent, int32_t DecSepMode, int32_t& Pos) {
  const int ExpState = AllowExponent ? 6 : kDone;
  std::string Number;
  int ExponentValue = 0;  // saturates just above the cut
  int64_t P = Pos;
  int State = 1;
  while (State <= 8) {
    const Char C = AsciiUpCase(CharAt(Text, P));
    ++P;
    const FPClass Class = ClassifyFP(C, DecSepMode);
    State = NextFPState(State, Class, ExpState);
    if (State > 8) break;
    if (Class == kDigit && State == 8 && ExponentValue <= kExponentCut)
      ExponentValue = ExponentValue * 10 + (C - u'0');
    if (ExponentValue > kExponentCut) continue;
    // Blanks are only ever read before the number starts; the conversion would skip them.
    if (Class != kBlankClass) Number.push_back(Class == kSep ? '.' : static_cast<char>(C));
  }
  Pos = static_cast<int32_t>(P - 1);
  if (State != kDone) return 0.0;
  if (!Number.empty() && Number.back() == '.') Number.push_back('0');
  Extended Value = TextToExtended(Number);
  if (Value > uc_MaxDouble) Value = uc_MaxDouble;
  if (Value < -uc_MaxDouble) Value = -uc_MaxDouble;
  return static_cast<double>(Value);
}

}  // namespace qbl
