// SPDX-License-Identifier: MIT
// Changing the letter case of file names by mask.
#include <cerrno>
#include <vector>

#include "qbl/filesys/fileops.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/text.h"

namespace qbl {
namespace {

// Name (UTF-8 bytes) with its ASCII letters in the wanted case; other bytes stay.
std::string ChangeAsciiCase(std::string Name, bool ToUpper) {
  // Works byte by byte, so the bytes of UTF-8 sequences for non-ASCII characters (all 0x80 or
  // above) are never changed; subtracting 32 turns 'a' (97) into 'A' (65).
  for (char& C : Name) {
    if (ToUpper && C >= 'a' && C <= 'z') C = static_cast<char>(C - 32);
    if (!ToUpper && C >= 'A' && C <= 'Z') C = static_cast<char>(C + 32);
  }
  return Name;
}

struct TEntry {
  std::string HostName;
  String Name;
  int32_t Attr;
};

void RenameCase(const std::string& HostDir, const String& Dir, const String& NameMask,
                bool ToUpper) {
  std::vector<TEntry> Entries;
  {
    // The lister lives only inside this block, so the directory is read in full and released
    // before the first entry is renamed.
    TDirLister L(HostDir, NameMask, faAnyFile);
    while (L.Next()) {
      if (!L.IsDotEntry()) Entries.push_back({L.HostName(), L.Name(), L.Attr()});
    }
  }
  for (const TEntry& E : Entries) {
    const std::string NewName = ChangeAsciiCase(E.HostName, ToUpper);
    // An unchanged name makes no rename call, so entries already in the wanted case never raise.
    if (NewName != E.HostName) {
      const int Code = RenameEntry(HostDir + E.HostName, HostDir + NewName);
      if (Code != 0) RaiseInOutError(Code, "Cannot rename file", Dir + E.Name);
    }
    // Only an attribute equal to faDirectory alone is entered, so hidden or read-only directories
    // are not; the recursion uses NewName, where the directory now is.
    if (E.Attr == faDirectory) {
      RenameCase(HostDir + NewName + "/", Dir + FromHostName(NewName) + u"/", NameMask, ToUpper);
    }
  }
}

}  // namespace

void SetAllFilenameCase(const String& FileMask, bool ToUpper) {
  const detail::TMaskParts M = detail::SplitMask(FileMask);
  RenameCase(M.HostDir, M.Dir, M.Name, ToUpper);
}

}  // namespace qbl
