// Fuzzes the stream reader of the ASC header: any bytes give status 0 or -3, and a stream that
// cannot seek (read one byte per call) gives the same fields and stops at the same byte.
#include <algorithm>
#include <cstring>
#include <string>

#include "qbl/filesys/ascheader.h"
#include "qbl/rtl/stream.h"

namespace {

// The bytes behind a stream without positions or memory view.
class TByteByByteStream : public qbl::TStream {
 public:
  TByteByByteStream(const uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}
  int64_t Read(void* Buffer, int64_t Count) override {
    const std::size_t N =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<int64_t>(Count, 0)), FSize - FPos);
    if (N > 0) std::memcpy(Buffer, FData + FPos, N);
    FPos += N;
    return static_cast<int64_t>(N);
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, qbl::TSeekOrigin) override { __builtin_trap(); }
  bool CanSeek() const noexcept override { return false; }
  std::size_t Consumed() const { return FPos; }

 private:
  const uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

struct THeader {
  int32_t Status = 0;
  qbl::String FirstLine;
  int32_t Value1 = 0, Value2 = 0;
  bool Flags[4] = {};
  bool operator==(const THeader& O) const {
    return Status == O.Status && FirstLine == O.FirstLine && Value1 == O.Value1 &&
           Value2 == O.Value2 && std::equal(Flags, Flags + 4, O.Flags);
  }
};

THeader Read(qbl::TStream& S) {
  THeader H;
  H.Status = qbl::ReadHeaderOfASC(S, H.FirstLine, H.Value1, H.Value2, H.Flags[0], H.Flags[1],
                                  H.Flags[2], H.Flags[3]);
  return H;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  qbl::TStringStream Memory(std::string(reinterpret_cast<const char*>(Data), Size));
  const THeader A = Read(Memory);
  TByteByByteStream Bytes(Data, Size);
  const THeader B = Read(Bytes);
  if (A.Status != 0 && A.Status != -3) __builtin_trap();
  if (!(A == B) || static_cast<std::size_t>(Memory.Position()) != Bytes.Consumed()) {
    __builtin_trap();
  }
  return 0;
}
