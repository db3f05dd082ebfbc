// Fuzzes the text label reader on a text file holding the fuzzer's bytes.
//
// The input becomes the contents of an in-memory file (memfd), which a text file opens by its
// /proc/self/fd name and the reader reads from its start with an empty id, then once more with
// the id "a" for a block that follows, as a client reading several objects from one file does.
// For one input in 16 (chosen by a hash of the bytes, so a finding reproduces) a label that was
// read must also survive the file: the block it writes, read back and written again, gives the
// same bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

#include "qbl/qblbase/annotation.h"
#include "qbl/rtl/textfile.h"

namespace {

// The three files of the runs: the input, a written block and the block written again.
struct TFuzzFile {
  int Fd = -1;
  qbl::TextFile Text;  // lives as long as the process, so its buffer is allocated once
};

std::array<TFuzzFile, 3>& Files() {
  static std::array<TFuzzFile, 3> F;
  static const bool Opened = [] {
    for (TFuzzFile& File : F) {
      File.Fd = memfd_create("qbl-fuzz-label", 0);
      if (File.Fd < 0) std::abort();
      File.Text.Assign(qbl::FromUtf8("/proc/self/fd/" + std::to_string(File.Fd)));
    }
    return true;
  }();
  (void)Opened;
  return F;
}

void SetContents(int Fd, const uint8_t* Data, std::size_t Size) {
  if (ftruncate(Fd, 0) != 0) std::abort();
  for (std::size_t Done = 0; Done < Size;) {
    const ssize_t N = pwrite(Fd, Data + Done, Size - Done, static_cast<off_t>(Done));
    if (N <= 0) std::abort();
    Done += static_cast<std::size_t>(N);
  }
}

std::string Contents(int Fd) {
  std::string Bytes;
  char Buf[4096];
  for (;;) {
    const ssize_t N = pread(Fd, Buf, sizeof Buf, static_cast<off_t>(Bytes.size()));
    if (N < 0) std::abort();
    if (N == 0) return Bytes;
    Bytes.append(Buf, static_cast<std::size_t>(N));
  }
}

void WriteLabel(const qbl::TCustomTextLabel& L, TFuzzFile& File) {
  File.Text.Rewrite();
  L.WriteToOpenXMLFile(File.Text, false, u"x", 1);
  File.Text.Close();
}

bool ReadLabel(qbl::TCustomTextLabel& L, TFuzzFile& File, const qbl::String& DataID) {
  File.Text.Reset();
  const bool Found = L.ReadFromOpenXMLFile(File.Text, DataID);
  if (Found) {
    qbl::TCustomTextLabel Next;
    Next.ReadFromOpenXMLFile(File.Text, u"a");
  }
  File.Text.Close();
  return Found;
}

bool CheckRoundTrip(const uint8_t* Data, std::size_t Size) {
  uint32_t Hash = 2166136261u;
  for (std::size_t I = 0; I < Size; ++I) Hash = (Hash ^ Data[I]) * 16777619u;
  return Hash % 16 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  auto& F = Files();
  SetContents(F[0].Fd, Data, Size);
  qbl::TCustomTextLabel L;
  if (!ReadLabel(L, F[0], u"") || !CheckRoundTrip(Data, Size)) return 0;

  WriteLabel(L, F[1]);
  qbl::TCustomTextLabel Back;
  if (!ReadLabel(Back, F[1], u"x")) std::abort();
  WriteLabel(Back, F[2]);
  if (Contents(F[1].Fd) != Contents(F[2].Fd)) std::abort();
  return 0;
}
