// SPDX-License-Identifier: MIT
// Deleting: whole trees, files by mask, and the emptiness test of a directory.
#include <sys/stat.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "qbl/filesys/fileops.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/sysio_internal.h"
#include "qbl/stringl/edit.h"

namespace qbl {
namespace {

// Deletes a tree depth first by descriptors, entries before their directory; stops at the
// first entry that cannot be deleted. A listing that failed explains a directory left
// non-empty, so its error is the reason given for that directory.
class TTreeDelete final : public detail::TTreeVisitor {
 public:
  explicit TTreeDelete(const detail::TWalkProgress& Progress) : FProgress(Progress) {}

  // Deletes the directory HostDir (ending in "/", written as Dir) with its contents; returns
  // the path of the entry that could not be deleted, with errno holding the reason, or empty.
  String Run(const std::string& HostDir, const String& Dir) {
    detail::TDirCursor Top;
    if (const int Code = Top.Open(HostDir, true); Code != 0) {
      FListErrors.push_back(Code);
    } else {
      detail::WalkTree(Top, Dir, *this);
    }
    if (!FFailed.empty()) {
      errno = FCode;
      return FFailed;
    }
    const int Code = RemoveDir(HostDir);
    if (Code == 0) return String();
    errno = FListErrors.back() != 0 ? FListErrors.back() : Code;
    return Dir;
  }

  std::vector<detail::TListedEntry> Entered(const detail::TDirCursor& At, const String&) override {
    int ListError = 0;
    std::vector<detail::TListedEntry> Entries = detail::ListEntries(At.Fd(), u"*", &ListError);
    FListErrors.push_back(ListError);
    if (FProgress) FProgress(++FDirectories);
    return Entries;
  }

  bool Visit(const detail::TDirCursor& At, const String& Path,
             const detail::TListedEntry& E) override {
    if (E.Kind & faDirectory) return true;
    if (const int Code = detail::DeleteEntryAt(At.Fd(), E.HostName.c_str()); Code != 0) {
      Stop(Path + E.Name, Code);
    }
    return false;
  }

  void Left(const detail::TDirCursor& At, const String& Path, const detail::TListedEntry& E,
            int Error) override {
    int ListError = Error;
    if (Error == 0) {
      ListError = FListErrors.back();
      FListErrors.pop_back();
    }
    const int Code = detail::RemoveDirAt(At.Fd(), E.HostName.c_str());
    if (Code != 0) Stop(Path + E.Name + u"/", ListError != 0 ? ListError : Code);
  }

  void Lost(const String& Path, int Error) override { Stop(Path, Error); }

  bool Stopped() override { return !FFailed.empty(); }

 private:
  void Stop(String Path, int Code) {
    FFailed = std::move(Path);
    FCode = Code;
  }

  const detail::TWalkProgress& FProgress;
  int64_t FDirectories = 0;
  std::vector<int> FListErrors;  // of each directory entered and not yet left, the top first
  String FFailed;
  int FCode = 0;
};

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
  return detail::DelDirTree(Dir, nullptr);
}

String detail::DelDirTree(const String& Dir, const TWalkProgress& Progress) {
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
  return TTreeDelete(Progress).Run(HostDir, D);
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
