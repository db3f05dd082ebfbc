// SPDX-License-Identifier: MIT
// Writing text and binary values to streams and reading binary values back.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "qbl/streams/streams.h"
#include "qbl/streams/streams_internal.h"

namespace qbl {
namespace {

constexpr std::size_t kWriteChunk = 4096;

// True when long double already is the little-endian x87 extended form.
constexpr bool kNativeX87 = std::endian::native == std::endian::little &&
                            std::numeric_limits<long double>::digits == 64 &&
                            std::numeric_limits<long double>::max_exponent == 16384;

// Host-order value bytes to and from little-endian stream bytes.
template <std::size_t N>
void ToLittleEndian(uint8_t (&Bytes)[N]) {
  if constexpr (std::endian::native == std::endian::big) std::reverse(Bytes, Bytes + N);
}

// Reads a value of N bytes into zeroed storage; never raises.
template <std::size_t N>
bool ReadValueBytes(TStream& InStream, uint8_t (&Bytes)[N]) {
  std::memset(Bytes, 0, N);
  try {
    InStream.ReadBuffer(Bytes, N);
    return true;
  } catch (...) {
    // The bytes that arrived stay in place; the caller sees ReadError.
    return false;
  }
}

}  // namespace

namespace detail {

std::array<uint8_t, 10> ExtendedToX87Portable(Extended Value) {
  std::array<uint8_t, 10> B{};
  uint64_t Mantissa = 0;
  int Exponent = 0;  // biased
  const long double A = std::fabs(Value);
  if (std::isnan(Value)) {
    Exponent = 0x7FFF;
    Mantissa = 0xC000000000000000u;
  } else if (std::isinf(Value)) {
    Exponent = 0x7FFF;
    Mantissa = 0x8000000000000000u;
  } else if (A != 0) {
    int E = 0;
    const long double M = std::frexp(A, &E);  // A = M * 2^E, 0.5 <= M < 1
    long double Scaled = std::nearbyint(std::ldexp(M, 64));
    if (Scaled >= 0x1p64L) {
      Scaled /= 2;
      ++E;
    }
    Mantissa = static_cast<uint64_t>(Scaled);
    Exponent = E - 1 + 16383;
    if (Exponent >= 0x7FFF) {
      Exponent = 0x7FFF;
      Mantissa = 0x8000000000000000u;
    } else if (Exponent <= 0) {
      // Denormal in the x87 form: no integer bit, exponent field 0.
      const int Shift = 1 - Exponent;
      Mantissa = Shift >= 64 ? 0 : Mantissa >> Shift;
      Exponent = 0;
    }
  }
  for (int I = 0; I < 8; ++I) B[I] = static_cast<uint8_t>(Mantissa >> (8 * I));
  const int SignExp = Exponent | (std::signbit(Value) ? 0x8000 : 0);
  B[8] = static_cast<uint8_t>(SignExp);
  B[9] = static_cast<uint8_t>(SignExp >> 8);
  return B;
}

Extended X87ToExtendedPortable(const std::array<uint8_t, 10>& B) {
  uint64_t Mantissa = 0;
  for (int I = 0; I < 8; ++I) Mantissa |= static_cast<uint64_t>(B[I]) << (8 * I);
  const int SignExp = B[8] | (B[9] << 8);
  const bool Negative = (SignExp & 0x8000) != 0;
  const int Exponent = SignExp & 0x7FFF;
  long double V = 0;
  if (Exponent == 0x7FFF) {
    V = (Mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                             : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // Denormals (exponent field 0) have the same scale as exponent field 1.
    const int Scale = (Exponent == 0 ? 1 : Exponent) - 16383 - 63;
    V = std::ldexp(static_cast<long double>(Mantissa), Scale);
  }
  return Negative ? -V : V;
}

}  // namespace detail

void WriteStringStream(TStream& OutStream, const String& Text) {
  uint8_t Chunk[kWriteChunk];
  std::size_t Done = 0;
  while (Done < Text.size()) {
    const std::size_t N = std::min(kWriteChunk, Text.size() - Done);
    for (std::size_t I = 0; I < N; ++I) Chunk[I] = static_cast<uint8_t>(Text[Done + I]);
    OutStream.WriteBuffer(Chunk, static_cast<int64_t>(N));
    Done += N;
  }
}

void WriteLnStream(TStream& OutStream, const String& Text) {
  WriteStringStream(OutStream, Text);
  OutStream.WriteBuffer("\r\n", 2);
}

void WriteExtendedToStream(TStream& OutStream, Extended Value) {
  std::array<uint8_t, 10> Bytes{};
  if constexpr (kNativeX87) {
    std::memcpy(Bytes.data(), &Value, 10);
  } else {
    Bytes = detail::ExtendedToX87Portable(Value);
  }
  OutStream.WriteBuffer(Bytes.data(), 10);
}

void WriteLongintToStream(TStream& OutStream, int32_t Value) {
  uint8_t Bytes[4];
  std::memcpy(Bytes, &Value, 4);
  ToLittleEndian(Bytes);
  OutStream.WriteBuffer(Bytes, 4);
}

Extended ReadExtendedFromStream(TStream& InStream, bool& ReadError) {
  uint8_t Bytes[10];
  ReadError = !ReadValueBytes(InStream, Bytes);
  if constexpr (kNativeX87) {
    Extended Value = 0;  // the padding bytes beyond the 10 stay zero
    std::memcpy(&Value, Bytes, 10);
    return Value;
  } else {
    std::array<uint8_t, 10> A{};
    std::copy(Bytes, Bytes + 10, A.begin());
    return detail::X87ToExtendedPortable(A);
  }
}

double ReadDoubleFromStream(TStream& InStream, bool& ReadError) {
  uint8_t Bytes[8];
  ReadError = !ReadValueBytes(InStream, Bytes);
  ToLittleEndian(Bytes);
  double Value = 0;
  std::memcpy(&Value, Bytes, 8);
  return Value;
}

int32_t ReadLongintFromStream(TStream& InStream, bool& ReadError) {
  uint8_t Bytes[4];
  ReadError = !ReadValueBytes(InStream, Bytes);
  ToLittleEndian(Bytes);
  int32_t Value = 0;
  std::memcpy(&Value, Bytes, 4);
  return Value;
}

}  // namespace qbl
