// SPDX-License-Identifier: MIT
// Test helper: the same bytes behind each kind of stream the streams functions must serve.
#ifndef QBL_TESTS_STREAMS_ANYSTREAM_H
#define QBL_TESTS_STREAMS_ANYSTREAM_H

#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>

#include "qbl/rtl/stream.h"
#include "support/testutil.h"

namespace qbl::test {

// Memory and string streams are read from memory, the file stream and the std::istream adapter
// (over a std::istringstream, which can seek) in blocks with give-back, the pipe one byte per
// Read call (it cannot seek).
enum TStreamKind { skMemory, skString, skFile, skPipe, skAdapter };

inline const char* KindName(TStreamKind K) {
  static const char* const Names[] = {"Memory", "String", "File", "Pipe", "Adapter"};
  return Names[K];
}

// A stream of one kind holding Bytes, positioned at 0. Pipes take at most 64 KiB.
class AnyStream {
 public:
  AnyStream(TStreamKind Kind, const std::string& Bytes) {
    switch (Kind) {
      case skMemory: {
        auto M = std::make_unique<TMemoryStream>();
        M->WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        M->SetPosition(0);
        FStream = std::move(M);
        break;
      }
      case skString:
        FStream = std::make_unique<TStringStream>(Bytes);
        break;
      case skFile:
        FDir = std::make_unique<TempDir>();
        WriteFile(FDir->File("s.bin"), Bytes);
        FStream = std::make_unique<TFileStream>(FromUtf8(FDir->File("s.bin")), fmOpenRead);
        break;
      case skPipe: {
        int Fds[2];
        if (::pipe(Fds) != 0) throw std::runtime_error("pipe");
        THandleStream Out(Fds[1], true);
        Out.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        FStream = std::make_unique<THandleStream>(Fds[0], true);
        break;
      }
      case skAdapter:
        FSource = std::make_unique<std::istringstream>(Bytes);
        FStream = std::make_unique<TIStreamAdapter>(*FSource);
        break;
    }
  }
  TStream& S() { return *FStream; }
  // The bytes not consumed yet (consumes them).
  std::string Rest() {
    std::string R;
    char B[4096];
    for (int64_t N; (N = FStream->Read(B, sizeof B)) > 0;) R.append(B, static_cast<std::size_t>(N));
    return R;
  }

 private:
  std::unique_ptr<TempDir> FDir;
  std::unique_ptr<std::istringstream> FSource;
  std::unique_ptr<TStream> FStream;
};

}  // namespace qbl::test

#endif  // QBL_TESTS_STREAMS_ANYSTREAM_H
