// Fuzzes the text label reader on a text file holding the fuzzer's bytes.
//
// The input is written to a temporary file (in /dev/shm when there is one) and read from its
// start with an empty id, then once more with the id "a" for a block that follows, as a client
// reading several objects from one file does. A label that was read must survive the file: the
// block it writes, read back and written again, gives the same bytes.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qbl/qblbase/annotation.h"
#include "qbl/rtl/textfile.h"

namespace {

// The three files of the runs: the input, a written block and the block written again. Created
// once, removed at exit.
const std::array<std::string, 3>& FuzzFiles() {
  static const std::array<std::string, 3> Paths = [] {
    std::error_code Ec;
    const std::filesystem::path Dir = std::filesystem::is_directory("/dev/shm", Ec)
                                          ? std::filesystem::path("/dev/shm")
                                          : std::filesystem::temp_directory_path();
    std::array<std::string, 3> P;
    for (std::string& Path : P) {
      Path = (Dir / "qbl-fuzz-label-XXXXXX").string();
      const int Fd = mkstemp(Path.data());
      if (Fd < 0) std::abort();
      close(Fd);
    }
    return P;
  }();
  static const bool Registered = std::atexit([] {
                                   for (const std::string& Path : Paths) unlink(Path.c_str());
                                 }) == 0;
  (void)Registered;
  return Paths;
}

void WriteBytes(const std::string& Path, const uint8_t* Data, std::size_t Size) {
  const int Fd = open(Path.c_str(), O_WRONLY | O_TRUNC);
  if (Fd < 0) std::abort();
  for (std::size_t Done = 0; Done < Size;) {
    const ssize_t N = write(Fd, Data + Done, Size - Done);
    if (N <= 0) std::abort();
    Done += static_cast<std::size_t>(N);
  }
  close(Fd);
}

std::string ReadBytes(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// The text file of one of the paths. The objects live as long as the process, so their buffers
// are allocated once, not on every run.
qbl::TextFile& FileOf(std::size_t Index) {
  static std::array<qbl::TextFile, 3> Files;
  static const bool Assigned = [] {
    for (std::size_t I = 0; I < Files.size(); ++I) Files[I].Assign(qbl::FromUtf8(FuzzFiles()[I]));
    return true;
  }();
  (void)Assigned;
  return Files[Index];
}

void WriteLabel(const qbl::TCustomTextLabel& L, std::size_t Index) {
  qbl::TextFile& F = FileOf(Index);
  F.Rewrite();
  L.WriteToOpenXMLFile(F, false, u"x", 1);
  F.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  WriteBytes(FuzzFiles()[0], Data, Size);
  qbl::TextFile& F = FileOf(0);
  F.Reset();
  qbl::TCustomTextLabel L;
  const bool Found = L.ReadFromOpenXMLFile(F, u"");
  if (Found) {
    qbl::TCustomTextLabel Next;
    Next.ReadFromOpenXMLFile(F, u"a");
  }
  F.Close();
  if (!Found) return 0;

  WriteLabel(L, 1);
  qbl::TextFile& Written = FileOf(1);
  Written.Reset();
  qbl::TCustomTextLabel Back;
  const bool ReadBack = Back.ReadFromOpenXMLFile(Written, u"x");
  Written.Close();
  if (!ReadBack) std::abort();
  WriteLabel(Back, 2);
  if (ReadBytes(FuzzFiles()[1]) != ReadBytes(FuzzFiles()[2])) std::abort();
  return 0;
}
