// SPDX-License-Identifier: MIT
// Fuzzes the name masks and the path functions that work on the text alone. The first line of
// the input is a mask, the rest a name or path; every function must return without fault, and a
// few results are checked against what they promise.
#include <cstdlib>

#include "fuzz_input.h"
#include "qbl/filesys/paths.h"
#include "qbl/rtl/hostfs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  const qbl::String Text = qbl::fuzz::BytesAsText(Data, Size);
  const std::size_t Cut = Text.find(u'\n');
  const qbl::String Mask = Cut == qbl::String::npos ? Text : Text.substr(0, Cut);
  const qbl::String Path = Cut == qbl::String::npos ? qbl::String() : Text.substr(Cut + 1);

  // A name always matches itself as a mask when it holds no wildcard.
  if (Path.find_first_of(u"*?") == qbl::String::npos && !Path.empty() &&
      !qbl::MatchesFileMask(Path, Path)) {
    std::abort();
  }
  qbl::MatchesFileMask(Path, Mask);
  qbl::ToHostPath(Path);

  const qbl::String Name = qbl::StripPath(Path);
  if (Name.size() > Path.size() ||
      Path.compare(Path.size() - Name.size(), Name.size(), Name) != 0) {
    std::abort();
  }
  if (qbl::StripExtension(Path).size() > Path.size()) std::abort();
  if (qbl::ParentDir(Path).size() > Path.size()) std::abort();
  qbl::IsRootDir(Path);
  qbl::IsDOS83Path(Path);
  const int32_t Drive = qbl::ExtractDrive(Path);
  if (Drive < -1 || Drive > 25) std::abort();
  if (qbl::InsertBeforeFileExt(Mask, Path).size() != Path.size() + Mask.size()) std::abort();
  qbl::EnsureDefaultFileExt(Path, Mask);
  const int32_t MaxLen = Mask.empty() ? 0 : static_cast<int32_t>(Mask[0]) - 64;
  qbl::AbridgeFilePath(Path, MaxLen);
  return 0;
}
