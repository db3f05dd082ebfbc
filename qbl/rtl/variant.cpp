// SPDX-License-Identifier: MIT
// Variant accessors, equality and text conversion.
#include "qbl/rtl/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "qbl/rtl/exception.h"

namespace qbl {
namespace {

// Every accessor ends here when the kind does not match. Because it is [[noreturn]], the accessors
// below need no return after the call.
[[noreturn]] void BadKind(const char16_t* Wanted) {
  throw EConvertError(String(u"Variant does not hold a ") + Wanted);
}

// Widens each byte to one character, which suffices for the ASCII digits, signs and letters the
// formatters below produce.
String AsciiText(const std::string& S) {
  return String(S.begin(), S.end());
}

// A double as text with up to 15 significant digits; the exponent form when the decimal
// exponent is below -5 or at least 15, written as "E" plus the exponent without leading zeros.
String DoubleToText(double D) {
  if (std::isnan(D)) return u"NAN";
  if (std::isinf(D)) return D < 0 ? u"-INF" : u"INF";
  char Buf[64];
  // %.14E gives exactly 15 significant digits, already rounded, one before the point and 14 after;
  // the rest of the function only rearranges them.
  std::snprintf(Buf, sizeof Buf, "%.14E", D);  // d.ddddddddddddddE±xx
  std::string S = Buf;
  const auto EPos = S.find('E');
  const int Exp = std::stoi(S.substr(EPos + 1));
  std::string Mantissa = S.substr(0, EPos);
  const bool Negative = Mantissa[0] == '-';
  if (Negative) Mantissa.erase(0, 1);
  // Digits is the mantissa without its point: 1.5 prints as "1.50000000000000E+00", giving Exp 0
  // and, once trailing zeros go, Digits "15".
  std::string Digits = Mantissa.substr(0, 1) + Mantissa.substr(2);
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
  std::string Out = Negative ? "-" : "";
  // Zero is handled apart because its exponent says nothing useful; replacing Out also drops the
  // sign, so -0.0 reads "0".
  if (D == 0) {
    Out = "0";
  } else if (Exp < -5 || Exp >= 15) {
    // 1E20 gives Digits "1" and Exp 20, hence "1E20"; the exponent is printed from the int, so it
    // has no plus sign and no leading zeros.
    Out += Digits.substr(0, 1);
    if (Digits.size() > 1) Out += "." + Digits.substr(1);
    Out += "E" + std::to_string(Exp);
  } else if (Exp < 0) {
    // Exp -3 puts two zeros between the point and the digits: 0.001 gives Digits "1", hence
    // "0.001".
    Out += "0." + std::string(static_cast<std::size_t>(-Exp - 1), '0') + Digits;
  } else {
    // When every digit lies before the point, zeros pad to Exp + 1 places (100 gives Digits "1",
    // Exp 2, "100"); otherwise the point follows Exp + 1 digits.
    if (Digits.size() <= static_cast<std::size_t>(Exp) + 1) {
      Out += Digits + std::string(static_cast<std::size_t>(Exp) + 1 - Digits.size(), '0');
    } else {
      Out += Digits.substr(0, static_cast<std::size_t>(Exp) + 1) + "." +
             Digits.substr(static_cast<std::size_t>(Exp) + 1);
    }
  }
  return AsciiText(Out);
}

// A single as text: its shortest decimal form (at most 9 digits), laid out as DoubleToText lays
// out a double, so 0.1f reads "0.1" and not the 15 digits of its binary value.
String SingleToText(float F) {
  if (!std::isfinite(F)) return DoubleToText(F);
  char Buf[32];
  // to_chars without a precision gives the shortest text that reads back as the same float;
  // parsing that text as a double yields 0.1 for 0.1f instead of 0.100000001490116.
  const auto Res = std::to_chars(Buf, Buf + sizeof Buf, F);
  double D = 0;
  std::from_chars(Buf, Res.ptr, D);
  return DoubleToText(D);
}

// Units / 10000 with up to four decimals, trailing zeros dropped.
String CurrencyToText(int64_t Units) {
  const bool Negative = Units < 0;
  // Unsigned arithmetic, so that the most negative amount has a magnitude too.
  const uint64_t Magnitude =
      Negative ? 0 - static_cast<uint64_t>(Units) : static_cast<uint64_t>(Units);
  std::string Out = (Negative ? "-" : "") + std::to_string(Magnitude / 10000);
  // The remainder is padded to four digits before trimming: -5000 gives "-0" and "5000", trimmed
  // to "5", so "-0.5"; 70000 leaves no fraction and reads "7".
  std::string Fraction = std::to_string(Magnitude % 10000);
  Fraction.insert(0, 4 - Fraction.size(), '0');
  while (!Fraction.empty() && Fraction.back() == '0') Fraction.pop_back();
  if (!Fraction.empty()) Out += "." + Fraction;
  return AsciiText(Out);
}

// The civil date of day number Z counted from 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(int64_t Z, int64_t& Year, unsigned& Month, unsigned& Day) {
  // The shift puts day 0 on 0000-03-01, so years run from March with the leap day last, and each
  // 400-year era is exactly 146097 days; negative counts round the era down.
  Z += 719468;
  const int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const auto DayOfEra = static_cast<unsigned>(Z - Era * 146097);
  const unsigned YearOfEra =
      (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const unsigned DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const unsigned MonthIndex = (5 * DayOfYear + 2) / 153;
  Day = DayOfYear - (153 * MonthIndex + 2) / 5 + 1;
  // MonthIndex 0 is March, so indices 10 and 11 are January and February of the next civil year,
  // which the +1 on Year accounts for.
  Month = MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9;
  Year = static_cast<int64_t>(YearOfEra) + Era * 400 + (Month <= 2 ? 1 : 0);
}

// "YYYY-MM-DD" plus " HH:MM:SS" when the time, rounded to the second, is not midnight.
String DateToText(double Days) {
  // Day -693593 is 0001-01-01 (and -693593.5 its noon); day 2958466 is 10000-01-01.
  if (!(Days > -693594 && Days < 2958466)) return DoubleToText(Days);
  // The range test above also sends NaN to DoubleToText, since every comparison with NaN is false.
  // The whole part picks the day and the fraction's magnitude the time: -1.25 gives day -1 and
  // 21600 seconds, 06:00:00.
  double Whole = std::trunc(Days);
  auto Seconds = static_cast<int64_t>(std::nearbyint(std::fabs(Days - Whole) * 86400));
  // A fraction that rounds to a full day becomes midnight of the next day: 0.9999999 gives 86400
  // seconds, then Whole + 1 and 0 seconds.
  if (Seconds == 86400) {
    Seconds = 0;
    Whole += 1;
  }
  int64_t Year = 0;
  unsigned Month = 0;
  unsigned Day = 0;
  constexpr int64_t kEpochFrom1970 = -25569;  // 1899-12-30
  // 45000.5 gives 45000 - 25569 = 19431 days from 1970-01-01, which is 2023-03-15, and 43200
  // seconds, 12:00:00.
  CivilFromDays(static_cast<int64_t>(Whole) + kEpochFrom1970, Year, Month, Day);
  // Days just below 2958466 can round into the year 10000; these fall back to the number as well.
  if (Year > 9999) return DoubleToText(Days);
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%04d-%02u-%02u", static_cast<int>(Year), Month, Day);
  std::string Out = Buf;
  if (Seconds != 0) {
    std::snprintf(Buf, sizeof Buf, " %02d:%02d:%02d", static_cast<int>(Seconds / 3600),
                  static_cast<int>(Seconds / 60 % 60), static_cast<int>(Seconds % 60));
    Out += Buf;
  }
  return AsciiText(Out);
}

}  // namespace

// Null, currency and date need factories because their payloads would otherwise pick the int64_t
// or double constructors.
Variant Variant::Null() {
  Variant V;
  V.FValue = NullTag{};
  return V;
}

Variant Variant::FromCurrency(int64_t Units) {
  Variant V;
  V.FValue = CurrencyValue{Units};
  return V;
}

Variant Variant::FromDate(double Days) {
  Variant V;
  V.FValue = DateValue{Days};
  return V;
}

TVarType Variant::Kind() const noexcept {
  switch (ExactKind()) {
    case vkEmpty:
      return varEmpty;
    case vkNull:
      return varNull;
    case vkShortInt:
    case vkSmallInt:
    case vkInteger:
    case vkInt64:
      return varInteger;
    case vkByte:
    case vkWord:
    case vkLongWord:
    case vkUInt64:
      return varUInteger;
    case vkSingle:
    case vkDouble:
      return varDouble;
    case vkCurrency:
      return varCurrency;
    case vkDate:
      return varDate;
    case vkBoolean:
      return varBoolean;
    case vkString:
      return varString;
  }
  return varEmpty;
}

bool Variant::AsBool() const {
  if (const bool* B = std::get_if<bool>(&FValue)) return *B;
  BadKind(u"Boolean");
}

// Every integer width, signed or unsigned, converts to int64_t. bool is excluded because
// std::is_integral holds for it; all other alternatives throw.
int64_t Variant::AsInt64() const {
  return std::visit(
      [](const auto& X) -> int64_t {
        using T = std::decay_t<decltype(X)>;
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
          return static_cast<int64_t>(X);
        } else {
          BadKind(u"integer");
        }
      },
      FValue);
}

// The round trip through int64_t keeps every uint64_t value, since both conversions are modular.
uint64_t Variant::AsUInt64() const {
  return static_cast<uint64_t>(AsInt64());
}

double Variant::AsDouble() const {
  return std::visit(
      [](const auto& X) -> double {
        using T = std::decay_t<decltype(X)>;
        // bool is kept out of the arithmetic case so that a Boolean throws.
        if constexpr (std::is_same_v<T, CurrencyValue>) {
          return static_cast<double>(X.Units) / 10000.0;
        } else if constexpr (std::is_same_v<T, DateValue>) {
          return X.Days;
        } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
          return static_cast<double>(X);
        } else {
          BadKind(u"number");
        }
      },
      FValue);
}

const String& Variant::AsString() const {
  if (const String* S = std::get_if<String>(&FValue)) return *S;
  BadKind(u"string");
}

int64_t Variant::AsCurrency() const {
  if (const auto* C = std::get_if<CurrencyValue>(&FValue)) return C->Units;
  BadKind(u"currency");
}

double Variant::AsDate() const {
  if (const auto* D = std::get_if<DateValue>(&FValue)) return D->Days;
  BadKind(u"date");
}

bool operator==(const Variant& A, const Variant& B) {
  // Comparing classes first means each case below reads both sides with an accessor that cannot
  // throw.
  if (A.Kind() != B.Kind()) return false;
  switch (A.Kind()) {
    case varEmpty:
    case varNull:
      return true;
    case varBoolean:
      return A.AsBool() == B.AsBool();
    case varInteger:
      return A.AsInt64() == B.AsInt64();
    case varUInteger:
      return A.AsUInt64() == B.AsUInt64();
    // A single and a double are compared as doubles, the float widening exactly; NaN never equals
    // itself.
    case varDouble:
    case varDate:
      return A.AsDouble() == B.AsDouble();
    case varCurrency:
      return A.AsCurrency() == B.AsCurrency();
    case varString:
      return A.AsString() == B.AsString();
  }
  return false;
}

String VarToStr(const Variant& V) {
  switch (V.ExactKind()) {
    case vkEmpty:
    case vkNull:
      return String();
    case vkBoolean:
      return V.AsBool() ? u"True" : u"False";
    case vkShortInt:
    case vkSmallInt:
    case vkInteger:
    case vkInt64:
      return IntToStr(V.AsInt64());
    case vkByte:
    case vkWord:
    case vkLongWord:
    case vkUInt64:
      // Unsigned values are printed from their uint64_t, so 18446744073709551615 keeps all its
      // digits.
      return AsciiText(std::to_string(V.AsUInt64()));
    case vkSingle:
      // The cast gives back the exact float, because AsDouble widened it without loss.
      return SingleToText(static_cast<float>(V.AsDouble()));
    case vkDouble:
      return DoubleToText(V.AsDouble());
    case vkCurrency:
      return CurrencyToText(V.AsCurrency());
    case vkDate:
      return DateToText(V.AsDate());
    case vkString:
      return V.AsString();
  }
  return String();
}

bool VarIsNull(const Variant& V) {
  return V.IsNull();
}
bool VarIsEmpty(const Variant& V) {
  return V.IsEmpty();
}

}  // namespace qbl
