// SPDX-License-Identifier: MIT
// Listing and counting files by mask, optionally through all subdirectories.
#include <vector>

#include "qbl/filesys/fileops.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"

namespace qbl {
namespace {

// One scan: the directory's own matching files first, then its subdirectories depth first.
// The directory is listed once; subdirectories are remembered and entered after it is closed.
class TScan final : public detail::TTreeVisitor {
 public:
  TScan(const String& NameMask, bool Recursive, TStrings* FileList,
        const TScanFilesFeedback& FeedBack)
      : FNameMask(NameMask),
        FMatchAll(NameMask == u"*" || NameMask == u"*.*"),
        FRecursive(Recursive),
        FList(FileList),
        FFeedBack(FeedBack) {}

  void Run(const std::string& HostDir, const String& Dir) {
    detail::TDirCursor Top;
    if (Top.Open(HostDir, false) != 0) {
      Report(Dir);
      return;
    }
    detail::WalkTree(Top, Dir, *this);
  }

  std::vector<detail::TListedEntry> Entered(const detail::TDirCursor& At,
                                            const String& Path) override {
    Report(Path);
    std::vector<detail::TListedEntry> Subdirs;
    TDirLister L(At.Fd(), u"*", faAnyFile);
    while (L.Next()) {
      if (L.IsDirectory()) {
        if (FRecursive && (L.KindAttr() & faHidden) == 0 && !L.IsDotEntry()) {
          Subdirs.push_back({L.HostName(), L.Name(), L.KindAttr()});
        }
      } else if (FMatchAll || MatchesFileMask(L.Name(), FNameMask)) {
        ++FCount;
        if (FList != nullptr) FList->Add(Path + L.Name());
      }
    }
    return Subdirs;
  }

  bool Visit(const detail::TDirCursor&, const String&, const detail::TListedEntry&) override {
    return true;
  }

  // A subdirectory that cannot be entered is still reported, as one that lists nothing.
  void Left(const detail::TDirCursor&, const String& Path, const detail::TListedEntry& E,
            int Error) override {
    if (Error != 0) Report(Path + E.Name + u"/");
  }

  void Lost(const String&, int) override {}

  int32_t Count() const { return FCount; }

 private:
  void Report(const String& Dir) {
    if (FFeedBack) FFeedBack(Dir, FCount);
  }

  String FNameMask;
  bool FMatchAll;
  bool FRecursive;
  TStrings* FList;
  const TScanFilesFeedback& FFeedBack;
  int32_t FCount = 0;
};

int32_t Scan(const String& FileMask, bool Recursive, TStrings* FileList,
             const TScanFilesFeedback& FeedBack) {
  const detail::TMaskParts M = detail::SplitMask(FileMask);
  TScan S(M.Name, Recursive, FileList, FeedBack);
  S.Run(M.HostDir, M.Dir);
  return S.Count();
}

}  // namespace

void ScanFilesToStrList(const String& FileMask, bool Recursive, TStrings* FileList,
                        const TScanFilesFeedback& FeedBack) {
  if (FileList != nullptr) Scan(FileMask, Recursive, FileList, FeedBack);
}

int32_t CountFiles(const String& FileMask, bool Recursive, const TScanFilesFeedback& FeedBack) {
  return Scan(FileMask, Recursive, nullptr, FeedBack);
}

}  // namespace qbl
