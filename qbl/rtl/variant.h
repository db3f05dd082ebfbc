// A tagged value: empty, null, Boolean, integer, floating point or string.
#ifndef QBL_RTL_VARIANT_H
#define QBL_RTL_VARIANT_H

#include <cstdint>
#include <variant>

#include "qbl/rtl/api.h"
#include "qbl/rtl/text.h"

namespace qbl {

// What a Variant holds.
enum TVarType : uint8_t {
  varEmpty,
  varNull,
  varBoolean,
  varInteger,
  varUInteger,
  varDouble,
  varString
};

class QBL_API Variant {
 public:
  // An empty variant.
  Variant() = default;
  Variant(bool V) : FValue(V) {}
  Variant(int V) : FValue(int64_t{V}) {}
  Variant(long V) : FValue(int64_t{V}) {}
  Variant(long long V) : FValue(int64_t{V}) {}
  Variant(short V) : FValue(int64_t{V}) {}
  Variant(signed char V) : FValue(int64_t{V}) {}
  Variant(unsigned V) : FValue(uint64_t{V}) {}
  Variant(unsigned long V) : FValue(uint64_t{V}) {}
  Variant(unsigned long long V) : FValue(uint64_t{V}) {}
  Variant(unsigned short V) : FValue(uint64_t{V}) {}
  Variant(unsigned char V) : FValue(uint64_t{V}) {}
  Variant(float V) : FValue(double{V}) {}
  Variant(double V) : FValue(V) {}
  Variant(String V) : FValue(std::move(V)) {}
  Variant(const Char* V) : FValue(String(V)) {}

  // The null value (distinct from empty).
  static Variant Null();

  TVarType Kind() const noexcept { return static_cast<TVarType>(FValue.index()); }
  bool IsEmpty() const noexcept { return Kind() == varEmpty; }
  bool IsNull() const noexcept { return Kind() == varNull; }

  // The held value; each raises EConvertError when the variant holds another kind.
  bool AsBool() const;
  int64_t AsInt64() const;
  uint64_t AsUInt64() const;
  double AsDouble() const;
  const String& AsString() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
  };
  std::variant<std::monostate, NullTag, bool, int64_t, uint64_t, double, String> FValue;
};

// The variant as text: "" for empty and null, "True"/"False", decimal integers, doubles with up
// to 15 significant digits ("1.5", "1E20", "1.25E-7").
QBL_API String VarToStr(const Variant& V);
QBL_API bool VarIsNull(const Variant& V);
QBL_API bool VarIsEmpty(const Variant& V);

}  // namespace qbl

#endif  // QBL_RTL_VARIANT_H
