// SPDX-License-Identifier: MIT
// The byte reader of the streams module: memory, block and byte-at-a-time reading.
#include "qbl/streams/streams_internal.h"

namespace qbl::detail {

TByteReader::TByteReader(TStream& S) : FStream(S) {
  if (const std::span<const uint8_t> View = S.UnreadMemory(); !View.empty()) {
    FMode = rmMemory;
    FMemStart = View.data();
    FCur = FMemStart;
    FEnd = FMemStart + View.size();
  } else if (S.CanSeek()) {
    FMode = rmBlock;
  }
}

TByteReader::~TByteReader() {
  try {
    if (FMode == rmMemory) {
      FStream.Seek(FCur - FMemStart, soCurrent);
    } else if (FMode == rmBlock && FEnd != nullptr && !FHitEnd) {
      // Also when nothing is left to give back: the seek clears the end-of-file state that a
      // short block leaves in a std::istream, which single-byte reads would not have reached.
      FStream.Seek(-(FEnd - FCur), soCurrent);
    }
  } catch (...) {
    // A stream that can seek moves within bytes it has delivered; a destructor must not raise.
  }
}

bool TByteReader::Fill() {
  if (FMode == rmMemory) return false;
  const int64_t Want = FMode == rmBlock ? static_cast<int64_t>(FBuf.size()) : 1;
  const int64_t N = FStream.Read(FBuf.data(), Want);
  if (N <= 0) {
    FHitEnd = true;
    return false;
  }
  FCur = FBuf.data();
  FEnd = FCur + N;
  return true;
}

}  // namespace qbl::detail
