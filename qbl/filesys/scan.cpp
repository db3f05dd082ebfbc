// SPDX-License-Identifier: MIT
// Listing and counting files by mask, optionally through all subdirectories.
#include <vector>

#include "qbl/filesys/fileops.h"
#include "qbl/filesys/paths_internal.h"
#include "qbl/rtl/hostfs.h"
#include "qbl/rtl/text.h"

namespace qbl {
namespace {

// One scan: the directory's own matching files first, then its subdirectories depth first.
// The directory is listed once; subdirectories are remembered and entered after it is closed.
class TScan {
 public:
  TScan(const String& NameMask, bool Recursive, TStrings* FileList,
        const TScanFilesFeedback& FeedBack)
      : FNameMask(NameMask),
        FMatchAll(NameMask == u"*" || NameMask == u"*.*"),
        FRecursive(Recursive),
        FList(FileList),
        FFeedBack(FeedBack) {}

  void ScanDir(const std::string& HostDir, const String& Dir) {
    if (FFeedBack) FFeedBack(Dir, FCount);
    std::vector<std::string> Subdirs;
    {
      TDirLister L(HostDir, u"*", faAnyFile);
      while (L.Next()) {
        if (L.IsDirectory()) {
          if (FRecursive && (L.KindAttr() & faHidden) == 0 && !L.IsDotEntry()) {
            Subdirs.emplace_back(L.HostName());
          }
        } else if (FMatchAll || MatchesFileMask(L.Name(), FNameMask)) {
          ++FCount;
          if (FList != nullptr) FList->Add(Dir + L.Name());
        }
      }
    }
    for (const std::string& Sub : Subdirs) ScanDir(HostDir + Sub + "/", Dir + FromHostName(Sub) + u"/");
  }

  int32_t Count() const { return FCount; }

 private:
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
  S.ScanDir(M.HostDir, M.Dir);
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
