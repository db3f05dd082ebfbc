// Variant accessors and text conversion.
#include "qbl/rtl/variant.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "qbl/rtl/exception.h"

namespace qbl {
namespace {

[[noreturn]] void BadKind(const char16_t* Wanted) {
  throw EConvertError(String(u"Variant does not hold a ") + Wanted);
}

// A double as text with up to 15 significant digits; the exponent form when the decimal
// exponent is below -5 or at least 15, written as "E" plus the exponent without leading zeros.
String DoubleToText(double D) {
  if (std::isnan(D)) return u"NAN";
  if (std::isinf(D)) return D < 0 ? u"-INF" : u"INF";
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.14E", D);  // d.ddddddddddddddE±xx
  std::string S = Buf;
  const auto EPos = S.find('E');
  const int Exp = std::stoi(S.substr(EPos + 1));
  std::string Mantissa = S.substr(0, EPos);
  const bool Negative = Mantissa[0] == '-';
  if (Negative) Mantissa.erase(0, 1);
  std::string Digits = Mantissa.substr(0, 1) + Mantissa.substr(2);
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
  std::string Out = Negative ? "-" : "";
  if (D == 0) {
    Out = "0";
  } else if (Exp < -5 || Exp >= 15) {
    Out += Digits.substr(0, 1);
    if (Digits.size() > 1) Out += "." + Digits.substr(1);
    Out += "E" + std::to_string(Exp);
  } else if (Exp < 0) {
    Out += "0." + std::string(static_cast<std::size_t>(-Exp - 1), '0') + Digits;
  } else {
    if (Digits.size() <= static_cast<std::size_t>(Exp) + 1) {
      Out += Digits + std::string(static_cast<std::size_t>(Exp) + 1 - Digits.size(), '0');
    } else {
      Out += Digits.substr(0, static_cast<std::size_t>(Exp) + 1) + "." +
            Digits.substr(static_cast<std::size_t>(Exp) + 1);
    }
  }
  return String(Out.begin(), Out.end());
}

}  // namespace

Variant Variant::Null() {
  Variant V;
  V.FValue = NullTag{};
  return V;
}

bool Variant::AsBool() const {
  if (const bool* B = std::get_if<bool>(&FValue)) return *B;
  BadKind(u"Boolean");
}

int64_t Variant::AsInt64() const {
  if (const int64_t* I = std::get_if<int64_t>(&FValue)) return *I;
  if (const uint64_t* U = std::get_if<uint64_t>(&FValue)) return static_cast<int64_t>(*U);
  BadKind(u"integer");
}

uint64_t Variant::AsUInt64() const {
  if (const uint64_t* U = std::get_if<uint64_t>(&FValue)) return *U;
  if (const int64_t* I = std::get_if<int64_t>(&FValue)) return static_cast<uint64_t>(*I);
  BadKind(u"integer");
}

double Variant::AsDouble() const {
  if (const double* D = std::get_if<double>(&FValue)) return *D;
  if (const int64_t* I = std::get_if<int64_t>(&FValue)) return static_cast<double>(*I);
  if (const uint64_t* U = std::get_if<uint64_t>(&FValue)) return static_cast<double>(*U);
  BadKind(u"number");
}

const String& Variant::AsString() const {
  if (const String* S = std::get_if<String>(&FValue)) return *S;
  BadKind(u"string");
}

String VarToStr(const Variant& V) {
  switch (V.Kind()) {
    case varEmpty:
    case varNull:
      return String();
    case varBoolean:
      return V.AsBool() ? u"True" : u"False";
    case varInteger:
      return IntToStr(V.AsInt64());
    case varUInteger: {
      const std::string S = std::to_string(V.AsUInt64());
      return String(S.begin(), S.end());
    }
    case varDouble:
      return DoubleToText(V.AsDouble());
    case varString:
      return V.AsString();
  }
  return String();
}

bool VarIsNull(const Variant& V) { return V.IsNull(); }
bool VarIsEmpty(const Variant& V) { return V.IsEmpty(); }

}  // namespace qbl
