// The byte reader of the streams module: memory, block and byte-at-a-time reading.
#include <sys/stat.h>

#include <typeinfo>

#include "qbl/streams/streams_internal.h"

namespace qbl::detail {
namespace {

// True for a descriptor stream over a regular file, whose read-ahead can be sought back.
bool IsSeekableFile(TStream& S) {
  if (typeid(S) != typeid(TFileStream) && typeid(S) != typeid(THandleStream)) return false;
  struct stat St {};
  return ::fstat(static_cast<THandleStream&>(S).Handle(), &St) == 0 && S_ISREG(St.st_mode);
}

}  // namespace

TByteReader::TByteReader(TStream& S) : FStream(S) {
  // Exact types only: a derived class may have its own Read.
  if (typeid(S) == typeid(TMemoryStream) || typeid(S) == typeid(TStringStream)) {
    FMode = rmMemory;
    FStartPos = S.Position();
    const int64_t Size = S.Size();
    const uint8_t* Data =
        typeid(S) == typeid(TMemoryStream)
            ? static_cast<TMemoryStream&>(S).Memory()
            : reinterpret_cast<const uint8_t*>(static_cast<TStringStream&>(S).DataString().data());
    if (FStartPos < Size) {
      FMemStart = Data + FStartPos;
      FCur = FMemStart;
      FEnd = Data + Size;
    }
  } else if (IsSeekableFile(S)) {
    FMode = rmBlock;
  }
}

TByteReader::~TByteReader() {
  try {
    if (FMode == rmMemory) {
      FStream.SetPosition(FStartPos + (FCur - FMemStart));
    } else if (FMode == rmBlock && FCur != FEnd) {
      FStream.Seek(-(FEnd - FCur), soCurrent);
    }
  } catch (...) {
    // Seeking a memory stream or a regular file forward of its start does not fail.
  }
}

bool TByteReader::Refill() {
  if (FCur != FEnd) return true;
  if (FMode == rmMemory) return false;
  const int64_t Want = FMode == rmBlock ? static_cast<int64_t>(FBuf.size()) : 1;
  const int64_t N = FStream.Read(FBuf.data(), Want);
  if (N <= 0) return false;
  FCur = FBuf.data();
  FEnd = FCur + N;
  return true;
}

}  // namespace qbl::detail
