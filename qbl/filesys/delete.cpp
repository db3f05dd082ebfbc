// SPDX-License-Identifier: MIT
// Deleting: whole trees, files by mask, and the emptiness test of a directory.
#include <sys/stat.h>

#include <cerrno>

#include "qbl/filesys/fileops.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

// Deletes the directory HostDir (ending in "/") with its contents; never follows a link. On a
// failure errno holds the reason (a listing that failed explains a directory left non-empty).
String DeleteTree(const std::string& HostDir, const String& Dir) {
  int ListError = 0;
  for (const detail::TListedEntry& E : detail::ListEntries(HostDir, u"*", true, &ListError)) {
    if (E.Kind & faDirectory) {
      String Failed = DeleteTree(HostDir + E.HostName + "/", Dir + E.Name + u"/");
      if (!Failed.empty()) return Failed;
    } else if (const int Code = DeleteFileEntry(HostDir + E.HostName); Code != 0) {
      errno = Code;
      return Dir + E.Name;
    }
  }
  const int Code = RemoveDir(HostDir);
  if (Code == 0) return String();
  errno = ListError != 0 ? ListError : Code;
  return Dir;
}

// True when the last component of Path, trailing separators aside, is "." or "..": such a tree
// is the current or the parent directory under another name, never what the caller meant.
bool EndsInDotComponent(StringView Path) {
  std::size_t End = Path.size();
  while (End > 0 && IsPathDelimiter(Path[End - 1])) --End;
  std::size_t Start = End;
  while (Start > 0 && !IsPathDelimiter(Path[Start - 1])) --Start;
  const StringView Last = Path.substr(Start, End - Start);
  return Last == u"." || Last == u"..";
}

}  // namespace

String DelDirTree(const String& Dir) {
  if (Dir.empty()) return String();
  const String D = EnsureTrailingBkSlash(Dir);
  const std::string HostDir = ToHostPath(D);
  // The root of the file system, and the current or parent directory under another name, are
  // never deleted as a tree.
  if (EndsInDotComponent(Dir) || ExpandHostPath(HostDir) == "/") {
    errno = EINVAL;
    return D;
  }
  // A link given as the tree is deleted as the link: what it points to is outside the tree.
  struct stat St {};
  const std::string Entry = HostDir.substr(0, HostDir.size() - 1);
  if (::lstat(Entry.c_str(), &St) == 0 && S_ISLNK(St.st_mode)) {
    const int Code = DeleteFileEntry(Entry);
    if (Code == 0) return String();
    errno = Code;
    return D;
  }
  return DeleteTree(HostDir, D);
}

int32_t DeleteFiles(const String& FileMask) {
  const detail::TMaskParts M = detail::SplitMask(FileMask);
  const std::string HostDir = ExpandHostPath(M.HostDir.empty() ? std::string(".") : M.HostDir);
  int32_t Count = 0;
  for (const detail::TListedEntry& E : detail::ListEntries(HostDir, M.Name, false)) {
    if (E.HostName[0] == '.' || (E.Kind & (faDirectory | faVolumeID)) != 0) continue;
    if (DeleteFileEntry(M.HostDir + E.HostName) == 0) ++Count;
  }
  return Count;
}

bool DirEmpty(const String& Dir) {
  TDirLister L(ToHostPath(EnsureTrailingBkSlash(Dir)), u"*", faAnyFile);
  while (L.Next()) {
    if (!L.IsDotEntry()) return false;
  }
  return true;
}

}  // namespace qbl
