// SPDX-License-Identifier: MIT
// Shared by the fuzz targets: the fuzzer's bytes as the library's text forms.
#ifndef QBL_FUZZ_FUZZ_INPUT_H
#define QBL_FUZZ_FUZZ_INPUT_H

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "qbl/rtl/stream.h"
#include "qbl/rtl/text.h"
#include "qbl/rtl/textfile.h"

namespace qbl::fuzz {

// Stops the run as a finding when a property the target checks does not hold.
inline void Check(bool Condition) {
  if (!Condition) std::abort();
}

// The bytes read as Windows-1252 text, one character per byte (the library's stream convention).
inline String BytesAsText(const uint8_t* Data, std::size_t Size) {
  return AnsiToString(std::string_view(reinterpret_cast<const char*>(Data), Size));
}

// The bytes behind a stream without positions or memory view, delivered one byte per read.
class TByteByByteStream : public TStream {
 public:
  TByteByByteStream(const uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}
  int64_t Read(void* Buffer, int64_t Count) override {
    const std::size_t N = std::min<std::size_t>(Count > 0 ? 1 : 0, FSize - FPos);
    if (N > 0) std::memcpy(Buffer, FData + FPos, N);
    FPos += N;
    return static_cast<int64_t>(N);
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, TSeekOrigin) override { __builtin_trap(); }
  bool CanSeek() const noexcept override { return false; }
  std::size_t Consumed() const { return FPos; }

 private:
  const uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

// A file in memory (memfd) that a text file opens by its /proc/self/fd name. Keep one for the
// whole process (a static), so that the text file's buffer is allocated once.
class TMemFile {
 public:
  TMemFile() : Fd(memfd_create("qbl-fuzz", 0)) {
    if (Fd < 0) std::abort();
    Text.Assign(FromUtf8("/proc/self/fd/" + std::to_string(Fd)));
  }
  TMemFile(const TMemFile&) = delete;
  TMemFile& operator=(const TMemFile&) = delete;

  // Replaces the file's bytes.
  void SetContents(const uint8_t* Data, std::size_t Size) {
    if (ftruncate(Fd, 0) != 0) std::abort();
    for (std::size_t Done = 0; Done < Size;) {
      const ssize_t N = pwrite(Fd, Data + Done, Size - Done, static_cast<off_t>(Done));
      if (N <= 0) std::abort();
      Done += static_cast<std::size_t>(N);
    }
  }

  // The file's bytes.
  std::string Contents() const {
    std::string Bytes;
    char Buf[4096];
    for (;;) {
      const ssize_t N = pread(Fd, Buf, sizeof Buf, static_cast<off_t>(Bytes.size()));
      if (N < 0) std::abort();
      if (N == 0) return Bytes;
      Bytes.append(Buf, static_cast<std::size_t>(N));
    }
  }

  const int Fd;
  TextFile Text;
};

}  // namespace qbl::fuzz

#endif  // QBL_FUZZ_FUZZ_INPUT_H
