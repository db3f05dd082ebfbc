// SPDX-License-Identifier: MIT
// A tagged value: empty, null, Boolean, integers of every width, reals, currency, date, string.
//
// A Variant remembers the exact kind it was made with (`ExactKind()`): an `int8_t` stays a
// short integer, a `float` a single, through every copy. `Kind()` gives the broader class of
// the value (all signed integer widths are `varInteger`, single and double are `varDouble`),
// and equality compares by that class and the value, so `Variant(1) == Variant(int64_t{1})`.
//
//   Variant V = int16_t{-5};               // ExactKind() == vkSmallInt, Kind() == varInteger
//   Variant C = Variant::FromCurrency(12345);  // 1.2345
//   VarToStr(C);                           // u"1.2345"
//   VarToStr(Variant::FromDate(45000.5));  // u"2023-03-15 12:00:00"
//
// Thread safety: safe from several threads for the functions; a variant one thread at a time.
#ifndef QBL_RTL_VARIANT_H
#define QBL_RTL_VARIANT_H

#include <cstdint>
#include <variant>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// The class of value a Variant holds.
enum TVarType : uint8_t {
  varEmpty,
  varNull,
  varBoolean,
  varInteger,   // a signed integer of 8, 16, 32 or 64 bits
  varUInteger,  // an unsigned integer of 8, 16, 32 or 64 bits
  varDouble,    // a single or a double
  varString,
  varCurrency,
  varDate
};

// The exact kind of value a Variant holds, in the order of the constructors below.
enum TVariantKind : uint8_t {
  vkEmpty,
  vkNull,
  vkShortInt,  // int8_t
  vkSmallInt,  // int16_t
  vkInteger,   // int32_t
  vkInt64,     // int64_t
  vkByte,      // uint8_t
  vkWord,      // uint16_t
  vkLongWord,  // uint32_t
  vkUInt64,    // uint64_t
  vkSingle,    // float
  vkDouble,    // double
  vkCurrency,  // a 64-bit count of 1/10000
  vkDate,      // days since 1899-12-30 00:00 as a double; the fraction is the time of day
  vkBoolean,
  vkString
};

// Thread safety: one thread at a time.
class QBL_API Variant {
 public:
  // An empty variant.
  Variant() = default;
  Variant(bool V) : FValue(V) {}
  Variant(signed char V) : FValue(static_cast<int8_t>(V)) {}
  Variant(short V) : FValue(static_cast<int16_t>(V)) {}
  Variant(int V) : FValue(static_cast<int32_t>(V)) {}
  Variant(long V) : FValue(static_cast<int64_t>(V)) {}
  Variant(long long V) : FValue(static_cast<int64_t>(V)) {}
  Variant(unsigned char V) : FValue(static_cast<uint8_t>(V)) {}
  Variant(unsigned short V) : FValue(static_cast<uint16_t>(V)) {}
  Variant(unsigned V) : FValue(static_cast<uint32_t>(V)) {}
  Variant(unsigned long V) : FValue(static_cast<uint64_t>(V)) {}
  Variant(unsigned long long V) : FValue(static_cast<uint64_t>(V)) {}
  Variant(float V) : FValue(V) {}
  Variant(double V) : FValue(V) {}
  Variant(String V) : FValue(std::move(V)) {}
  Variant(const Char* V) : FValue(String(V)) {}

  // The null value (distinct from empty).
  static Variant Null();
  // A currency amount of Units / 10000 (so 12345 is 1.2345).
  static Variant FromCurrency(int64_t Units);
  // A date: Days since 1899-12-30, the fraction being the time of day (0.5 is noon). Before
  // that day the whole part counts back and the fraction still counts forward: -1.25 is
  // 1899-12-29 06:00.
  static Variant FromDate(double Days);

  TVarType Kind() const noexcept;
  TVariantKind ExactKind() const noexcept { return static_cast<TVariantKind>(FValue.index()); }
  bool IsEmpty() const noexcept { return ExactKind() == vkEmpty; }
  bool IsNull() const noexcept { return ExactKind() == vkNull; }

  // The held value; each raises EConvertError when the variant holds another kind.
  bool AsBool() const;
  // Any integer width (an unsigned value above INT64_MAX comes back wrapped).
  int64_t AsInt64() const;
  // Any integer width (a negative value comes back wrapped).
  uint64_t AsUInt64() const;
  // Any integer width, single, double, currency (Units / 10000) or date (days).
  double AsDouble() const;
  const String& AsString() const;
  // The currency's count of 1/10000.
  int64_t AsCurrency() const;
  // The date's days since 1899-12-30.
  double AsDate() const;

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
  };
  struct CurrencyValue {
    int64_t Units;
    friend bool operator==(CurrencyValue, CurrencyValue) = default;
  };
  struct DateValue {
    double Days;
    friend bool operator==(DateValue, DateValue) = default;
  };
  // The alternatives in the order of TVariantKind.
  std::variant<std::monostate, NullTag, int8_t, int16_t, int32_t, int64_t, uint8_t, uint16_t,
               uint32_t, uint64_t, float, double, CurrencyValue, DateValue, bool, String>
      FValue;
};

// Equal when both hold values of the same class (Kind()) that are equal: integers of any width by
// value, single and double as doubles; empty equals empty and null equals null.
// Thread safety: safe from several threads.
QBL_API bool operator==(const Variant& A, const Variant& B);

// The variant as text:
//   empty, null      ""
//   Boolean          "True" / "False"
//   integers         decimal ("-42", "18446744073709551615")
//   double           up to 15 significant digits ("1.5", "0.001", "1E20", "1.25E-7"); the
//                    exponent form when the decimal exponent is below -5 or at least 15;
//                    "NAN", "INF", "-INF"
//   single           its shortest decimal form, written as a double is (0.1f gives "0.1")
//   currency         the amount with up to four decimals, trailing zeros dropped ("1.2345",
//                    "-0.5", "7")
//   date             "YYYY-MM-DD", plus " HH:MM:SS" (rounded to the second) when the time is not
//                    midnight; a date outside the years 1 to 9999 is written as its number of
//                    days, as a double
//   string           itself
// Thread safety: safe from several threads.
QBL_API String VarToStr(const Variant& V);
QBL_API bool VarIsNull(const Variant& V);
QBL_API bool VarIsEmpty(const Variant& V);

}  // namespace qbl

#endif  // QBL_RTL_VARIANT_H
