// SPDX-License-Identifier: MIT
// Fuzzes the file block reader of the string table: arbitrary text is read as a file; a block
// that is read must hold what a table can hold and must survive being written and read again.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "qbl/dstruct/dstruct.h"

#include "fuzz_input.h"

namespace {

using qbl::fuzz::Check;

// A file of this process in memory where the system has a RAM disk; it is removed when the
// process exits.
const std::string& ScratchFile() {
  static const std::string Name =
      (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
      "/qbl-fuzz-strarray-" + std::to_string(getpid());
  static const bool RemoveAtExit = std::atexit([] { unlink(Name.c_str()); }) == 0;
  (void)RemoveAtExit;
  return Name;
}

void WriteScratch(const std::string& Bytes) {
  FILE* F = std::fopen(ScratchFile().c_str(), "wb");
  if (F == nullptr) std::abort();
  if (!Bytes.empty() && std::fwrite(Bytes.data(), 1, Bytes.size(), F) != Bytes.size()) std::abort();
  std::fclose(F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  // The first byte chooses: odd puts a valid start line in front, so that the elements are
  // reached at once; bit 1 asks for the block with the id "x" instead of the first one.
  std::string Bytes;
  const uint8_t Mode = Size > 0 ? Data[0] : 0;
  if (Mode & 1) Bytes = "<strarray sig=\"QBLStrArr\" vers=\"1.0\" id=\"x\">\r\n";
  if (Size > 0) Bytes.append(reinterpret_cast<const char*>(Data + 1), Size - 1);
  WriteScratch(Bytes);
  const qbl::String Name = qbl::FromUtf8(ScratchFile());
  const qbl::String Id = (Mode & 2) ? u"X" : u"";

  qbl::TStringArray T;
  T.SetString(1, 1, "before");
  if (!T.LoadFromXMLFile(Name, Id)) {
    Check(T.NrOfColumns() == 1 && T.NrOfRows() == 1 && T.GetString(1, 1) == "before");
    return 0;
  }
  Check(T.NrOfColumns() >= 1 && T.NrOfRows() >= 1);
  T.SaveAsXMLFile(Name, u"again");
  qbl::TStringArray Back;
  const int32_t Rows = T.NrOfRows();
  const int64_t Cells = int64_t{T.NrOfColumns() + 1} * Rows;
  if (!Back.LoadFromXMLFile(Name, u"AGAIN")) {
    // Only a table beyond the cells any block may declare, with too few texts to justify its
    // size, is refused when read back.
    Check(Cells > 65536);
    return 0;
  }
  Check(Back.NrOfColumns() == T.NrOfColumns() && Back.NrOfRows() == Rows);
  // Every cell of small tables; of large ones (mostly empty), the first and last rows.
  for (int32_t r = 1; r <= Rows; r = (Cells > 4096 && r == 8 && Rows > 16) ? Rows - 7 : r + 1) {
    Check(Back.GetRowAttrib(r) == T.GetRowAttrib(r));
    for (int32_t c = 0; c <= T.NrOfColumns() && c <= 4096; ++c) {
      Check(Back.GetString(c, r) == T.GetString(c, r));
    }
  }
  for (int32_t c = 1; c <= T.NrOfColumns() && c <= 4096; ++c) {
    Check(Back.GetColAttrib(c) == T.GetColAttrib(c));
  }
  return 0;
}
