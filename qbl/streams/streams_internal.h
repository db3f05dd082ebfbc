// SPDX-License-Identifier: MIT
// Helpers of the streams module: the byte reader with give-back, the text-file character source
// of the tag readers, the x87 codec, one step of the attribute scanner, and the decimal scanner
// that tells which byte ended the number (for readers in the modules above).
#ifndef QBL_STREAMS_STREAMS_INTERNAL_H
#define QBL_STREAMS_STREAMS_INTERNAL_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "qbl/rtl/stream.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/textfile.h"

namespace qbl::detail {

// Reads a stream byte by byte as if with one Read call per byte, but faster where that gives
// the same result:
//   - a stream with a memory view (memory and string streams) is read straight from it;
//   - a stream that can seek (files, seekable adapters) is read in blocks;
//   - every other stream (pipes, sockets, adapters without positions) gets one Read call per
//     byte.
// On destruction the stream is set just after the last byte taken, so read-ahead is given back.
// The reader must be the only user of the stream while it lives.
class TByteReader {
 public:
  explicit TByteReader(TStream& S);
  ~TByteReader();
  TByteReader(const TByteReader&) = delete;
  TByteReader& operator=(const TByteReader&) = delete;

  // Takes the next byte; false at the end of the stream.
  bool Next(uint8_t& B) {
    if (FCur == FEnd && !Refill()) return false;
    B = *FCur++;
    return true;
  }
  // The bytes available without another Read (empty when a refill is due). Take bytes from the
  // front with Skip.
  const uint8_t* Begin() const noexcept { return FCur; }
  const uint8_t* End() const noexcept { return FEnd; }
  void Skip(std::size_t Count) noexcept { FCur += Count; }
  // Makes bytes available when none are; false at the end of the stream.
  bool Refill() { return FCur != FEnd || Fill(); }

 private:
  // Refill when no bytes are available.
  bool Fill();

  enum TMode : uint8_t { rmMemory, rmBlock, rmSingle };

  TStream& FStream;
  TMode FMode = rmSingle;
  const uint8_t* FCur = nullptr;
  const uint8_t* FEnd = nullptr;
  const uint8_t* FMemStart = nullptr;  // rmMemory: the byte at the starting position
  bool FHitEnd = false;                // a Read found the end of the stream
  std::array<uint8_t, 4096> FBuf;      // rmBlock and rmSingle; left uninitialised on purpose
};

// A byte that ReadLnStream appends to the line: printable (32 and above) or TAB.
inline bool IsLineByte(uint8_t B) {
  return B >= 32 || B == 9;
}

// Appends the run of line bytes that starts at P (up to the first other byte, or End) to Line
// as characters U+0009, U+0020..U+00FF; returns the run's end. The portable form looks at eight
// bytes at a time; the vector form, on x86-64 (where SSE2 is always there), widens sixteen at a
// time as it looks, and is the one ReadLnStream uses there.
const uint8_t* AppendLineRunPortable(const uint8_t* P, const uint8_t* End, String& Line);
const uint8_t* AppendLineRunVector(const uint8_t* P, const uint8_t* End, String& Line);
const uint8_t* AppendLineRunAvx512(const uint8_t* P, const uint8_t* End, String& Line);

// Writes the Count bytes at Bytes as the characters U+0000..U+00FF to Out.
void WidenBytes(const uint8_t* Bytes, std::size_t Count, Char* Out) noexcept;
// The characters of a text file open for reading, as a source of the tag reader steps
// (stringl/tags_internal.h): the end of the file is tested before every read, so the file is
// left just after the last character taken.
class TTextFileSource {
 public:
  explicit TTextFileSource(TextFile& F) : FFile(F) {}
  bool Next(Char& C) {
    if (FFile.Eof()) return false;
    C = FFile.ReadChar();
    return true;
  }

 private:
  TextFile& FFile;
};

// The 10-byte x87 extended form of Value and back, computed portably (frexp/ldexp), for hosts
// whose long double is another format. Values beyond the x87 range become infinities; NaNs
// become the quiet NaN.
std::array<uint8_t, 10> ExtendedToX87Portable(Extended Value);
Extended X87ToExtendedPortable(const std::array<uint8_t, 10>& Bytes);

// How one step of the attribute scanner ended.
enum TAttribCode : uint8_t {
  acRead = 0,          // an attribute was read
  acQuoteInName = 1,   // a double quote before any "="
  acSecondEqual = 2,   // "=" right after "="
  acEqualInValue = 3,  // "=" inside an unquoted value
  acEnd = 4            // nothing left
};

// Reads one name=value attribute of S starting at the 0-based Index, which moves past every
// character looked at, the one that stopped the step included (the state machine that
// ScanForXMLAttrib runs attribute by attribute). The name comes without surrounding blanks, the
// value as collected.
TAttribCode ReadAttribute(const String& S, std::size_t& Index, String& Name, String& Value);

// `ScanStreamDecimal`, also setting EndByte to the byte that ended the number (consumed, as
// there), or -1 when the stream ended first.
int32_t ScanStreamDecimal(TStream& InStream, int& EndByte);

}  // namespace qbl::detail

#endif  // QBL_STREAMS_STREAMS_INTERNAL_H
