// SPDX-License-Identifier: MIT
// Fuzzes the text label reader on a text file holding the fuzzer's bytes.
//
// The input becomes the contents of an in-memory file (memfd), which a text file opens by its
// /proc/self/fd name and the reader reads from its start with an empty id, then once more with
// the id "a" for a block that follows, as a client reading several objects from one file does.
// For one input in 16 (chosen by a hash of the bytes, so a finding reproduces) a label that was
// read must also survive the file: the block it writes, read back and written again, gives the
// same bytes.
#include <array>
#include <cstdlib>

#include "fuzz_input.h"
#include "qbl/qblbase/annotation.h"

namespace {

using qbl::fuzz::TMemFile;

// The three files of the runs: the input, a written block and the block written again.
std::array<TMemFile, 3>& Files() {
  static std::array<TMemFile, 3> F;
  return F;
}

void WriteLabel(const qbl::TCustomTextLabel& L, TMemFile& File) {
  File.Text.Rewrite();
  L.WriteToOpenXMLFile(File.Text, false, u"x", 1);
  File.Text.Close();
}

bool ReadLabel(qbl::TCustomTextLabel& L, TMemFile& File, const qbl::String& DataID) {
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
  F[0].SetContents(Data, Size);
  qbl::TCustomTextLabel L;
  if (!ReadLabel(L, F[0], u"") || !CheckRoundTrip(Data, Size)) return 0;

  WriteLabel(L, F[1]);
  qbl::TCustomTextLabel Back;
  if (!ReadLabel(Back, F[1], u"x")) std::abort();
  WriteLabel(Back, F[2]);
  if (F[1].Contents() != F[2].Contents()) std::abort();
  return 0;
}
